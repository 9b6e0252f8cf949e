#pragma once
// The one way the engine talks to the person in front of it. Every message box of the
// programs is a call to ask(); the file dialogs are calls too. The desktop programs answer
// with real dialogs, the command-line tool from its options, the tests from a script.
#include <QString>

namespace qm {

enum class PromptIcon { None, Information, Warning, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows text with the icon and the button set and returns the button chosen.
    // detail carries the technical cause behind a message (device, errno text), may be empty.
    virtual PromptAnswer ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                             const QString& detail = {}) = 0;
    // File dialogs: an empty result means the dialog was cancelled.
    virtual QString askOpenFile(const QString& filter) = 0;
    virtual QString askSaveFile(const QString& proposedPath, const QString& filter) = 0;
};

} // namespace qm

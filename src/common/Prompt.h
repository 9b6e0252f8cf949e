#pragma once
// The one way the engine talks to the person in front of it. Every message box of the
// programs is a call to ask(); the file dialogs are calls too. The desktop programs answer
// with real dialogs, the command-line tool from its options, the tests from a script.
#include "common/Texts.h"

#include <QString>

#include <cstdint>

namespace qm {

enum class PromptIcon { None, Information, Warning, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

// Which message a question is: the identifier of its text, in the programming program's text
// table (TextId) or in the factory tool's (ToolText, see infotool/ToolTexts.h). An answerer
// that is not a person (the command-line tool, a test script) tells questions apart by it and
// never by their words, which follow the interface language. A text made of several pieces
// (the version question: the incompatibility message and the version lines) has the kind of
// its leading text.
class PromptKind {
public:
    enum class Table : std::uint8_t { Program, Tool };

    // Implicit, so that a TextId is a kind wherever one is asked for.
    constexpr PromptKind(TextId id) : m_table(Table::Program), m_id(static_cast<int>(id)) {}
    // An entry of the factory tool's table, by its number.
    static constexpr PromptKind toolText(int id) { return PromptKind(Table::Tool, id); }

    constexpr Table table() const { return m_table; }
    constexpr int id() const { return m_id; }

    friend constexpr bool operator==(PromptKind, PromptKind) = default;

private:
    constexpr PromptKind(Table table, int id) : m_table(table), m_id(id) {}

    Table m_table;
    int m_id;
};

class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows text with the icon and the button set and returns the button chosen. kind names
    // the message; detail carries the technical cause behind it (device, errno text), may be
    // empty.
    virtual PromptAnswer ask(PromptKind kind, const QString& text, PromptIcon icon,
                             PromptButtons buttons, const QString& detail = {}) = 0;
    // File dialogs: an empty result means the dialog was cancelled. The open dialog starts in
    // startFolder (the toolkit's choice when empty); the save dialog in proposedPath's folder.
    virtual QString askOpenFile(const QString& filter, const QString& startFolder) = 0;
    virtual QString askSaveFile(const QString& proposedPath, const QString& filter) = 0;
    // The save dialog for a file that is gone on with when it exists (a log that grows line by
    // line): it asks nothing about replacing a file chosen. By default the plain save dialog.
    virtual QString askSaveFileToContinue(const QString& proposedPath, const QString& filter) {
        return askSaveFile(proposedPath, filter);
    }
};

} // namespace qm

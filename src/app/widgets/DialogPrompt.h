#pragma once
// The desktop program's answer to the prompt interface: the shared message boxes with button
// captions in the interface language, and the file dialogs. Message boxes carry the program
// title and no title of their own; the technical cause behind a message, when there is one,
// is offered as the box's detailed text.
#include "common/widgets/MessageBoxPrompt.h"

#include <functional>

namespace qm {

class DialogPrompt : public MessageBoxPrompt {
public:
    explicit DialogPrompt(QString programTitle = QStringLiteral("QM_8300"));

    // The interface language of the moment (1 English, 2 Chinese): the buttons of the boxes
    // (the details button too) and the toolkit's file dialogs follow it.
    void setLanguageSource(std::function<int()> languageId) { m_language = std::move(languageId); }

    PromptAnswer ask(PromptKind kind, const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString& filter, const QString& startFolder) override;
    QString askSaveFile(const QString& proposedPath, const QString& filter) override;
    QString askSaveFileToContinue(const QString& proposedPath, const QString& filter) override;

private:
    int language() const;

    std::function<int()> m_language;
};

// "Data File (*.dat)|*.dat" (the filter form the program keeps: label and patterns, pair
// after pair) as a Qt file dialog filter, one choice a pair: "Data File (*.dat)".
QString QtFileFilter(const QString& filter);

} // namespace qm

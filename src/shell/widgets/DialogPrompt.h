#pragma once
// The desktop program's answer to the prompt interface: message boxes and file dialogs.
// Message boxes carry the program title and no title of their own; the technical cause
// behind a message, when there is one, is offered as the box's detailed text.
#include "common/Prompt.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qm {

class DialogPrompt : public Prompt {
public:
    explicit DialogPrompt(QString programTitle = QStringLiteral("QM_8300"))
        : m_title(std::move(programTitle)) {}

    // The window the boxes are modal to (the main window once it exists).
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    // The interface language of the moment (1 English, 2 Chinese): the buttons of the boxes
    // and the toolkit's file dialogs follow it.
    void setLanguageSource(std::function<int()> languageId) { m_language = std::move(languageId); }

    PromptAnswer ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString& filter) override;
    QString askSaveFile(const QString& proposedPath, const QString& filter) override;

private:
    QWidget* parentWindow() const;
    int language() const;

    QString m_title;
    QPointer<QWidget> m_parent;
    std::function<int()> m_language;
};

// "Data File (*.dat)|*.dat" (the filter form the program keeps) as a Qt file dialog filter.
QString QtFileFilter(const QString& filter);

} // namespace qm

#pragma once
// The desktop program's answer to the prompt interface: message boxes and file dialogs.
// Message boxes carry the program title and no title of their own; the technical cause
// behind a message, when there is one, is offered as the box's detailed text.
#include "common/Prompt.h"

#include <QPointer>
#include <QWidget>

namespace qm {

class DialogPrompt : public Prompt {
public:
    explicit DialogPrompt(QString programTitle = QStringLiteral("QM_8300"))
        : m_title(std::move(programTitle)) {}

    // The window the boxes are modal to (the main window once it exists).
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    PromptAnswer ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString& filter) override;
    QString askSaveFile(const QString& proposedPath, const QString& filter) override;

private:
    QWidget* parentWindow() const;

    QString m_title;
    QPointer<QWidget> m_parent;
};

// "Data File (*.dat)|*.dat" (the filter form the program keeps) as a Qt file dialog filter.
QString QtFileFilter(const QString& filter);

} // namespace qm

#pragma once
// The factory tool's answer to the prompt interface: message boxes titled with the program's
// name. The tool opens and saves no files, so the file dialogs answer "cancelled".
#include "common/Prompt.h"

#include <QPointer>
#include <QWidget>

namespace qm::infotool {

class MessageBoxPrompt final : public Prompt {
public:
    explicit MessageBoxPrompt(QString title) : m_title(std::move(title)) {}

    // The window the boxes are modal to.
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    PromptAnswer ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString&) override { return {}; }
    QString askSaveFile(const QString&, const QString&) override { return {}; }

private:
    QString m_title;
    QPointer<QWidget> m_parent;
};

} // namespace qm::infotool

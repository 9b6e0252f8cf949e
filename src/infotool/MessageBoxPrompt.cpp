/*
 * Turns the prompt interface's icon and button sets into a modal QMessageBox, and the button
 * clicked back into a PromptAnswer. ask puts the box over the modal window that is active at the
 * time, or over the window given to setParentWindow when none is. That way a message raised while
 * a dialog is open stacks above that dialog.
 */
#include "infotool/MessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>

namespace qm::infotool {
namespace {

QMessageBox::Icon boxIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    // None, like any value no case names, gives a box with no icon.
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // A value that none of the cases names gets a plain OK box.
    return QMessageBox::Ok;
}

} // namespace

PromptAnswer MessageBoxPrompt::ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                                   const QString& detail) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_parent;
    QMessageBox box(boxIcon(icon), m_title, text, boxButtons(buttons), parent);
    // An empty detail leaves the box without its details section.
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        break;
    }
    // Closed with Escape or the close button: the "no" side of the set.
    switch (buttons) {
    // Example: a YesNo box closed with Escape answers No; OkCancel, YesNoCancel and RetryCancel
    // boxes answer Cancel.
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

} // namespace qm::infotool

#include "shell/widgets/DialogPrompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace qm {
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
    return QMessageBox::Ok;
}

// The answer for a box closed with Escape or its close button: the "no" side of the set.
PromptAnswer escapeAnswer(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

} // namespace

QWidget* DialogPrompt::parentWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

PromptAnswer DialogPrompt::ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                               const QString& detail) {
    QMessageBox box(boxIcon(icon), m_title, text, boxButtons(buttons), parentWindow());
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    default:
        return escapeAnswer(buttons);
    }
}

QString QtFileFilter(const QString& filter) {
    // "label (*.dat)|*.dat": the part before the bar already reads as a Qt filter.
    return filter.section(QLatin1Char('|'), 0, 0);
}

QString DialogPrompt::askOpenFile(const QString& filter) {
    return QFileDialog::getOpenFileName(parentWindow(), m_title, QString(), QtFileFilter(filter));
}

QString DialogPrompt::askSaveFile(const QString& proposedPath, const QString& filter) {
    return QFileDialog::getSaveFileName(parentWindow(), m_title, proposedPath,
                                        QtFileFilter(filter));
}

} // namespace qm

/*
 * Maps the prompt's icon and button sets to QMessageBox values, runs one modal box per ask, and
 * maps the clicked standard button back to a PromptAnswer. Captions are fetched from the caption
 * source at each ask, so a change of interface language shows in the next box. Escape and the
 * close button are turned into the "no" side of the button set.
 */
#include "common/widgets/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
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
    // PromptIcon::None, and any value not listed, give a box with no icon.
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
    // A value outside the enum falls back to a single Ok button.
    return QMessageBox::Ok;
}

// The answer for a box closed with Escape or its close button: the "no" side of the set.
PromptAnswer escapeAnswer(PromptButtons buttons) {
    // OkCancel, YesNoCancel and RetryCancel all close to Cancel, and a lone Ok closes to Ok.
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

void setCaptions(QMessageBox& box, const PromptCaptions& captions) {
    const struct {
        QMessageBox::StandardButton button;
        const QString& caption;
    } buttons[] = {{QMessageBox::Ok, captions.ok},
                   {QMessageBox::Cancel, captions.cancel},
                   {QMessageBox::Yes, captions.yes},
                   {QMessageBox::No, captions.no},
                   {QMessageBox::Retry, captions.retry}};
    // A button absent from the box is skipped, such as Retry in a YesNo box, and an empty caption
    // keeps the toolkit's text.
    for (const auto& b : buttons)
        if (QAbstractButton* button = box.button(b.button); button && !b.caption.isEmpty())
            button->setText(b.caption);
}

} // namespace

QWidget* MessageBoxPrompt::parentWindow() const {
    // A box opened while a dialog is modal is parented to that dialog, so it stacks above it
    // rather than above the main window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

PromptAnswer MessageBoxPrompt::ask(PromptKind, const QString& text, PromptIcon icon,
                                   PromptButtons buttons, const QString& detail) {
    // The prompt kind plays no part here; only the text, icon, buttons and detail shape the box.
    QMessageBox box(boxIcon(icon), m_title, text, boxButtons(buttons), parentWindow());
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    // Captions are set after construction, because box.button() finds only buttons the box has
    // already made from its set.
    if (m_captions)
        setCaptions(box, m_captions());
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
        // Any result not matched above is given the escape answer of the set.
        return escapeAnswer(buttons);
    }
}

} // namespace qm

/*
 * Puts the prompt interface on message boxes and file dialogs. ask maps the program's icon and
 * button sets to Qt's, captions each shown button in the current language, and maps the pressed
 * button back. A box closed any other way falls back to escapeAnswer. The file dialogs run inside
 * a ToolkitLanguage scope, which installs Qt's Chinese translation only while the dialog is open.
 * Boxes and dialogs are parented to the active modal widget when there is one, otherwise to the
 * parent window that was set.
 */
#include "shell/widgets/DialogPrompt.h"

#include "shell/Texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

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
    // None, and any value outside the enumeration, gives a box with no icon.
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
    // A value outside the enumeration falls back to a single OK button.
    return QMessageBox::Ok;
}

// The answer for a box closed with Escape or its close button: the "no" side of the set.
PromptAnswer escapeAnswer(PromptButtons buttons) {
    // OkCancel, RetryCancel and YesNoCancel all answer Cancel; YesNo has no Cancel, so it answers
    // No; Ok alone can only answer Ok.
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

// The toolkit's own texts (file dialogs) in Chinese while a dialog is open, when the
// system has Qt's Chinese translation; English otherwise.
class ToolkitLanguage {
public:
    explicit ToolkitLanguage(int languageId) {
        // When the translation file cannot be loaded, nothing is installed and the dialogs stay
        // English; m_installed is set only by a successful install, so the destructor removes only
        // what it put in.
        if (languageId == kChinese &&
            m_translator.load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_installed = QCoreApplication::installTranslator(&m_translator);
    }
    ~ToolkitLanguage() {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    // Copying is barred because the translator is registered with the application by address; a
    // copy would remove a translator it never installed.
    ToolkitLanguage(const ToolkitLanguage&) = delete;
    ToolkitLanguage& operator=(const ToolkitLanguage&) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace

int DialogPrompt::language() const {
    // Until a language source is set, boxes and dialogs use English.
    return m_language ? m_language() : kEnglish;
}

QWidget* DialogPrompt::parentWindow() const {
    // A box raised from inside another modal dialog stands over that dialog. m_parent is a
    // QPointer, so once the parent window is destroyed this gives null and the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

PromptAnswer DialogPrompt::ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                               const QString& detail) {
    QMessageBox box(boxIcon(icon), m_title, text, boxButtons(buttons), parentWindow());
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    const struct {
        QMessageBox::StandardButton button;
        TextId caption;
    } captions[] = {{QMessageBox::Ok, TextId::CaptionOk},
                    {QMessageBox::Cancel, TextId::CaptionCancel},
                    {QMessageBox::Yes, TextId::CaptionYes},
                    {QMessageBox::No, TextId::CaptionNo},
                    {QMessageBox::Retry, TextId::CaptionRetry}};
    // box.button gives null for a button outside the chosen set, so only the shown buttons are
    // captioned.
    for (const auto& c : captions)
        if (QAbstractButton* button = box.button(c.button))
            button->setText(qm::text(c.caption, language()));
    // exec gives the standard button that was pressed; anything else, such as Escape or the close
    // button, goes to the default branch.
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

// For "Data File (*.dat)|*.dat" this gives "Data File (*.dat)"; a filter without a bar is kept
// whole.
QString QtFileFilter(const QString& filter) {
    // "label (*.dat)|*.dat": the part before the bar already reads as a Qt filter.
    return filter.section(QLatin1Char('|'), 0, 0);
}

QString DialogPrompt::askOpenFile(const QString& filter) {
    // The toolkit object lives until the return, so the translation covers the whole modal dialog
    // and is removed after it closes.
    ToolkitLanguage toolkit(language());
    return QFileDialog::getOpenFileName(parentWindow(), m_title, QString(), QtFileFilter(filter));
}

QString DialogPrompt::askSaveFile(const QString& proposedPath, const QString& filter) {
    // proposedPath seeds the dialog's folder and file name; a cancelled dialog gives an empty
    // path.
    ToolkitLanguage toolkit(language());
    return QFileDialog::getSaveFileName(parentWindow(), m_title, proposedPath,
                                        QtFileFilter(filter));
}

} // namespace qm

#include "app/widgets/DialogPrompt.h"

#include "common/Texts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>

namespace qm {
namespace {

// The toolkit's own texts (file dialogs) in Chinese while a dialog is open, when the
// system has Qt's Chinese translation; English otherwise.
class ToolkitLanguage {
public:
    explicit ToolkitLanguage(int languageId) {
        if (languageId == kChinese &&
            m_translator.load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_installed = QCoreApplication::installTranslator(&m_translator);
        // The change of language reaches the windows now, not once the dialog runs: a box
        // would otherwise put the toolkit's captions over the program's own.
        if (m_installed)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~ToolkitLanguage() {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    ToolkitLanguage(const ToolkitLanguage&) = delete;
    ToolkitLanguage& operator=(const ToolkitLanguage&) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace

DialogPrompt::DialogPrompt(QString programTitle) : MessageBoxPrompt(std::move(programTitle)) {
    setCaptionSource([this] {
        const int id = language();
        return PromptCaptions{qm::text(TextId::CaptionOk, id), qm::text(TextId::CaptionCancel, id),
                              qm::text(TextId::CaptionYes, id), qm::text(TextId::CaptionNo, id),
                              qm::text(TextId::CaptionRetry, id)};
    });
}

int DialogPrompt::language() const {
    return m_language ? m_language() : kEnglish;
}

PromptAnswer DialogPrompt::ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                               const QString& detail) {
    // The box's own "Show Details..." button speaks the interface language too.
    ToolkitLanguage toolkit(detail.isEmpty() ? kEnglish : language());
    return MessageBoxPrompt::ask(text, icon, buttons, detail);
}

QString QtFileFilter(const QString& filter) {
    // "label (*.dat)|*.dat|label (*.img)|*.img": every label already reads as a Qt filter;
    // the patterns after them are left out.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList labels;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        labels << parts[i];
    return labels.join(QStringLiteral(";;"));
}

QString DialogPrompt::askOpenFile(const QString& filter) {
    ToolkitLanguage toolkit(language());
    return QFileDialog::getOpenFileName(parentWindow(), title(), QString(), QtFileFilter(filter));
}

QString DialogPrompt::askSaveFile(const QString& proposedPath, const QString& filter) {
    ToolkitLanguage toolkit(language());
    return QFileDialog::getSaveFileName(parentWindow(), title(), proposedPath,
                                        QtFileFilter(filter));
}

} // namespace qm

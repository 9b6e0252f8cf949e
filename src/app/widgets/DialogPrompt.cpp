/*
 * Adapts the shared message-box prompt to the program's interface language. The constructor hands
 * the base class a caption source. Each ask and file dialog holds a ToolkitLanguage object for as
 * long as the dialog is open, so the toolkit's own texts follow the chosen language. Filters in
 * the program's "label|pattern" form pass through QtFileFilter before they reach QFileDialog.
 */
#include "app/widgets/DialogPrompt.h"

#include "common/Texts.h"
#include "common/widgets/ToolkitLanguage.h"

#include <QFileDialog>

namespace qm {

DialogPrompt::DialogPrompt(QString programTitle) : MessageBoxPrompt(std::move(programTitle)) {
    // The lambda calls language() each time captions are needed, so a language change after
    // construction still reaches the buttons.
    setCaptionSource([this] {
        const int id = language();
        return PromptCaptions{qm::text(TextId::CaptionOk, id), qm::text(TextId::CaptionCancel, id),
                              qm::text(TextId::CaptionYes, id), qm::text(TextId::CaptionNo, id),
                              qm::text(TextId::CaptionRetry, id)};
    });
}

int DialogPrompt::language() const {
    // With no language source set, English is used.
    return m_language ? m_language() : kEnglish;
}

PromptAnswer DialogPrompt::ask(PromptKind kind, const QString& text, PromptIcon icon,
                               PromptButtons buttons, const QString& detail) {
    // The box's own "Show Details..." button speaks the interface language too.
    ToolkitLanguage toolkit(detail.isEmpty() ? kEnglish : language());
    return MessageBoxPrompt::ask(kind, text, icon, buttons, detail);
}

QString QtFileFilter(const QString& filter) {
    // "label (*.dat)|*.dat|label (*.img)|*.img": every label already reads as a Qt filter;
    // the patterns after them are left out.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList labels;
    // Even indices are the labels: "A (*.dat)|*.dat|B (*.img)|*.img" gives "A (*.dat);;B (*.img)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        labels << parts[i];
    return labels.join(QStringLiteral(";;"));
}

QString DialogPrompt::askOpenFile(const QString& filter, const QString& startFolder) {
    ToolkitLanguage toolkit(language());
    return QFileDialog::getOpenFileName(parentWindow(), title(), startFolder, QtFileFilter(filter));
}

QString DialogPrompt::askSaveFile(const QString& proposedPath, const QString& filter) {
    ToolkitLanguage toolkit(language());
    return QFileDialog::getSaveFileName(parentWindow(), title(), proposedPath,
                                        QtFileFilter(filter));
}

QString DialogPrompt::askSaveFileToContinue(const QString& proposedPath, const QString& filter) {
    ToolkitLanguage toolkit(language());
    // The dialog asks no overwrite question, so choosing an existing file returns its path at
    // once.
    return QFileDialog::getSaveFileName(parentWindow(), title(), proposedPath, QtFileFilter(filter),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

} // namespace qm

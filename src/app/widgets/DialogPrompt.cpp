#include "app/widgets/DialogPrompt.h"

#include "common/Texts.h"
#include "common/widgets/ToolkitLanguage.h"

#include <QFileDialog>

namespace qm {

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

QString QtFileFilter(const QString& filter) {
    // "label (*.dat)|*.dat": the part before the bar already reads as a Qt filter.
    return filter.section(QLatin1Char('|'), 0, 0);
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

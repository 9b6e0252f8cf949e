#include "support/ScriptedPrompt.h"

namespace qm::test {

PromptAnswer ScriptedPrompt::ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                                 const QString& detail) {
    if (whileAsking)
        whileAsking(text);
    shown.append({text, icon, buttons, detail});
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Yes;
    case PromptButtons::RetryCancel:
        return PromptAnswer::Retry;
    default:
        return PromptAnswer::Ok;
    }
}

QString ScriptedPrompt::askOpenFile(const QString& filter) {
    openFilters << filter;
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
}

QString ScriptedPrompt::askSaveFile(const QString& proposedPath, const QString&) {
    proposedSavePaths << proposedPath;
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const auto& r : shown)
        out << r.text;
    return out;
}

} // namespace qm::test

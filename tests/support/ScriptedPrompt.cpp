/*
 * Answers prompt questions without showing a dialog and records every question. ask hands the
 * question to whileAsking, records it, then answers from the per-kind rules, then from the ordered
 * script, and otherwise with a default chosen from the button set. The file dialogs take their
 * results from queues and record their arguments. The accessors read shown.
 */
#include "support/ScriptedPrompt.h"

namespace qm::test {

void ScriptedPrompt::answerKind(PromptKind kind, PromptAnswer answer) {
    m_answersByKind.append({kind, answer});
}

PromptAnswer ScriptedPrompt::ask(PromptKind kind, const QString& text, PromptIcon icon,
                                 PromptButtons buttons, const QString& detail) {
    const PromptRecord question{kind, text, icon, buttons, detail};
    // whileAsking runs before the question is appended, so it does not yet see the question in
    // shown.
    if (whileAsking)
        whileAsking(question);
    shown.append(question);
    // The first rule for a kind wins, and a later rule for the same kind is never used; answers
    // given by a rule leave the ordered script untouched.
    for (const auto& [answeredKind, answer] : m_answersByKind)
        if (answeredKind == kind)
            return answer;
    if (!answers.isEmpty())
        return answers.takeFirst();
    // Default answers: Yes for YesNo and YesNoCancel, Retry for RetryCancel, and Ok for every
    // other set.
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

QString ScriptedPrompt::askOpenFile(const QString& filter, const QString& startFolder) {
    openFilters << filter;
    openFolders << startFolder;
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
}

QString ScriptedPrompt::askSaveFile(const QString& proposedPath, const QString&) {
    proposedSavePaths << proposedPath;
    // Both save dialogs take from the one saveFiles queue; an empty queue gives "", a cancel.
    saveAsksToReplace << true;
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

QString ScriptedPrompt::askSaveFileToContinue(const QString& proposedPath, const QString&) {
    proposedSavePaths << proposedPath;
    saveAsksToReplace << false;
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const auto& r : shown)
        out << r.text;
    return out;
}

QList<PromptKind> ScriptedPrompt::kinds() const {
    QList<PromptKind> out;
    for (const auto& r : shown)
        out << r.kind;
    return out;
}

// The pointer points into shown and becomes invalid once shown is appended to.
const PromptRecord* ScriptedPrompt::find(PromptKind kind) const {
    for (const auto& r : shown)
        if (r.kind == kind)
            return &r;
    return nullptr;
}

} // namespace qm::test

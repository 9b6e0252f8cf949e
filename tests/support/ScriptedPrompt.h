#pragma once
// A prompt for tests: answers from a script and records every question asked, with its kind.
#include "common/Prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <utility>

namespace qm {

// A kind in a test's failure message: the English text of a program message, the number of
// a factory tool message.
inline void PrintTo(PromptKind kind, std::ostream* out) {
    if (kind.table() == PromptKind::Table::Program)
        *out << '"' << englishText(static_cast<TextId>(kind.id())).toStdString() << '"';
    else
        *out << "tool text " << kind.id();
}

} // namespace qm

namespace qm::test {

struct PromptRecord {
    PromptKind kind = TextId::Count; // Count: no question (an empty record)
    QString text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    QString detail;
};

class ScriptedPrompt : public Prompt {
public:
    // Answers given in order; when the script is used up, the first button of the set
    // (OK, Yes or Retry) is chosen.
    QList<PromptAnswer> answers;
    QStringList openFiles; // results of askOpenFile, in order ("" = cancelled)
    QStringList saveFiles; // results of askSaveFile, in order ("" = cancelled)
    // Acts while a question is open (the event loop of a real message box runs on meanwhile).
    std::function<void(const PromptRecord& question)> whileAsking;

    QList<PromptRecord> shown;
    QStringList proposedSavePaths;
    // For every save dialog, in order: whether it would ask before replacing a file chosen
    // (askSaveFile) or not (askSaveFileToContinue).
    QList<bool> saveAsksToReplace;
    QStringList openFilters; // the filter of every askOpenFile
    QStringList openFolders; // the start folder of every askOpenFile

    // Every question of kind gets answer, however often it comes and wherever it comes in
    // the order; the ordered script is kept for the other questions.
    void answerKind(PromptKind kind, PromptAnswer answer);

    PromptAnswer ask(PromptKind kind, const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString& filter, const QString& startFolder) override;
    QString askSaveFile(const QString& proposedPath, const QString& filter) override;
    QString askSaveFileToContinue(const QString& proposedPath, const QString& filter) override;

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    // The kinds of the questions, in the order they were asked.
    QList<PromptKind> kinds() const;
    // The first question of kind; null when none was asked.
    const PromptRecord* find(PromptKind kind) const;

private:
    QList<std::pair<PromptKind, PromptAnswer>> m_answersByKind;
};

} // namespace qm::test

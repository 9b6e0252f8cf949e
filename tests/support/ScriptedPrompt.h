#pragma once
// A prompt for tests: answers from a script and records every text shown.
#include "common/Prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qm::test {

struct PromptRecord {
    QString text;
    PromptIcon icon;
    PromptButtons buttons;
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
    std::function<void(const QString& text)> whileAsking;

    QList<PromptRecord> shown;
    QStringList proposedSavePaths;
    QStringList openFilters; // the filter of every askOpenFile

    PromptAnswer ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString& filter) override;
    QString askSaveFile(const QString& proposedPath, const QString& filter) override;

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

} // namespace qm::test

#pragma once
// The prompt of the command-line tool: every message is printed on stderr and answered from
// the command's options instead of a person, by the kind of the question (never by its words,
// which follow the interface language). The command itself is the confirmation, so Yes/No
// questions are answered Yes, except the question whether to start another program version,
// which is answered No (a script must never start a different program), and the question
// whether to write a radio of a series again, also No (a radio is written once a series).
// Retry questions are
// answered Retry as often as the command allows, then Cancel; "Check Connection" comes with
// OK/Cancel during a transfer, where OK retries, and counts as one of them. The tool opens no
// file dialogs: they count as cancelled.
#include "common/Prompt.h"

#include <QStringList>
#include <cstdio>
#include <functional>

namespace qm::cli {

class CliPrompt : public Prompt {
public:
    explicit CliPrompt(std::FILE* err = stderr) : m_err(err) {}

    // The interface language of the moment (1 English, 2 Chinese), for the notes of how a
    // question was answered; English without one.
    void setLanguageSource(std::function<int()> languageId) { m_language = std::move(languageId); }

    // How many Retry/Cancel questions are answered Retry before Cancel is chosen.
    void setRetries(int retries) { m_retriesLeft = retries; }

    PromptAnswer ask(PromptKind kind, const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString& filter, const QString& startFolder) override;
    QString askSaveFile(const QString& proposedPath, const QString& filter) override;

    // Every text shown so far, in order.
    const QStringList& shown() const { return m_shown; }

private:
    // "(answered ...)" in the interface language.
    void note(TextId answered) const;

    std::FILE* m_err;
    std::function<int()> m_language;
    int m_retriesLeft = 0;
    QStringList m_shown;
};

// Writes text as UTF-8 with line breaks made plain ("\r\n" becomes "\n"), then a line break,
// and flushes the stream. Returns 0, or the errno of the write or flush that failed.
int PrintLine(std::FILE* stream, const QString& text);

} // namespace qm::cli

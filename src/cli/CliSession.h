#pragma once
// What every qm8300 command runs in: the engine's context with the command-line prompt, set
// up the way the desktop program starts (installation folder from the program's own path,
// version table, settings file), and the two output streams.
#include "cli/CliPrompt.h"
#include "model/AppContext.h"

#include <QString>
#include <cstdio>

namespace qm::cli {

class CliSession {
public:
    CliSession(std::FILE* out, std::FILE* err);

    // Start-up as the desktop program does it: the installation paths from the program's
    // file path, the version table, the settings file (which picks the language).
    void start(const QString& programFilePath);

    // The start-up document of the given band flag: initial values, then the "_New"
    // template of the version folder's Init folder.
    void startupDocument(int bandFlag);

    AppContext& ctx() { return m_ctx; }
    CliPrompt& prompt() { return m_prompt; }
    std::FILE* out() const { return m_out; }
    std::FILE* err() const { return m_err; }

    // The interface language of the settings file (English until start), and a text in it.
    int languageId() const { return m_ctx.languageId; }
    QString text(TextId id) const { return m_ctx.text(id); }

    // A line on stdout. A line that cannot be written is remembered (outputError).
    void print(const QString& line);
    // The errno of the first line that could not be written on stdout; 0 when none.
    int outputError() const { return m_outputError; }
    // "qm8300: message" on stderr, for failures that are not one of the program's messages.
    void fail(const QString& message) const;

private:
    // The command-line tool starts no other program version: the version question is
    // answered No, and a script must never end up in another program.
    class NoLauncher : public Launcher {
    public:
        bool start(const QString&) override { return false; }
    };

    std::FILE* m_out;
    std::FILE* m_err;
    int m_outputError = 0;
    CliPrompt m_prompt;
    NoLauncher m_launcher;
    AppContext m_ctx;
};

} // namespace qm::cli

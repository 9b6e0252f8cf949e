/*
 * Builds the engine context around the command-line prompt and a launcher that starts nothing. The
 * installation paths, version table and settings are loaded only when start is called.
 */
#include "cli/CliSession.h"

#include "app/DocumentCompare.h"
#include "app/Settings.h"

#include <QLocale>

namespace qm::cli {

namespace {

bool systemLocaleIsChinese() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::Chinese && system.territory() == QLocale::China;
}

} // namespace

CliSession::CliSession(std::FILE* out, std::FILE* err)
    : m_out(out), m_err(err), m_prompt(err), m_ctx(m_prompt) {
    m_ctx.launcher = &m_launcher;
    m_prompt.setLanguageSource([this] { return m_ctx.languageId; });
}

void CliSession::start(const QString& programFilePath) {
    m_ctx.paths = ResolveInstallPaths(programFilePath);
    // A note about the settings location is printed on stderr; start goes on regardless.
    if (!m_ctx.paths.settingsNote.isEmpty())
        fail(m_ctx.paths.settingsNote);
    m_ctx.versions = LoadVersionTable(m_ctx.paths.versionFile);
    m_ctx.doc.document.Version = FixedText<4>::fromBytes(kProgramVersion.toLatin1());
    // ReadOnly: a command run never writes the settings file.
    LoadSettings(m_ctx, systemLocaleIsChinese(), SettingsWrites::ReadOnly);
}

void CliSession::startupDocument(int bandFlag) {
    StartupDocument(m_ctx, bandFlag);
}

void CliSession::print(const QString& line) {
    // Only the first error is kept; later lines are still tried and do not overwrite it.
    if (const int error = PrintLine(m_out, line); error != 0 && m_outputError == 0)
        m_outputError = error;
}

void CliSession::fail(const QString& message) const {
    PrintLine(m_err, QStringLiteral("qm8300: %1").arg(message));
}

} // namespace qm::cli

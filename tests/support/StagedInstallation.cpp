/*
 * Makes a temporary copy of the staged installation and runs programs as child processes. The
 * constructor copies Version.ini, the settings file and the version folder (without the
 * executables at its top), then each requested program, stopping at the first failed copy with
 * m_error set. RunProgram gives the child a fixed environment, applies the limits and waits up to
 * two minutes.
 */
#include "support/StagedInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace qm::test {

namespace {

bool copyFile(const QString& from, const QString& to, QString& error) {
    // The target folder is created first; QFile::copy does not replace an existing file, so every
    // target must still be free.
    QDir().mkpath(QFileInfo(to).path());
    if (QFile::copy(from, to))
        return true;
    error = QStringLiteral("cannot copy %1 to %2").arg(from, to);
    return false;
}

// Copies every file under from (recursively) to to, except the programs of the version
// folder (executable files at its top), which are copied only when asked for.
bool copyTree(const QString& from, const QString& to, QString& error) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        const QFileInfo info(file);
        // A relative path without '/' lies at the top of the folder: "qm8300" is skipped there,
        // while an executable under a subfolder is copied.
        if (info.isExecutable() && !relative.contains('/'))
            continue;
        if (!copyFile(file, to + '/' + relative, error))
            return false;
    }
    return true;
}

} // namespace

StagedInstallation::StagedInstallation(const QStringList& programs) {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString stage = QStringLiteral(QM_STAGE_DIR);
    // The copy of the version folder takes the last name of QM_PROGRAM_DIR, so programFolder()
    // finds the same name under root.
    const QString version = QFileInfo(QStringLiteral(QM_PROGRAM_DIR)).fileName();
    if (!copyFile(stage + QStringLiteral("/Version.ini"), versionFile(), m_error) ||
        !copyFile(stage + QStringLiteral("/language/mysetup.ini"), settingsFile(), m_error) ||
        !copyTree(QStringLiteral(QM_PROGRAM_DIR), root() + '/' + version, m_error))
        return;
    // Only these programs reach the copy; a name absent from QM_PROGRAM_DIR makes the copy fail
    // and sets the error.
    for (const QString& p : programs)
        if (!copyFile(QStringLiteral(QM_PROGRAM_DIR) + '/' + p, program(p), m_error))
            return;
}

QString StagedInstallation::programFolder() const {
    return root() + '/' + QFileInfo(QStringLiteral(QM_PROGRAM_DIR)).fileName();
}

QString StagedInstallation::scratch(const QString& name) const {
    // mkpath succeeds when the folder already exists, so every call may create it; the file itself
    // is not created.
    QDir(root()).mkpath(QStringLiteral("scratch"));
    return root() + QStringLiteral("/scratch/") + name;
}

ProcessResult RunProgram(const QString& program, const QStringList& args,
                         const QProcessEnvironment& extra, const ChildLimits& limits) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale gives English texts; extra is inserted last, so a caller can override these
    // variables.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(extra);

    QProcess process;
    process.setProcessEnvironment(env);
    ApplyChildLimits(process, limits);
    process.start(program, args);
    ProcessResult r;
    if (!process.waitForStarted(30000)) {
        r.err = process.errorString();
        return r;
    }
    // Closing standard input makes a program that reads it see end of input at once instead of
    // waiting.
    process.closeWriteChannel();
    // A guard against a hanging program, not a measure of speed.
    r.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    if (!r.finished)
        process.kill();
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

} // namespace qm::test

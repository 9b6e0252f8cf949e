/*
 * Builds the question shown when a firmware or data file version does not suit this program, and
 * starts the installed program that matches the other version, asking the running one to exit only
 * when that start succeeds.
 */
#include "model/VersionManagement.h"

namespace qm {

QString BuildVersionQuestion(const AppContext& ctx, const QString& program, const QString& other,
                             int kind) {
    const QString crlf = QStringLiteral("\r\n");
    const TextId label =
        kind == kVersionKindFirmware ? TextId::LabelFirmwareVersion : TextId::LabelDataFileVersion;
    // Three lines joined by CRLF: the message, the other version, then the program's own.
    return ctx.text(TextId::MsgIncompatible) + crlf + ctx.text(label) + ' ' + ShowVersion(other) +
           crlf + ctx.text(TextId::LabelSoftwareVersion) + ' ' + ShowVersion(program);
}

QString VersionProgramPath(const InstallPaths& paths, const QString& programVersion) {
    // installFolder/version/programName.
    return paths.installFolder + '/' + programVersion + '/' + paths.programName;
}

VersionStart StartMatchingVersion(AppContext& ctx, const QString& other) {
    VersionStart start;
    start.version = other;
    const QString version = ProgramForVersion(ctx.versions, other);
    // No program for this version: status keeps its default and path stays empty.
    if (version.isEmpty())
        return start;
    start.path = VersionProgramPath(ctx.paths, version);
    // A missing launcher counts as a failed start.
    if (!ctx.launcher || !ctx.launcher->start(start.path)) {
        start.status = VersionStartStatus::NotStarted;
        start.cause = QStringLiteral("cannot start %1").arg(start.path);
        return start;
    }
    start.status = VersionStartStatus::Started;
    // Exit is requested only after a successful start.
    ctx.exitRequested = true;
    return start;
}

} // namespace qm

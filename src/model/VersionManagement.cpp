#include "model/VersionManagement.h"

namespace qm {

QString BuildVersionQuestion(const AppContext& ctx, const QString& program, const QString& other,
                             int kind) {
    const QString crlf = QStringLiteral("\r\n");
    const TextId label =
        kind == kVersionKindFirmware ? TextId::LabelFirmwareVersion : TextId::LabelDataFileVersion;
    return ctx.text(TextId::MsgIncompatible) + crlf + ctx.text(label) + ' ' + ShowVersion(other) +
           crlf + ctx.text(TextId::LabelSoftwareVersion) + ' ' + ShowVersion(program);
}

QString VersionProgramPath(const InstallPaths& paths, const QString& programVersion) {
    return paths.installFolder + '/' + programVersion + '/' + paths.programName;
}

bool StartMatchingVersion(AppContext& ctx, const QString& other) {
    const QString version = ProgramForVersion(ctx.versions, other);
    if (version.isEmpty()) {
        ctx.ask(TextId::MsgNoSuchVersion, PromptIcon::Critical, PromptButtons::Ok);
        return false;
    }
    const QString path = VersionProgramPath(ctx.paths, version);
    if (!ctx.launcher || !ctx.launcher->start(path)) {
        ctx.prompt.ask(ctx.text(TextId::MsgNoSuchVersion), PromptIcon::Critical, PromptButtons::Ok,
                       QStringLiteral("cannot start %1").arg(path));
        return false;
    }
    ctx.exitRequested = true;
    return true;
}

} // namespace qm

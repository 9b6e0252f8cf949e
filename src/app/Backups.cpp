#include "app/Backups.h"

#include "common/IniFile.h"
#include "common/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

QString BackupFolder(const AppContext& ctx) {
    if (!ctx.paths.settingsFile.isEmpty()) {
        const auto configured =
            IniFile(ctx.paths.settingsFile).read(kBackupSection, kBackupFolderKey);
        if (configured && !configured->isEmpty())
            return QDir::cleanPath(QDir::fromNativeSeparators(*configured));
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/QM_8300/backups");
}

QString BackupFileName(const QDateTime& now, const QByteArray& modelCode) {
    QString code;
    for (const char c : modelCode) {
        if (c == '\0')
            break;
        code += QChar::fromLatin1(c).isLetterOrNumber() && uchar(c) < 128 ? QChar::fromLatin1(c)
                                                                          : QLatin1Char('_');
    }
    if (code.isEmpty())
        code = QStringLiteral("radio");
    return now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + '_' + code +
           QStringLiteral(".img");
}

QString SaveBackupImage(const AppContext& ctx, const RadioImage& image, const QDateTime& now,
                        QString* error) {
    const QString folder = BackupFolder(ctx);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the backup folder %1").arg(folder);
        return {};
    }
    const QString name = BackupFileName(now, ctx.radio.modelCode);
    QString path = folder + '/' + name;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + '/' + QFileInfo(name).completeBaseName() + QStringLiteral("-%1.img").arg(n);
    const SaveResult saved = SaveFileSafely(
        path, QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
    if (!saved.ok) {
        *error = QStringLiteral("%1: %2").arg(path, saved.cause);
        return {};
    }
    return path;
}

QString KeepBackupOfRead(AppContext& ctx, const QDateTime& now) {
    QString error;
    const QString path = SaveBackupImage(ctx, ctx.image, now, &error);
    if (path.isEmpty())
        ctx.prompt.ask(ctx.text(TextId::MsgBackupFailed), PromptIcon::Warning, PromptButtons::Ok,
                       error);
    return path;
}

} // namespace qm

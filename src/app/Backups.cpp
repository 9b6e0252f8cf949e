#include "app/Backups.h"

#include "app/ReadResults.h"
#include "common/IniFile.h"
#include "common/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm {

namespace {

// Why mkpath could not make folder: a file where a folder should be, or the system's cause
// of making the first missing folder on the way (no permission, a read-only disk).
QString whyFolderCannotBeMade(const QString& folder) {
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    QString missing;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        missing = existing;
        existing = parent;
    }
    if (!QFileInfo(existing).isDir())
        return QStringLiteral("%1 is not a folder").arg(existing);
    if (!missing.isEmpty() && ::mkdir(QFile::encodeName(missing).constData(), 0777) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("the folder could not be made");
}

} // namespace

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
        *error = QStringLiteral("cannot create the backup folder %1: %2")
                     .arg(folder, whyFolderCannotBeMade(folder));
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
        ctx.ask(TextId::MsgBackupFailed, PromptIcon::Warning, PromptButtons::Ok, error);
    return path;
}

bool IsImageFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".img"), Qt::CaseInsensitive);
}

bool OpenImageFile(AppContext& ctx, const QString& path) {
    QFile file(path);
    QString cause;
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly)) {
        cause = QStringLiteral("%1: %2").arg(path, file.errorString());
    } else {
        // One byte more than an image is enough to tell a longer file.
        bytes = file.read(kImageSize + 1);
        if (file.error() != QFileDevice::NoError)
            cause = QStringLiteral("%1: %2").arg(path, file.errorString());
        else if (bytes.size() != kImageSize)
            cause = QStringLiteral("%1: a radio memory image has %2 bytes, this file %3")
                        .arg(path)
                        .arg(kImageSize)
                        .arg(file.size());
    }
    if (!cause.isEmpty()) {
        ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok, cause);
        return false;
    }
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.constData()), kImageSize, ctx.image.begin());
    // A read takes the band from the radio's identification reply; in the file the reply's
    // copy in the identity area stands for it. The radio on the cable stays as it was.
    const ConnectedRadio connected = ctx.radio;
    ctx.radio.bandFlag = ctx.image[kIdentityStart + 7];
    TakeReadImage(ctx);
    ctx.radio = connected;
    return true;
}

} // namespace qm

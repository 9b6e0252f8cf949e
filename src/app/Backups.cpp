#include "app/Backups.h"

#include "app/ReadResults.h"
#include "common/IniFile.h"
#include "common/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace qm {

namespace {

// The most backups of one model in one second; far more than reads can take.
constexpr int kMaxSequence = 999;

bool isPlainName(const QByteArray& native) {
    return QFile::encodeName(QFile::decodeName(native)) == native;
}

// The backup folder as the bytes of its path.
QByteArray folderBytes(const AppContext& ctx) {
    const QString& settings = ctx.paths.settingsFile;
    if (!settings.isEmpty()) {
        const auto configured =
            IniFile(settings).load().readBytes(kBackupSection, kBackupFolderKey);
        if (configured && !configured->isEmpty()) {
            QByteArray folder = *configured;
            // A name in UTF-8 may use Windows separators; other bytes are kept as they are
            // (in some encodings a backslash is part of a character).
            if (isPlainName(folder))
                folder = QFile::encodeName(
                    QDir::cleanPath(QDir::fromNativeSeparators(QFile::decodeName(folder))));
            if (!folder.startsWith('/'))
                folder = QFile::encodeName(QFileInfo(settings).absolutePath()) + '/' + folder;
            return folder;
        }
    }
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/QM_8300/backups"));
}

// Creates folder and the folders above it that are missing; 0, or the errno of the failure.
int makeFolders(const QByteArray& folder) {
    for (qsizetype i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/')
            continue;
        const QByteArray part = folder.left(i);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// The longest part of folder's path that exists and is not a folder (a file where a folder
// should be); empty when there is none.
QByteArray fileInTheWay(const QByteArray& folder) {
    for (qsizetype end = folder.size(); end > 1; end = folder.lastIndexOf('/', end - 1)) {
        const QByteArray part = folder.left(end);
        struct stat info {};
        if (::stat(part.constData(), &info) == 0)
            return S_ISDIR(info.st_mode) ? QByteArray() : part;
    }
    return {};
}

// The backup folder, created when missing and open for the calls that take a QString. A
// folder whose name QString cannot hold is reached through its open descriptor.
class OpenFolder {
public:
    ~OpenFolder() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool open(const QByteArray& folder, QString* error) {
        m_shown = QFile::decodeName(folder);
        if (const int failure = makeFolders(folder); failure != 0) {
            const QByteArray file = fileInTheWay(folder);
            *error =
                QStringLiteral("cannot create the backup folder %1: %2")
                    .arg(m_shown,
                         failure == ENOTDIR && !file.isEmpty()
                             ? QStringLiteral("%1 is not a folder").arg(QFile::decodeName(file))
                             : PlainErrorText(failure));
            return false;
        }
        if (isPlainName(folder)) {
            m_access = m_shown;
            return true;
        }
        m_fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            *error = QStringLiteral("%1: %2").arg(m_shown, PlainErrorText(errno));
            return false;
        }
        m_access = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
        return true;
    }
    // A file of the folder, for file calls, and for the user.
    QString access(const QString& name) const { return m_access + '/' + name; }
    QString shown(const QString& name) const { return m_shown + '/' + name; }

private:
    int m_fd = -1;
    QString m_access;
    QString m_shown;
};

QString modelPart(const QByteArray& modelCode) {
    QString code;
    for (const char c : modelCode) {
        if (c == '\0')
            break;
        code += QChar::fromLatin1(c).isLetterOrNumber() && uchar(c) < 128 ? QChar::fromLatin1(c)
                                                                          : QLatin1Char('_');
    }
    return code.isEmpty() ? QStringLiteral("radio") : code;
}

// The newest backup of the model in the folder, by the time and sequence in its name (older
// programs numbered a second backup "-2"); empty when there is none.
QString newestBackup(const OpenFolder& folder, const QString& code) {
    const QRegularExpression pattern(
        QStringLiteral(
            "^(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)_%1(?:_(\\d{3,})|-(\\d+))?\\.img$")
            .arg(QRegularExpression::escape(code)));
    QString newest;
    std::pair<QString, int> newestKey;
    const QStringList names = QDir(folder.access({})).entryList(QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const QString number = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        const std::pair<QString, int> key{m.captured(1), number.isEmpty() ? 1 : number.toInt()};
        if (newest.isEmpty() || key > newestKey) {
            newest = name;
            newestKey = key;
        }
    }
    return newest;
}

bool holdsImage(const QString& path, const QByteArray& image) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != image.size())
        return false;
    return file.read(image.size() + 1) == image;
}

} // namespace

QString BackupFolder(const AppContext& ctx) {
    return QFile::decodeName(folderBytes(ctx));
}

QString BackupFileName(const QDateTime& now, const QByteArray& modelCode, int sequence) {
    QString name = now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + '_' + modelPart(modelCode);
    if (sequence > 1)
        name += QStringLiteral("_%1").arg(sequence, 3, 10, QLatin1Char('0'));
    return name + QStringLiteral(".img");
}

BackupSave SaveBackupImage(const AppContext& ctx, const RadioImage& image, const QDateTime& now) {
    BackupSave result;
    OpenFolder folder;
    if (!folder.open(folderBytes(ctx), &result.error))
        return result;
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    if (const QString newest = newestBackup(folder, modelPart(ctx.radio.modelCode));
        !newest.isEmpty() && holdsImage(folder.access(newest), bytes)) {
        result.path = folder.shown(newest);
        result.alreadyKept = true;
        return result;
    }
    for (int sequence = 1; sequence <= kMaxSequence; ++sequence) {
        const QString name = BackupFileName(now, ctx.radio.modelCode, sequence);
        const SaveResult saved = SaveFileSafely(folder.access(name), bytes, SaveMode::CreateNew);
        if (saved) {
            result.path = folder.shown(name);
            return result;
        }
        if (!saved.nameTaken) {
            result.error = QStringLiteral("%1: %2").arg(folder.shown(name), saved.cause);
            return result;
        }
    }
    result.error = QStringLiteral("%1: %2").arg(
        folder.shown(BackupFileName(now, ctx.radio.modelCode, kMaxSequence)),
        PlainErrorText(EEXIST));
    return result;
}

BackupSave KeepBackupOfRead(AppContext& ctx, const QDateTime& now) {
    BackupSave backup = SaveBackupImage(ctx, ctx.image, now);
    if (!backup)
        ctx.ask(TextId::MsgBackupFailed, PromptIcon::Warning, PromptButtons::Ok, backup.error);
    return backup;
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

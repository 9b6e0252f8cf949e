#include "common/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm {

namespace {

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

// The file a save to path replaces. A symbolic link is followed, so that the link stays and
// the file it names gets the new bytes.
QString targetOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

SaveResult failed(const QString& cause) {
    return {false, cause};
}

// What stands in the way of a save to target, or empty. existing is filled when the target
// exists.
QString checkTarget(const QString& target, struct stat& existing, bool& exists) {
    exists = false;
    const QByteArray name = nativeName(target);
    if (::stat(name.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return PlainErrorText(EISDIR);
        if (!S_ISREG(existing.st_mode))
            return QStringLiteral("not a regular file");
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            return errno == EACCES ? QStringLiteral("permission denied (the file is read-only)")
                                   : PlainErrorText(errno);
        exists = true;
    } else if (errno != ENOENT) {
        return PlainErrorText(errno);
    }

    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray folderName = nativeName(folder);
    struct stat folderInfo {};
    if (::stat(folderName.constData(), &folderInfo) != 0)
        return errno == ENOENT ? QStringLiteral("the folder %1 does not exist").arg(folder)
                               : PlainErrorText(errno);
    if (!S_ISDIR(folderInfo.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (::faccessat(AT_FDCWD, folderName.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno == EACCES
                   ? QStringLiteral("permission denied (the folder %1 cannot be written)")
                         .arg(folder)
                   : PlainErrorText(errno);
    return {};
}

// Creates a new file beside target that no one else uses; -1 with errno set on failure.
int createTemporary(const QString& target, mode_t mode, QByteArray& name) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = nativeName(QStringLiteral("%1/.%2.saving-%3")
                              .arg(info.absolutePath(), info.fileName())
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of bytes, going on after a partial write; false with errno set on failure.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is in
// place already, so that is no failure of the save.
void syncFolder(const QString& folder) {
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString PlainErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case ENOSPC:
        return QStringLiteral("no space left on device");
    case EDQUOT:
        return QStringLiteral("disk quota exceeded");
    case EFBIG:
        return QStringLiteral("file too large (the size limit for files was reached)");
    case EISDIR:
        return QStringLiteral("is a folder");
    case ENOENT:
        return QStringLiteral("no such file or folder");
    case ENOTDIR:
        return QStringLiteral("the path runs through something that is not a folder");
    case EROFS:
        return QStringLiteral("read-only file system");
    case EIO:
        return QStringLiteral("input/output error");
    case ENAMETOOLONG:
        return QStringLiteral("file name too long");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many open files");
    default: {
        QString text = QString::fromLocal8Bit(std::strerror(error));
        if (!text.isEmpty())
            text[0] = text[0].toLower();
        return text;
    }
    }
}

QString WhyCannotSave(const QString& path) {
    struct stat existing {};
    bool exists = false;
    return checkTarget(targetOf(path), existing, exists);
}

SaveResult SaveFileSafely(const QString& path, const QByteArray& bytes) {
    const QString target = targetOf(path);
    struct stat existing {};
    bool exists = false;
    if (const QString problem = checkTarget(target, existing, exists); !problem.isEmpty())
        return failed(problem);

    // A new file gets the usual 0666 less the umask; a replaced one its own permissions,
    // set again below because the umask may have taken some away.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;
    QByteArray temporary;
    const int fd = createTemporary(target, mode, temporary);
    if (fd < 0)
        return failed(PlainErrorText(errno));

    auto abandon = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        return failed(PlainErrorText(error));
    };
    if (exists) {
        if (::fchmod(fd, mode) != 0)
            return abandon(errno, true);
        // Only the owner (or root) can hand a file to another owner or group; a save by
        // someone else leaves the new file theirs, as any editor does.
        // A refusal is therefore no fault, and its result is not needed (a cast to void does
        // not quiet glibc's warn_unused_result under _FORTIFY_SOURCE).
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            const int handedOver = ::fchown(fd, existing.st_uid, existing.st_gid);
            static_cast<void>(handedOver);
        }
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return abandon(errno, true);
    if (::close(fd) != 0)
        return abandon(errno, false);
    if (::rename(temporary.constData(), nativeName(target).constData()) != 0)
        return abandon(errno, false);
    syncFolder(QFileInfo(target).absolutePath());
    return {true, {}};
}

} // namespace qm

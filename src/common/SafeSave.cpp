#include "common/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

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

namespace {

// One file of a save, written beside its target and not yet in place.
struct PreparedFile {
    QString path;           // as the caller named it, for messages
    QByteArray target;      // the file that gets the bytes
    QByteArray temporary;   // the written and flushed new file beside it
    QByteArray kept;        // a second name of the old file while several files are put in place
    bool replacing = false; // target exists and is replaced
};

SaveResult failedAt(const QString& path, const QString& cause, bool nameTaken = false) {
    SaveResult result;
    result.cause = cause;
    result.path = path;
    result.nameTaken = nameTaken;
    return result;
}

// Writes bytes into a new temporary file beside the target of path. On failure nothing is
// left behind.
SaveResult prepare(const QString& path, const QByteArray& bytes, SaveMode mode,
                   PreparedFile& file) {
    file.path = path;
    const bool createNew = mode == SaveMode::CreateNew;
    // A new file takes the name itself: a symbolic link of that name is an existing name.
    const QString target = createNew ? QFileInfo(path).absoluteFilePath() : targetOf(path);
    file.target = nativeName(target);
    struct stat existing {};
    bool exists = false;
    if (createNew && ::lstat(file.target.constData(), &existing) == 0)
        return failedAt(path, PlainErrorText(EEXIST), true);
    if (const QString problem = checkTarget(target, existing, exists); !problem.isEmpty())
        return failedAt(path, problem);
    file.replacing = exists;

    // A new file gets the usual 0666 less the umask; a replaced one its own permissions,
    // set again below because the umask may have taken some away.
    const mode_t permissions = exists ? (existing.st_mode & 07777) : 0666;
    const int fd = createTemporary(target, permissions, file.temporary);
    if (fd < 0)
        return failedAt(path, PlainErrorText(errno));

    auto abandon = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(file.temporary.constData());
        file.temporary.clear();
        return failedAt(path, PlainErrorText(error));
    };
    if (exists) {
        if (::fchmod(fd, permissions) != 0)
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
    return {true, {}, path};
}

// Gives the prepared file its final name only when no file has it: a new hard link fails
// with EEXIST when the name exists. A file system without hard links gets the rename that
// refuses to replace. false with errno set on failure.
bool placeAsNew(const PreparedFile& file) {
    if (::link(file.temporary.constData(), file.target.constData()) == 0) {
        ::unlink(file.temporary.constData());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    return ::renameat2(AT_FDCWD, file.temporary.constData(), AT_FDCWD, file.target.constData(),
                       RENAME_NOREPLACE) == 0;
}

// A second name of the old file of target, so that it can be put back; empty when there is
// none (no old file, or a file system without hard links).
QByteArray keepOldFile(const PreparedFile& file) {
    if (!file.replacing)
        return {};
    const QFileInfo info(QFile::decodeName(file.target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            nativeName(QStringLiteral("%1/.%2.keeping-%3")
                           .arg(info.absolutePath(), info.fileName())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
        if (::link(file.target.constData(), name.constData()) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

SaveResult SaveFileSafely(const QString& path, const QByteArray& bytes, SaveMode mode) {
    PreparedFile file;
    if (SaveResult prepared = prepare(path, bytes, mode, file); !prepared)
        return prepared;
    const bool placed = mode == SaveMode::CreateNew
                            ? placeAsNew(file)
                            : ::rename(file.temporary.constData(), file.target.constData()) == 0;
    if (!placed) {
        const int error = errno;
        ::unlink(file.temporary.constData());
        return failedAt(path, PlainErrorText(error), error == EEXIST);
    }
    syncFolder(QFileInfo(QFile::decodeName(file.target)).absolutePath());
    return {true, {}, path};
}

SaveResult SaveFilesSafely(const QList<FileToSave>& files) {
    std::vector<PreparedFile> prepared;
    auto dropTemporaries = [&prepared](size_t from) {
        for (size_t i = from; i < prepared.size(); ++i)
            ::unlink(prepared[i].temporary.constData());
    };
    auto dropKept = [&prepared] {
        for (const PreparedFile& f : prepared)
            if (!f.kept.isEmpty())
                ::unlink(f.kept.constData());
    };
    for (const FileToSave& f : files) {
        PreparedFile file;
        if (SaveResult result = prepare(f.path, f.bytes, SaveMode::ReplaceExisting, file);
            !result) {
            dropTemporaries(0);
            return result;
        }
        prepared.push_back(std::move(file));
    }
    for (PreparedFile& f : prepared)
        f.kept = keepOldFile(f);
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (::rename(prepared[i].temporary.constData(), prepared[i].target.constData()) == 0)
            continue;
        const int error = errno;
        // Back to the old files: those put in place already get theirs again.
        for (size_t j = 0; j < i; ++j) {
            const PreparedFile& done = prepared[j];
            if (!done.kept.isEmpty())
                ::rename(done.kept.constData(), done.target.constData());
            else if (!done.replacing)
                ::unlink(done.target.constData());
        }
        dropTemporaries(i);
        dropKept();
        return failedAt(prepared[i].path, PlainErrorText(error));
    }
    dropKept();
    for (const PreparedFile& f : prepared)
        syncFolder(QFileInfo(QFile::decodeName(f.target)).absolutePath());
    return {true, {}, {}};
}

} // namespace qm

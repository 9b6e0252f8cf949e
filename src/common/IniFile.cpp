#include "common/IniFile.h"

#include "common/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

// The bytes of the file at path. A missing file gives empty bytes and no error; a file that
// exists but cannot be read gives the reason.
QByteArray readFile(const QString& path, QString& error) {
    error.clear();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            error = PlainErrorText(errno);
        return {};
    }
    QByteArray bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = PlainErrorText(errno);
    } else if (S_ISDIR(info.st_mode)) {
        error = PlainErrorText(EISDIR);
    } else {
        char buffer[65536];
        bytes.reserve(qsizetype(info.st_size));
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                error = PlainErrorText(errno);
                bytes.clear();
                break;
            }
        }
    }
    ::close(fd);
    return bytes;
}

// True when this process holds a flock on the file open as fd, as /proc/locks lists it:
// "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF" (pid, device major:minor:inode).
bool heldByThisProcess(int fd) {
    struct stat info {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &info) != 0 || !locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray file = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') +
                            ':' +
                            QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') +
                            ':' + QByteArray::number(quint64(info.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[4] == pid && fields[5] == file)
            return true;
    }
    return false;
}

} // namespace

IniText IniFile::load() const {
    QString error;
    return IniText(readFile(m_path, error));
}

bool IniFile::writeMany(const QList<IniChange>& changes) {
    Edit edit(m_path);
    for (const IniChange& c : changes)
        edit.set(c.section, c.key, c.value);
    const bool written = edit.commit();
    m_error = edit.errorString();
    return written;
}

SettingsFileLock::SettingsFileLock(const QString& settingsFile) {
    if (settingsFile.isEmpty())
        return;
    const QString folder = QFileInfo(settingsFile).absolutePath();
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return;
    // An Edit of this program that is still open holds the lock already, and keeps other
    // programs out until it ends: waiting for it would never end.
    if (errno != EWOULDBLOCK || heldByThisProcess(m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

SettingsFileLock::~SettingsFileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // ends the lock
}

IniFile::Edit::Edit(const QString& path) : m_lock(path), m_path(path) {
    static_cast<IniText&>(*this) = IniText(readFile(path, m_readError));
}

bool IniFile::Edit::commit() {
    m_error.clear();
    if (!changed())
        return true;
    if (!m_readError.isEmpty()) {
        m_error = QStringLiteral("cannot be read (%1), so it is not written").arg(m_readError);
        return false;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const SaveResult saved = SaveFileSafely(m_path, bytes());
    if (!saved) {
        m_error = saved.cause;
        return false;
    }
    markSaved();
    return true;
}

} // namespace qm

#include "common/IniFile.h"

#include "common/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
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

IniFile::Edit::Edit(const QString& path) : m_path(path) {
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

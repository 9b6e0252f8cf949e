/*
 * limitThisProcess applies a file-size cap and a drop from root, either in a QProcess child before
 * exec or in a forked child whose result returns over a pipe; FileSizeLimit caps the test process
 * itself while it lives.
 */
#include "support/ChildLimits.h"

#include <QFile>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace qm::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// In the child, between fork and exec or the test's body: async-signal-safe calls only.
bool limitThisProcess(const ChildLimits& limits) {
    if (limits.fileSizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(limits.fileSizeLimit), rlim_t(limits.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
    }
    // Supplementary groups and the group id go first, because once the user id is dropped the
    // process may no longer change them.
    if (limits.unprivileged && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

void ApplyChildLimits(QProcess& process, const ChildLimits& limits) {
    // The modifier runs in the child between fork and exec; on failure it exits there, so the
    // program never starts without its limits.
    process.setChildProcessModifier([limits] {
        if (!limitThisProcess(limits))
            ::_exit(125);
    });
}

QByteArray RunInChild(const ChildLimits& limits, const std::function<QByteArray()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "child failed: no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return "child failed: no fork";
    }
    // The body runs only once the limits hold, and _exit skips the atexit handlers copied from the
    // parent.
    if (pid == 0) {
        ::close(pipeFds[0]);
        const QByteArray result =
            limitThisProcess(limits) ? body() : QByteArray("child failed: limits not applied");
        ::_exit(writeAll(pipeFds[1], result) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    QByteArray result;
    char buffer[4096];
    // End of file comes only once the child exits, since the parent closed its own write end
    // first.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            result.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Any nonzero or abnormal status, including a failed writeAll, replaces the bytes read with a
    // failure text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed: status " + QByteArray::number(status);
    return result;
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_oldLimit = limit.rlim_cur;
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it back
    // without privilege.
    limit.rlim_cur = rlim_t(bytes);
    m_applied = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    if (m_applied && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(m_oldLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, m_oldHandler);
}

bool OpenFolderToEveryone(const QString& folder) {
    return ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
}

} // namespace qm::test

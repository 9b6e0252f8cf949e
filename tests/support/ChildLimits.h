#pragma once
// Faults that a test cannot make on its own disk, made in a child process instead:
// - a full disk: the child may write files up to a size limit only (RLIMIT_FSIZE, with
//   SIGXFSZ ignored, so that a write past the limit fails with EFBIG as it would with ENOSPC
//   on a full disk, and the program goes on to handle it);
// - file permissions: a test that runs as root (as CI does) ignores them, so the child drops
//   to the user nobody (group nogroup) first. A test that runs as a user is unprivileged
//   already and stays so.
#include <QByteArray>
#include <QProcess>

#include <functional>

namespace qm::test {

struct ChildLimits {
    qint64 fileSizeLimit = -1; // bytes; -1: no limit
    bool unprivileged = false; // run as nobody:nogroup when the test runs as root
};

// Applies the limits to the process that QProcess starts.
void ApplyChildLimits(QProcess& process, const ChildLimits& limits);

// Runs body in a forked child under the limits and returns what body returned; on a child
// that could not run or crashed, "child failed: ..." with the reason.
QByteArray RunInChild(const ChildLimits& limits, const std::function<QByteArray()>& body);

// A limit on the size of the files this process writes, while the object lives (SIGXFSZ
// ignored meanwhile): a write beyond it fails with EFBIG, as on a disk that fills up. For
// tests of a program's windows in the test process itself.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool applied() const { return m_applied; }

private:
    bool m_applied = false;
    unsigned long long m_oldLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// Lets everyone read, write and enter the folder (so that an unprivileged child can use it).
bool OpenFolderToEveryone(const QString& folder);

} // namespace qm::test

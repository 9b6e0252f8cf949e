#pragma once
// Saving a file without ever losing the one it replaces.
//
// The bytes go to a new file beside the target (same folder, so the final step is a rename
// within one file system), written with checked unbuffered writes and flushed to the disk
// (fsync) before the rename puts them in place. Any failure on the way (folder missing or not
// writable, disk full, size limit, write or flush error) removes the temporary file and leaves
// the old file byte for byte as it was. A replaced file keeps its permissions.
//
// Every file the programs write goes through SaveFileSafely: data files, radio images and the
// settings files.
#include <QByteArray>
#include <QString>

namespace qm {

struct SaveResult {
    bool ok = false;
    QString cause; // on failure: what went wrong, in plain words ("no space left on device")

    explicit operator bool() const { return ok; }
};

// Writes bytes to path as described above.
SaveResult SaveFileSafely(const QString& path, const QByteArray& bytes);

// Why a save to path cannot succeed, found without writing anything: the path is a folder,
// its folder does not exist or cannot be written, or the file exists and is read-only. Empty
// when a save may be tried (it can still fail later, for example on a full disk).
QString WhyCannotSave(const QString& path);

// Plain words for a system error number (errno), lower case: "permission denied",
// "no space left on device", "is a folder", ...
QString PlainErrorText(int error);

} // namespace qm

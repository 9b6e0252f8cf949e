#pragma once
// Saving a file without ever losing the one it replaces.
//
// The bytes go to a new file beside the target (same folder, so the final step is a rename
// within one file system), written with checked unbuffered writes and flushed to the disk
// (fsync) before the rename puts them in place. Any failure on the way (folder missing or not
// writable, disk full, size limit, write or flush error) removes the temporary file and leaves
// the old file byte for byte as it was. A replaced file keeps its permissions.
//
// A new file that must never take the place of another (a backup named by the time of its
// read) is saved with SaveMode::CreateNew: the written temporary gets the final name as a new
// link, which fails when the name exists, so two programs saving at once each keep their own
// file. Files that belong together (a data file and the image it was read from) are saved
// with SaveFilesSafely: all are written before any is put in place, and a failure leaves every
// old file as it was.
//
// Every file the programs write goes through these calls: data files, radio images, backups
// and the settings files.
#include <QByteArray>
#include <QList>
#include <QString>

namespace qm {

struct SaveResult {
    bool ok = false;
    QString cause;  // on failure: what went wrong, in plain words ("no space left on device")
    QString path{}; // on failure: the file it is about (of several saved together)
    // SaveMode::CreateNew: a file of that name exists, and nothing was written.
    bool nameTaken = false;

    explicit operator bool() const { return ok; }
};

enum class SaveMode {
    ReplaceExisting, // an existing file is replaced (a symbolic link stays and its file changes)
    CreateNew,       // an existing name, whatever it names, is left alone: nameTaken
};

// Writes bytes to path as described above.
SaveResult SaveFileSafely(const QString& path, const QByteArray& bytes,
                          SaveMode mode = SaveMode::ReplaceExisting);

struct FileToSave {
    QString path;
    QByteArray bytes;
};

// Saves several files as one: every file is written and flushed beside its target first;
// only then are they put in place, one after the other. When a file cannot be written,
// nothing is replaced; when putting one in place fails, those already put in place get their
// old files back. The result names the file that failed.
SaveResult SaveFilesSafely(const QList<FileToSave>& files);

// Why a save to path cannot succeed, found without writing anything: the path is a folder,
// its folder does not exist or cannot be written, or the file exists and is read-only. Empty
// when a save may be tried (it can still fail later, for example on a full disk).
QString WhyCannotSave(const QString& path);

// Plain words for a system error number (errno), lower case: "permission denied",
// "no space left on device", "is a folder", ...
QString PlainErrorText(int error);

} // namespace qm

#pragma once
// Backup copies of the radio's memory: every completed read, and the read taken before a
// write when the user asks for one, keeps the raw 8192-byte image in the backup folder,
// named with date, time and the radio's model code: 2026-12-13_14-05-09_KT41.img. Further
// backups of the same second get _002, _003, ... (2026-12-13_14-05-09_KT41_002.img), so that
// the names sort in time order.
//
// Two programs reading at once (two radios, or the desktop program and qm8300) each keep
// their own file: a backup is created only under a name no file has (SaveMode::CreateNew),
// and a taken name moves on to the next one. A read whose image is byte for byte that of the
// newest backup of the same model is not kept again: that backup already holds it.
//
// The folder is $XDG_DATA_HOME/QM_8300/backups (~/.local/share/QM_8300/backups), unless
// key Folder of section [backup] of mysetup.ini names another. A relative folder is taken
// from the settings file's folder; the name is used as the bytes the file holds, so a folder
// name in another encoding than UTF-8 still names that folder.
#include "model/AppContext.h"

#include <QDateTime>
#include <QString>

namespace qm {

inline const QString kBackupSection = QStringLiteral("backup");
inline const QString kBackupFolderKey = QStringLiteral("Folder");

// The backup folder as the user reads it (a name that is not UTF-8 shown with replacement
// characters).
QString BackupFolder(const AppContext& ctx);

// The file name of a backup taken at now from a radio with modelCode (blank or unreadable
// characters become "_"; a missing code reads "radio"). sequence 1 is the first backup of
// that second; 2 and more add "_002", ...
QString BackupFileName(const QDateTime& now, const QByteArray& modelCode, int sequence = 1);

// How keeping a backup went.
struct BackupSave {
    QString path;             // the backup that holds the image; empty on failure
    bool alreadyKept = false; // the newest backup of the model held the image already
    QString error;            // on failure: the file or folder and the cause

    explicit operator bool() const { return !path.isEmpty(); }
};

// Keeps image in the backup folder (created when missing), as described above.
BackupSave SaveBackupImage(const AppContext& ctx, const RadioImage& image, const QDateTime& now);

// The backup of a completed read: ctx.image from ctx.radio. A failure is told to the user
// (with its cause) and otherwise ignored: the read itself has succeeded.
BackupSave KeepBackupOfRead(AppContext& ctx, const QDateTime& now);

// Whether path names a backup image (".img", in any case) rather than a data file.
bool IsImageFileName(const QString& path);

// Opens a backup image: a file of exactly 8192 bytes becomes ctx.image and then the document
// as a completed read makes it (TakeReadImage: the title "new.dat", no file yet), with the
// model code and band the image's identity area holds. Any other size, or a file that
// cannot be read, shows "file error." with the cause and leaves everything as it was.
bool OpenImageFile(AppContext& ctx, const QString& path);

} // namespace qm

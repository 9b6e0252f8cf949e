#pragma once
// Backup copies of the radio's memory: every completed read, and the read taken before a
// write when the user asks for one, keeps the raw 8192-byte image in the backup folder,
// named with date, time and the radio's model code: 2026-12-13_14-05-09_KT41.img.
//
// The folder is $XDG_DATA_HOME/QM_8300/backups (~/.local/share/QM_8300/backups), unless
// key Folder of section [backup] of mysetup.ini names another.
#include "model/AppContext.h"

#include <QDateTime>
#include <QString>

namespace qm {

inline const QString kBackupSection = QStringLiteral("backup");
inline const QString kBackupFolderKey = QStringLiteral("Folder");

QString BackupFolder(const AppContext& ctx);

// The file name of a backup taken at now from a radio with modelCode (blank or unreadable
// characters become "_"; a missing code reads "radio").
QString BackupFileName(const QDateTime& now, const QByteArray& modelCode);

// Writes image into the backup folder (created when missing); an existing name gets "-2",
// "-3", ... Returns the path, or an empty string with *error set.
QString SaveBackupImage(const AppContext& ctx, const RadioImage& image, const QDateTime& now,
                        QString* error);

// The backup of a completed read: ctx.image from ctx.radio. A failure is told to the user
// (with its cause) and otherwise ignored: the read itself has succeeded. Returns the path,
// empty on failure.
QString KeepBackupOfRead(AppContext& ctx, const QDateTime& now);

// Whether path names a backup image (".img", in any case) rather than a data file.
bool IsImageFileName(const QString& path);

// Opens a backup image: a file of exactly 8192 bytes becomes ctx.image and then the document
// as a completed read makes it (TakeReadImage: the title "new.dat", no file yet), with the
// model code and band the image's identity area holds. Any other size, or a file that
// cannot be read, shows "file error." with the cause and leaves everything as it was.
bool OpenImageFile(AppContext& ctx, const QString& path);

} // namespace qm

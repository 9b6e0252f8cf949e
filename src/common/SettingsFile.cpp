#include "common/SettingsFile.h"

#include "common/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

bool CanWriteSettingsFile(const QString& path) {
    const QFileInfo file(path);
    // An existing file is read before it is written (a file that cannot be read would lose
    // its other settings), and it is replaced through a new file in its folder.
    if (file.exists())
        return file.isFile() && file.isReadable() && WhyCannotSave(path).isEmpty();
    // The first folder on the way up that exists must let us create the rest.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists()) {
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return false;
        folder = QFileInfo(parent);
    }
    return folder.isDir() && folder.isWritable();
}

QString UnreadableSettingsFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    if (file.isDir())
        return QStringLiteral("%1 cannot be read (%2)").arg(path, PlainErrorText(EISDIR));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    return QStringLiteral("%1 cannot be read (%2)").arg(path, PlainErrorText(errno));
}

bool UsesInstallSettingsFile(const QString& installSettingsFile) {
    const QString mark = QFileInfo(installSettingsFile).dir().filePath(kPerUserSettingsMark);
    return !QFileInfo::exists(mark) && CanWriteSettingsFile(installSettingsFile);
}

QString PerUserSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/QM_8300");
}

QString ChooseSettingsFile(const QString& installSettingsFile, bool installWritable,
                           const QString& perUserFolder) {
    if (installWritable)
        return installSettingsFile;
    const QString copy = QDir(perUserFolder).filePath(QStringLiteral("mysetup.ini"));
    if (!QFileInfo::exists(copy) && QFileInfo::exists(installSettingsFile)) {
        QFile installed(installSettingsFile);
        if (installed.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = installed.readAll();
            QDir().mkpath(perUserFolder);
            // The copy is the user's own: readable and writable by them whatever the
            // installation's file allows.
            // Never over a copy another program made meanwhile.
            if (SaveFileSafely(copy, bytes, SaveMode::CreateNew))
                QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOwner);
        }
    }
    return copy;
}

} // namespace qm

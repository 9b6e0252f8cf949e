#include "common/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

bool CanWriteSettingsFile(const QString& path) {
    const QFileInfo file(path);
    if (file.exists())
        return file.isFile() && file.isWritable();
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
        QDir().mkpath(perUserFolder);
        if (QFile::copy(installSettingsFile, copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner |
                                            QFileDevice::ReadOwner);
    }
    return copy;
}

} // namespace qm

/*
 * Picks the folder a file dialog opens in and keeps the last chosen folder in the settings file
 * through IniFile. The current file's folder comes first, then the stored last folder, then the
 * documents folder.
 */
#include "app/FileFolders.h"

#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString DialogStartFolder(const QString& currentFile, const QString& lastFolder,
                          const QString& documentsFolder) {
    const QFileInfo current(currentFile);
    // A relative name such as "new.dat" fails isAbsolute, so the working folder is never chosen.
    if (!currentFile.isEmpty() && current.isAbsolute() && current.absoluteDir().exists())
        return current.absolutePath();
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isAbsolute() && QDir(lastFolder).exists())
        return QDir::cleanPath(lastFolder);
    return documentsFolder;
}

QString LastFolder(const QString& settingsFile) {
    return IniFile(settingsFile).readText(kFoldersSection, kLastFolderKey).value_or(QString());
}

bool StoreLastFolder(const QString& settingsFile, const QString& chosenFile) {
    if (chosenFile.isEmpty())
        return false;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    // When the folder is unchanged, the result is true and the settings file is not written.
    if (folder == LastFolder(settingsFile))
        return true;
    return IniFile(settingsFile).write(kFoldersSection, kLastFolderKey, folder);
}

QString ProposedSavePath(const QString& startFolder, const QString& fileName) {
    // Only the file name is kept: "/a/b/x.dat" with start folder "/home/u" gives "/home/u/x.dat".
    return QDir(startFolder).filePath(QFileInfo(fileName).fileName());
}

} // namespace qm

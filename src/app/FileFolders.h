#pragma once
// Where the file dialogs of the desktop program start: in the folder of the current file,
// else in the last folder a file was chosen in (kept in section [folders] of mysetup.ini, key
// LastFolder, so that it holds across runs), else in the user's documents folder. Never in
// the folder the program was started from or installed in.
#include <QString>

namespace qm {

inline const QString kFoldersSection = QStringLiteral("folders");
inline const QString kLastFolderKey = QStringLiteral("LastFolder");

// The user's documents folder (the home folder when the system names none).
QString DocumentsFolder();

// The folder a dialog starts in. currentFile counts only when it is an absolute path whose
// folder exists (a document without a file is named "new.dat", with no folder); lastFolder
// only when it exists.
QString DialogStartFolder(const QString& currentFile, const QString& lastFolder,
                          const QString& documentsFolder);

// The last folder a file was chosen in, as the settings file holds it; empty when none.
QString LastFolder(const QString& settingsFile);
// Keeps the folder of chosenFile as the last folder. A settings file that cannot be written
// only loses the convenience: false, nothing else happens.
bool StoreLastFolder(const QString& settingsFile, const QString& chosenFile);

// The path a save dialog proposes for fileName: the name in startFolder.
QString ProposedSavePath(const QString& startFolder, const QString& fileName);

} // namespace qm

#pragma once
// What the user is told about a data file that was opened or saved: the model's open and
// save return what happened, and here it becomes the program's messages, the same in the
// desktop program and the command-line tool. For a file of another version this is also where
// the version question is asked and, on Yes, the program version that handles the file is
// started.
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "model/VersionManagement.h"

#include <QString>

namespace qm {

// Nothing for an opened file. Otherwise, with the file and what is wrong with it as the
// detail: "file error." (Unreadable), "Unknown version Of DataFile!" (NotDataFile), "Fail to
// start the software. This version does not exist." (WrongLength); for OtherVersion the
// version question (Yes/No) and on Yes StartMatchingVersion, told by TellVersionStart.
// Returns whether the file was opened.
bool TellDataFileOpen(AppContext& ctx, const DataFileOpen& opened);

// Nothing for a saved file, "file error." with "path: cause" for one that was not. Returns
// whether the file was saved.
bool TellDataFileSave(AppContext& ctx, const DataFileSave& saved);

// "Fail to start the software. This version does not exist." for a start that did not
// happen (with the program tried as the detail when there was one); nothing for one that did.
void TellVersionStart(AppContext& ctx, const VersionStart& start);

// OpenDataFile and SaveDataFile, then what they tell.
bool OpenDataFileAndTell(AppContext& ctx, const QString& path);
bool SaveDataFileAndTell(AppContext& ctx, const QString& path,
                         const QList<FileToSave>& alongside = {});

} // namespace qm

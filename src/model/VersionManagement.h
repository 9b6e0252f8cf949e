#pragma once
// Meeting another program version: the question shown for an incompatible data file or radio
// firmware, and the start of the installed program version that handles it. The version
// table itself is in VersionTable.h; the desktop program's launcher is app/ProcessLauncher.h.
#include "model/AppContext.h"

#include <QString>

namespace qm {

constexpr int kVersionKindFirmware = 0;
constexpr int kVersionKindDataFile = 1;

// MsgIncompatible, CR LF, the firmware or data file label, a blank, other shown as "V6.00",
// CR LF, LabelSoftwareVersion, a blank, program shown the same way.
QString BuildVersionQuestion(const AppContext& ctx, const QString& program, const QString& other,
                             int kind);

// Path of program version folder's program: installFolder/<programVersion>/<programName>.
QString VersionProgramPath(const InstallPaths& paths, const QString& programVersion);

// Starts the program version that handles other, through ctx.launcher. True when it was
// started: ctx.exitRequested is set and the caller ends the program at once with exit code 0
// (a caller holding the serial port closes it first). False when no pair of the version
// table handles other, or the program could not be started; the user has been told and the
// program keeps running.
bool StartMatchingVersion(AppContext& ctx, const QString& other);

} // namespace qm

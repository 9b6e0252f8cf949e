#pragma once
// Meeting another program version: the question for an incompatible data file or radio
// firmware, and the start of the installed program version that handles it. The question is
// asked, and the outcome of a start told, by the layer that shows messages. The version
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

// How the start of the program version that handles another version went.
enum class VersionStartStatus {
    Started,       // it was started: ctx.exitRequested is set
    NoSuchVersion, // no pair of the version table handles the version
    NotStarted,    // a version handles it, but its program could not be started
};

struct VersionStart {
    VersionStartStatus status = VersionStartStatus::NoSuchVersion;
    QString version; // the version to be handled ("V500")
    QString path;    // the program started or tried; empty for NoSuchVersion
    QString cause;   // NotStarted: plain words for the message's detail

    bool started() const { return status == VersionStartStatus::Started; }
    explicit operator bool() const { return started(); }
};

// Starts the program version that handles other, through ctx.launcher. When it was started,
// ctx.exitRequested is set and the caller ends the program at once with exit code 0 (a
// caller holding the serial port closes it first). Otherwise the program keeps running and
// the caller tells the user that the version does not exist. Shows nothing itself.
VersionStart StartMatchingVersion(AppContext& ctx, const QString& other);

} // namespace qm

#pragma once
// The installation layout and the settings file mysetup.ini.
//
//   <installFolder>/Version.ini             version table
//   <installFolder>/language/mysetup.ini    settings, section "language":
//        IsFirstRun       true on the first start after installation; written "0" then
//        comPort          serial port number, written back at every start
//        Handshaking      0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
//        StopBit          1 or 2
//        CurrentLanguage  1 English, 2 Chinese; written back at every start
//        (other sections: [SerialPorts] common/PortDirectory.h, [backup] app/WriteSafety.h and
//        app/Backups.h, [recent] app/RecentFiles.h, [folders] app/FileFolders.h)
//   <installFolder>/<version>/              the program's own folder: programs, pictures, Init/
//
// When the installation's language folder cannot be written (an installation owned by
// another user) or holds the mark per-user-settings (every tree "cmake --install" lays out,
// the Debian package's /usr/lib/<multiarch>/qm8300 among them), a per-user copy
// ~/.config/QM_8300/mysetup.ini is used, seeded once from the installation's file. The factory tool
// and qm8300 use the same copy.
#include "common/SettingsFile.h"   // ChooseSettingsFile, CanWriteSettingsFile
#include "link/LinkSettingsFile.h" // SaveLinkSettings
#include "model/AppContext.h"
#include "model/SettingsKeys.h"

#include <QString>

namespace qm {

// Program folder = folder of the program file, installation folder = its parent; the
// settings file as described above (the per-user copy is created here when needed).
InstallPaths ResolveInstallPaths(const QString& programFilePath);

// Start-up step "load the settings": LanguageId (the system locale on the first run, the file
// afterwards), the serial settings, the document's model and band defaults. A missing file,
// section or key, or a value that is not a number, falls back to the default, and the
// missing keys are created, all in one write of the file. The command-line tool reads with
// ReadOnly: it takes the same settings but leaves the file (and with it the desktop
// program's first start) alone. Returns why the file could not be written ("path: cause"),
// empty when it was written or nothing needed writing; the settings read hold either way.
enum class SettingsWrites { StartUp, ReadOnly };
QString LoadSettings(AppContext& ctx, bool systemLocaleIsChinese,
                     SettingsWrites writes = SettingsWrites::StartUp);

// Writes CurrentLanguage; false when the file cannot be written (cause, when given, says why:
// "path: cause").
bool SaveLanguage(AppContext& ctx, QString* cause = nullptr);

// Writes comPort; false when the file cannot be written (cause as above).
bool SavePort(AppContext& ctx, QString* cause = nullptr);

// A choice that could not be stored in the settings file still holds for this run: the user
// is told so once a run, with the file and the cause ("path: cause") as the detail.
void TellSettingNotStored(AppContext& ctx, const QString& cause);

// The desktop program's start-up step "load the settings" with what it tells: when the
// installation's settings file cannot be used (unreadable, a folder, not writable) and the
// per-user copy is taken instead, a message with the file, the cause and the copy; when the
// settings cannot be written back, TellSettingNotStored.
void LoadStartupSettings(AppContext& ctx, bool systemLocaleIsChinese);

} // namespace qm

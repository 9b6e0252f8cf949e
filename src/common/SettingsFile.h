#pragma once
// Where mysetup.ini is kept. The programming program and the factory tool both use the
// installation's language/mysetup.ini while its folder can be written; otherwise (an
// installation owned by another user) a per-user copy, seeded once from the installation's
// file.
#include <QString>

namespace qm {

// The settings file to use: installSettingsFile when its folder can be written, otherwise
// perUserFolder/mysetup.ini, copied from installSettingsFile when it does not exist yet (and
// the installation's file can be read).
QString ChooseSettingsFile(const QString& installSettingsFile, bool installWritable,
                           const QString& perUserFolder);

// True when the settings file at path can be kept there: an existing file can be read and
// replaced (its folder can be written), or a missing one created.
bool CanWriteSettingsFile(const QString& path);

// "path cannot be read (cause)" when a settings file exists but cannot be read; empty
// otherwise. Such a file is never written (it would lose its other settings), so the
// programs say this once and go on with the per-user copy.
QString UnreadableSettingsFile(const QString& path);

// The name of the file that marks an installation owned by the package manager; it lies
// beside the installation's mysetup.ini.
inline const QString kPerUserSettingsMark = QStringLiteral("per-user-settings");

// True when the programs keep their settings in the installation's own file: it can be
// written and no per-user-settings mark lies beside it (a packaged installation is never
// written, not even by root).
bool UsesInstallSettingsFile(const QString& installSettingsFile);

// The folder of the per-user copy, shared by every program of the installation:
// ~/.config/QM_8300 ($XDG_CONFIG_HOME/QM_8300).
QString PerUserSettingsFolder();

} // namespace qm

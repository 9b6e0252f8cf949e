#pragma once
// Where mysetup.ini is kept. The programming program and the factory tool both use the
// installation's language/mysetup.ini while its folder can be written; otherwise (an
// installation owned by another user) a per-user copy, seeded once from the installation's
// file.
#include <QString>

namespace qm {

// The settings file to use: installSettingsFile when its folder can be written, otherwise
// perUserFolder/mysetup.ini, copied from installSettingsFile when it does not exist yet.
QString ChooseSettingsFile(const QString& installSettingsFile, bool installWritable,
                           const QString& perUserFolder);

// True when path (a file, or the folder that would hold it) can be written or created.
bool CanWriteSettingsFile(const QString& path);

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

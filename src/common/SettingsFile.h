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

} // namespace qm

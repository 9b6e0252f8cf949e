#pragma once
// The version table Version.ini of the installation folder: which firmware and data file
// versions each installed program version handles.
#include <QString>
#include <QVector>

namespace qm {

struct VersionPair {
    QString program; // first 4 characters of a Firm entry
    QString handled; // last 4 characters
};

struct VersionTable {
    QString currentVersion;
    QStringList softVersions;
    QVector<VersionPair> pairs;
};

// Reads the table from path; a missing file or count key gives an empty table.
VersionTable LoadVersionTable(const QString& path);
// True when some pair has exactly this program version and handled version.
bool IsCompatibleVersion(const VersionTable& table, const QString& program, const QString& other);
// The program version of the first pair that handles other; empty when none does.
QString ProgramForVersion(const VersionTable& table, const QString& other);
// "V600" is shown as "V6.00".
QString ShowVersion(const QString& version);

} // namespace qm

/*
 * Reads the version table from an INI file and answers lookups on it: whether a program version
 * handles another version, which program version handles one, and how a version is shown.
 * LoadVersionTable fills the table, and the lookups scan its pairs in file order.
 */
#include "model/VersionTable.h"

#include "common/IniFile.h"

namespace qm {

VersionTable LoadVersionTable(const QString& path) {
    VersionTable table;
    const IniText ini = IniFile(path).load(); // one read for every key
    auto value = [&](const QString& section, const QString& key) {
        return ini.readText(section, key).value_or(QString());
    };
    table.currentVersion = value("Version", "CurrentVersion");
    const int softCount = ini.readInt("Version", "SoftVersionCount", 0);
    const int firmCount = ini.readInt("Version", "FirmVersionCount", 0);
    // Counts above 1000 are cut off at 1000, and a missing count key reads no entries.
    for (int i = 0; i < softCount && i < 1000; ++i)
        table.softVersions << value("Soft", QStringLiteral("Version%1").arg(i));
    for (int j = 0; j < firmCount && j < 1000; ++j) {
        const QString pair = value("Firm", QStringLiteral("Firm%1").arg(j));
        // Each Firm entry holds both versions. The 8-character entry "V600V500" gives program
        // "V600" and handled "V500". A missing key gives two empty strings.
        table.pairs.append({pair.left(4), pair.right(4)});
    }
    return table;
}

bool IsCompatibleVersion(const VersionTable& table, const QString& program, const QString& other) {
    for (const auto& p : table.pairs)
        if (p.program == program && p.handled == other)
            return true;
    return false;
}

QString ProgramForVersion(const VersionTable& table, const QString& other) {
    for (const auto& p : table.pairs)
        if (p.handled == other)
            return p.program;
    return {};
}

QString ShowVersion(const QString& version) {
    return version.left(2) + '.' + version.right(2);
}

} // namespace qm

/*
 * Builds the temporary installation the tests start from. The constructor checks that the
 * temporary folder exists, creates the language folder and the version folder, and then writes a
 * version table. Any step that fails is recorded as a test failure, and construction carries on.
 */
#include "support/TestInstallation.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>

namespace qm::test {

TestInstallation::TestInstallation() {
    EXPECT_TRUE(dir.isValid()) << "no temporary folder";
    EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("language")));
    EXPECT_TRUE(QDir(dir.path()).mkpath(versionFolder()));
    // Joining the folder name to itself gives the program-then-handled form, e.g. "V600V600", so
    // the version folder handles its own version.
    writeVersionTable({versionFolder() + versionFolder()});
}

QString TestInstallation::versionFolder() {
    return QFileInfo(QStringLiteral(QM_PROGRAM_DIR)).fileName();
}

void TestInstallation::writeVersionTable(const QStringList& firmEntries) {
    const QByteArray version = versionFolder().toLatin1();
    QByteArray table =
        "[Version]\r\nCurrentVersion=" + version +
        "\r\nSoftVersionCount=1\r\nFirmVersionCount=" + QByteArray::number(firmEntries.size()) +
        "\r\n[Soft]\r\nVersion0=" + version + "\r\n[Firm]\r\n";
    // Entries are numbered from Firm0 in list order, which keeps them in step with
    // FirmVersionCount written above.
    for (qsizetype i = 0; i < firmEntries.size(); ++i)
        table += "Firm" + QByteArray::number(i) + '=' + firmEntries[i].toLatin1() + "\r\n";
    EXPECT_TRUE(WriteWholeFile(dir.filePath(QStringLiteral("Version.ini")), table));
}

} // namespace qm::test

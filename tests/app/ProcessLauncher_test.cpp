/*
 * Checks that a version's program path is the install folder, the version folder and the program
 * name joined, and that the launcher refuses that path until an executable script sits there, then
 * starts it, seen by the marker file the script writes.
 */
#include "app/ProcessLauncher.h"
#include "model/VersionManagement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ProcessLauncher, StartsAnInstalledProgramVersion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    InstallPaths paths;
    paths.installFolder = dir.path();
    paths.programName = "QM_8300";
    const QString program = VersionProgramPath(paths, "V510");
    EXPECT_EQ(program, dir.path() + "/V510/QM_8300");

    ProcessLauncher launcher;
    EXPECT_FALSE(launcher.start(program)); // not installed

    QDir().mkpath(dir.filePath("V510"));
    const QString marker = dir.filePath("started");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
    }
    // The script runs through its #! line only with the owner's execute bit set.
    QFile::setPermissions(program,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(launcher.start(program));
    // The started program runs apart from the test, so the marker is polled for up to 20 seconds
    // rather than checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 20000));
}

} // namespace
} // namespace qm

// The installation as "cmake --install" lays it out (GNUInstallDirs): the tree under
// <libdir>/qm8300, relative links in <bindir>. Each program, started through its link, finds
// the tree from its own real path, and version management finds a second version folder
// installed beside V600 and starts its program.
#include "app/ProcessLauncher.h"
#include "app/Settings.h"
#include "model/VersionManagement.h"
#include "model/VersionTable.h"
#include "support/ScriptedPrompt.h"
#include "support/StagedInstallation.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

class InstalledTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(QM_CMAKE_COMMAND),
                      {"--install", QStringLiteral(QM_BUILD_DIR), "--prefix", prefix()});
        ASSERT_TRUE(install.waitForFinished(300000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    QString prefix() const { return dir.filePath("usr"); }
    QString home() const { return dir.filePath("home"); }

    QTemporaryDir dir;
};

TEST_F(InstalledTreeTest, LinksOnThePathLeadIntoTheTreeAndItsProgramsWork) {
    QString tree;
    for (const char* name : {"qm8300", "QM_8300", "QM_8300Svc"}) {
        SCOPED_TRACE(name);
        const QString link = prefix() + "/bin/" + name;
        ASSERT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(std::filesystem::read_symlink(link.toStdString()).is_relative());
        const QFileInfo program(QFileInfo(link).canonicalFilePath());
        ASSERT_TRUE(program.isExecutable()) << program.filePath().toStdString();
        EXPECT_EQ(program.dir().dirName(), "V600");
        const QString programTree = QFileInfo(program.absolutePath()).absolutePath();
        EXPECT_TRUE(programTree.startsWith(QDir(prefix()).canonicalPath() + '/'));
        EXPECT_TRUE(programTree.endsWith("/qm8300")) << programTree.toStdString();
        tree = programTree;
    }
    EXPECT_TRUE(QFile::exists(tree + "/Version.ini"));
    EXPECT_TRUE(QFile::exists(tree + "/language/mysetup.ini"));
    EXPECT_TRUE(QFile::exists(tree + "/V600/Init/0_QM-8300_New.dat"));

    // The command-line tool through its link: the tree's templates make the new file, and the
    // settings are the user's copy, the tree is left as installed.
    const QByteArray installedSettings = ReadWholeFile(tree + "/language/mysetup.ini");
    QProcessEnvironment env;
    env.insert("XDG_CONFIG_HOME", home() + "/.config");
    const QString made = dir.filePath("new.dat");
    const ProcessResult r = RunProgram(prefix() + "/bin/qm8300", {"new", made}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(made).size(), 14531);
    EXPECT_TRUE(QFile::exists(home() + "/.config/QM_8300/mysetup.ini"));
    EXPECT_EQ(ReadWholeFile(tree + "/language/mysetup.ini"), installedSettings);
}

TEST_F(InstalledTreeTest, ASecondVersionFolderBesideV600IsFoundAndStarted) {
    const ScopedVariable config("XDG_CONFIG_HOME", (home() + "/.config").toUtf8());
    const QString program = QFileInfo(prefix() + "/bin/QM_8300").canonicalFilePath();
    const InstallPaths paths = ResolveInstallPaths(program);
    const QString tree = QFileInfo(QFileInfo(program).absolutePath()).absolutePath();
    EXPECT_EQ(paths.installFolder, tree);

    // Version V510 installed beside V600: it handles data files and firmware V500.
    ASSERT_TRUE(WriteWholeFile(paths.versionFile,
                               "[Version]\r\nCurrentVersion=V600\r\n"
                               "SoftVersionCount=2\r\nFirmVersionCount=2\r\n"
                               "[Soft]\r\nVersion0=V600\r\nVersion1=V510\r\n"
                               "[Firm]\r\nFirm0=V600V600\r\nFirm1=V510V500\r\n"));
    const QString marker = dir.filePath("V510 started");
    const QString other = tree + "/V510/QM_8300";
    ASSERT_TRUE(QDir().mkpath(tree + "/V510"));
    ASSERT_TRUE(WriteWholeFile(other, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n"));
    ASSERT_TRUE(
        QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    ScriptedPrompt prompt;
    AppContext ctx(prompt);
    ProcessLauncher launcher;
    ctx.launcher = &launcher;
    ctx.paths = paths;
    ctx.versions = LoadVersionTable(paths.versionFile);
    const VersionStart start = StartMatchingVersion(ctx, "V500");
    EXPECT_EQ(start.status, VersionStartStatus::Started) << start.cause.toStdString();
    EXPECT_EQ(start.path, other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 20000));
}

} // namespace
} // namespace qm::test

// The desktop programs' command line: --version without a display, wrong uses refused, and
// the data file named on the command line opened as File > Open opens it.
#include "app/widgets/MainWindowFixture.h"
#include "model/DataFile.h"

#include <QFile>
#include <QProcessEnvironment>

namespace qm::test {
namespace {

TEST(DesktopCommandLine, VersionNeedsNoDisplayAndWrongUsesAreRefused) {
    StagedInstallation install({"QM_8300", "QM_8300Svc"});
    ASSERT_EQ(install.error(), QString());
    QProcessEnvironment noDisplay;
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    noDisplay.insert("DISPLAY", ":987"); // no such display: a window could not open
    struct Case {
        const char* program;
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"QM_8300", {"--version"}, 0, "QM_8300 " QM_PROGRAM_VERSION "\n", ""},
        {"QM_8300Svc", {"-v"}, 0, "QM_8300Svc " QM_PROGRAM_VERSION "\n", ""},
        {"QM_8300", {"--help"}, 0, "usage: QM_8300 [FILE.dat]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const ProcessResult r = RunProgram(install.program(c.program), c.args, noDisplay);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        EXPECT_TRUE(r.out.startsWith(c.out)) << qPrintable(r.out);
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
    }
    // After the display is up, an unknown option and a second file are refused before any
    // window opens.
    QProcessEnvironment offscreen;
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    const ProcessResult two = RunProgram(install.program("QM_8300"), {"a.dat", "b.dat"}, offscreen);
    ASSERT_TRUE(two.finished);
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_TRUE(two.err.contains("one data file at most")) << qPrintable(two.err);
    const ProcessResult unknown = RunProgram(install.program("QM_8300"), {"--what"}, offscreen);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("Unknown option 'what'")) << qPrintable(unknown.err);
    const ProcessResult svc = RunProgram(install.program("QM_8300Svc"), {"a.dat"}, offscreen);
    EXPECT_EQ(svc.exitCode, 2) << qPrintable(svc.err);
}

using CommandLineFile = MainWindowFixture;

TEST_F(CommandLineFile, OpensLikeFileOpenAndRefusesLikeIt) {
    startProgram();
    const QString good = install.scratch("radio.dat");
    ctx.doc.document.MessageLine1 = decltype(ctx.doc.document.MessageLine1)::fromBytes("FROM FILE");
    ASSERT_TRUE(SaveDataFile(ctx, good));
    window->LoadNewDoc();
    ASSERT_NE(ctx.doc.document.MessageLine1.text(), QStringLiteral("FROM FILE"));

    window->openDataFile(good);
    EXPECT_EQ(ctx.doc.currentFilePath, good);
    EXPECT_EQ(ctx.doc.document.MessageLine1.text().trimmed(), QStringLiteral("FROM FILE"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:radio.dat]")));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A file that is no data file: the message File > Open gives, the document stays.
    const QString bad = install.scratch("short.dat");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("too short");
    f.close();
    window->openDataFile(bad);
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.currentFilePath, good);
    EXPECT_EQ(ctx.doc.document.MessageLine1.text().trimmed(), QStringLiteral("FROM FILE"));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
}

} // namespace
} // namespace qm::test

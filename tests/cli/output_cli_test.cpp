// Black-box tests of qm8300's standard output: a command whose output cannot be written (a
// full disk, a file size limit) fails with the cause instead of ending with exit status 0
// and an empty or cut-off output.
#include "common/IniFile.h"
#include "support/CliTest.h"
#include "support/QStringPrinter.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

class OutputCli : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        ok({"new", data});
        // A numbered device that is present, so that "ports" has a line to print whatever
        // serial ports this computer has.
        ASSERT_TRUE(WriteWholeFile(device, "not a terminal"));
        ASSERT_TRUE(IniFile(install.settingsFile()).write("SerialPorts", "COM7", device));
    }

    // Runs qm8300 with its stdout going to the file outFile, under limits.
    ProcessResult runInto(const QStringList& args, const QString& outFile,
                          const ChildLimits& limits = {}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");
        env.insert("LANG", "C");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(outFile);
        ApplyChildLimits(process, limits);
        process.start(install.program("qm8300"), args);
        ProcessResult r;
        if (!process.waitForStarted(30000))
            return r;
        process.closeWriteChannel();
        r.finished =
            process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
        r.exitCode = process.exitCode();
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    const QString data = install.scratch("radio.dat");
    const QString device = install.scratch("ttyFAKE7");
};

// Every command that prints, into /dev/full (no space left) and into a file the process may
// write only 64 bytes of (the size limit, with SIGXFSZ ignored: the write fails with EFBIG).
TEST_F(OutputCli, AnOutputThatCannotBeWrittenFailsWithTheCause) {
    const QList<QStringList> commands = {
        {"show", data}, {"show", data, "--json"}, {"export", data, "-"}, {"ports"}, {"--help"}};
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // The command's output is longer than the limit below: it would be cut off.
        const QString whole = install.scratch("whole.out");
        const ProcessResult good = runInto(args, whole);
        ASSERT_TRUE(good.finished);
        EXPECT_EQ(good.exitCode, 0) << qPrintable(good.err);
        ASSERT_GT(ReadWholeFile(whole).size(), 64);

        const ProcessResult full = runInto(args, "/dev/full");
        ASSERT_TRUE(full.finished);
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_EQ(full.err.count("qm8300: cannot write standard output: No space left on device\n"),
                  1)
            << qPrintable(full.err);

        const QString limited = install.scratch("limited.out");
        const ProcessResult cut = runInto(args, limited, ChildLimits{64, false});
        ASSERT_TRUE(cut.finished);
        EXPECT_EQ(cut.exitCode, 1);
        EXPECT_EQ(cut.err.count("qm8300: cannot write standard output: File too large\n"), 1)
            << qPrintable(cut.err);
        EXPECT_EQ(ReadWholeFile(limited), ReadWholeFile(whole).left(64));
    }
}

} // namespace
} // namespace qm::test

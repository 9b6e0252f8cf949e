// Black-box tests of qm8300 write --series: the staged programs run as processes, the
// emulator in series mode on a pseudo-terminal registered as COM2, and the test as the
// operator who takes each radio away (SIGUSR1 to the emulator: the next radio comes) once
// qm8300 has said it is done with it.
#include "common/IniFile.h"
#include "model/RadioImage.h"
#include "support/CliTest.h"
#include "support/EventLoopWait.h"
#include "support/QStringPrinter.h"
#include "support/RadioEmulatorProcess.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <signal.h>

namespace qm::test {
namespace {

constexpr int kSeriesCliWeakCell = 21; // a byte the write sends

struct SeriesRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class SeriesCli : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        backups = install.scratch("backups");
        ASSERT_TRUE(IniFile(install.settingsFile()).write("backup", "Folder", backups));
        plan = install.scratch("plan.dat");
        ASSERT_EQ(run({"new", plan}).exitCode, 0);
        log = install.scratch("series.csv");
    }

    // The emulator with the radios of serials, each memory saved as r_SERIAL.img at its end.
    void startRadios(const QStringList& serials, QStringList more = {}) {
        more << "--series" << serials.join(',') << "--swap-gap"
             << "0"
             << "--save" << install.scratch("r_{serial}.img");
        radios = StartRadio(install.settingsFile(), 2, more);
        ASSERT_EQ(radios->error(), QString());
    }

    // Runs qm8300 write --series and plays the operator (unless the emulator does, swaps):
    // each radio done (a line on stdout) and each radio refused as already written
    // ("(answered No)") is taken away. With interruptAt, Ctrl-C goes to qm8300 once its
    // output holds that text.
    SeriesRun runSeries(const QStringList& args, const QString& interruptAt = {},
                        bool swaps = true) {
        QProcess p;
        p.start(install.program(QStringLiteral("qm8300")),
                QStringList{"write", plan, "--series", "--port", "COM2", "--log", log} + args);
        EXPECT_TRUE(p.waitForStarted());
        SeriesRun r;
        int swapped = 0;
        bool interrupted = false;
        const bool ended = WaitFor(
            [&] {
                r.out += QString::fromUtf8(p.readAllStandardOutput());
                r.err += QString::fromUtf8(p.readAllStandardError());
                if (!interrupted && !interruptAt.isEmpty() &&
                    (r.out + r.err).contains(interruptAt)) {
                    interrupted = true;
                    ::kill(pid_t(p.processId()), SIGINT);
                }
                const int done = int(r.out.count('\n')) + int(r.err.count("(answered No)"));
                for (; swaps && swapped < done; ++swapped)
                    radios->signal(SIGUSR1);
                return p.state() == QProcess::NotRunning;
            },
            180000);
        EXPECT_TRUE(ended) << qPrintable(r.err);
        p.waitForFinished();
        r.out += QString::fromUtf8(p.readAllStandardOutput());
        r.err += QString::fromUtf8(p.readAllStandardError());
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    }

    // The log's lines without the header, each split at its commas (no field here has one).
    QList<QStringList> logLines() const {
        QList<QStringList> lines;
        const QStringList text =
            QString::fromUtf8(ReadWholeFile(log)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (const QString& line : text.mid(1))
            lines << line.split(',');
        return lines;
    }
    QStringList logColumn(int column) const {
        QStringList values;
        for (const QStringList& l : logLines())
            values << l.value(column);
        return values;
    }
    // What the write sends of the plan, without the identity area (which takes the radio's
    // identification).
    QByteArray sentOf(const QByteArray& image) const {
        return image.mid(16, kIdentityStart - 16) +
               image.mid(kIdentityStart + kIdentitySize, 7648 - kIdentityStart - kIdentitySize);
    }
    QByteArray planImage() {
        const QString image = install.scratch("plan.img");
        EXPECT_EQ(run({"pack", plan, image}).exitCode, 0);
        return ReadWholeFile(image);
    }

    QString backups;
    QString plan;
    QString log;
    std::unique_ptr<RadioEmulatorProcess> radios;
};

// Three radios swapped by the emulator, with backup and verify: each holds the plan, the
// radio that comes back is not written twice, the weak-cell radio is logged as failed while
// the series goes on.
TEST_F(SeriesCli, WritesThreeRadiosAndLogsThem) {
    startRadios({"S1", "S2", "S1", "S3"},
                {"--fault-radio", "S2", "--weak-cell", QString::number(kSeriesCliWeakCell)});
    const SeriesRun r = runSeries({"--count", "3", "--backup", "--verify"});
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    ASSERT_TRUE(radios->stop());

    EXPECT_EQ(r.out.count('\n'), 3) << qPrintable(r.out);
    EXPECT_TRUE(
        r.out.startsWith("1  serial number S1  KT41  28.000000 - 29.700000 MHz  V600: verified\n"))
        << qPrintable(r.out);
    EXPECT_EQ(logColumn(2), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(logColumn(6), (QStringList{"verified", "failed", "verified"}));
    EXPECT_EQ(logColumn(7)[1],
              QStringLiteral("the radio does not hold what was written (1 byte differs)"));
    EXPECT_EQ(r.err.count("This radio was already written (line 1).\nWrite it again?\n"
                          "(answered No)"),
              1)
        << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("The series has ended: 2 written, 1 failed.")) << qPrintable(r.err);
    // Each radio's backup, named on its line.
    for (const QString& backup : logColumn(8))
        EXPECT_TRUE(backup.startsWith(backups) && QFile::exists(backup)) << qPrintable(backup);

    const QByteArray sent = sentOf(planImage());
    for (const char* serial : {"S1", "S3"})
        EXPECT_EQ(sentOf(ReadWholeFile(install.scratch(QStringLiteral("r_%1.img").arg(serial)))),
                  sent)
            << serial;
    QByteArray weak = sent;
    weak[kSeriesCliWeakCell - 16] = char(weak[kSeriesCliWeakCell - 16] ^ 0x01);
    EXPECT_EQ(sentOf(ReadWholeFile(install.scratch("r_S2.img"))), weak);
}

TEST_F(SeriesCli, ExitStatusSaysHowTheSeriesWent) {
    const struct {
        const char* name;
        QStringList args;
        QString interruptAt;
        int exitCode;
        QStringList serials; // logged
    } cases[] = {
        {"every radio verified", {"--count", "2", "--verify"}, {}, 0, {"S1", "S2"}},
        {"Ctrl-C while waiting for the next radio",
         {"--verify"},
         "1  serial number S1",
         130,
         {"S1"}},
        {"Ctrl-C while a radio is written",
         {"--verify"},
         "Writing the radio with serial number S2",
         130,
         {"S1", "S2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        startRadios({"S1", "S2", "S3"});
        const SeriesRun r = runSeries(c.args, c.interruptAt);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        EXPECT_EQ(logColumn(2), c.serials) << qPrintable(r.err);
        // A radio the series began is finished whatever stopped the series.
        for (const QString& result : logColumn(6))
            EXPECT_EQ(result, QStringLiteral("verified"));
        ASSERT_TRUE(radios->stop());
    }
}

// The demo's operator: the emulator takes each radio away by itself once it was written and
// read back (a backup read alone takes nothing away).
TEST_F(SeriesCli, TheEmulatorSwapsARadioByItselfOnceItWasWritten) {
    startRadios({"S1", "S2"}, {"--swap-after", "300"});
    const SeriesRun r = runSeries({"--count", "2", "--backup", "--verify"}, {}, false);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(logColumn(2), (QStringList{"S1", "S2"}));
    EXPECT_EQ(logColumn(6), (QStringList{"verified", "verified"}));
    EXPECT_TRUE(radios->errorOutput().contains("qm8300-radio: radio S2"));
}

TEST_F(SeriesCli, WrongUseOfTheSeriesOptions) {
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"--count", "3"}, "write: --count needs --series"},
        {{"--log", "x.csv"}, "write: --log needs --series"},
        {{"--series", "--count", "0"}, "write: --count needs a number, 1 or more"},
        {{"--series", "--count", "many"}, "write: --count needs a number, 1 or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult p = run(QStringList{"write", plan, "--port", "COM2"} + c.args);
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_TRUE(p.err.contains(c.message)) << qPrintable(p.err);
    }
    EXPECT_FALSE(QFile::exists(log));
}

// The log is checked before any radio is touched: another file is not taken for one.
TEST_F(SeriesCli, RefusesAFileThatIsNotASeriesLog) {
    ASSERT_TRUE(WriteWholeFile(log, "name,frequency\r\n"));
    startRadios({"S1"});
    const ProcessResult p = run({"write", plan, "--series", "--port", "COM2", "--log", log});
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_TRUE(p.err.contains("This file is not the log of a series of radios; choose another "
                               "file."))
        << qPrintable(p.err);
    EXPECT_EQ(ReadWholeFile(log), QByteArray("name,frequency\r\n"));
}

} // namespace
} // namespace qm::test

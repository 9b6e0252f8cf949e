// The series of radios over the link engine and the emulator's radios on a fake line: an
// operator hand plugs radios in and out between the tries, every wait and try is fired by
// hand. What each radio holds afterwards, the log on disk line by line, the already-written
// rule, failures that let the series go on, and stopping.
#include "RadioSeries.h"
#include "app/Backups.h"
#include "app/SeriesWrite.h"
#include "common/IniFile.h"
#include "link/LinkFixture.h"
#include "model/ImageCodec.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm::test {
namespace {

const QDateTime kSeriesNow(QDate(2026, 12, 13), QTime(14, 5, 9));
constexpr int kWeakCell = 0x64; // in the channel memory the write sends

class SeriesWriteTest : public LinkFixture {
protected:
    SeriesWriteTest() {
        IniFile(ctx.paths.settingsFile).write(kBackupSection, kBackupFolderKey, backupFolder);
        transport.reply = [this](const QString& device, const LineSettings&,
                                 const QByteArray& frame) -> std::vector<QByteArray> {
            if (!plugged || device != radioDevice)
                return {};
            QByteArray all;
            for (const QByteArray& r : radios->current().receive(frame).replies)
                all += r;
            return {all};
        };
        engine.events.finished = [this](const LinkOutcome& outcome) {
            series.linkFinished(outcome);
        };
        series.clock = [] { return kSeriesNow; };
        series.events.statusChanged = [this](const TextMessage& s) { statuses << s; };
        series.events.lineLogged = [this](const SeriesLogLine& line) {
            logged << line;
            // The file holds every line so far the moment a radio is done.
            fileLinesAtLog << ReadSeriesLog(ReadWholeFile(logPath)).lines.size();
        };
        series.events.finished = [this](const SeriesSummary& s) { summaries << s; };
    }

    // The radios with these serial numbers come in this order; faults strike faultRadios.
    void radiosInOrder(const QList<QByteArray>& serials, const QList<QByteArray>& faultRadios = {},
                       emulator::FaultPlan faults = {}) {
        emulator::RadioMemory blank;
        blank.fill(0xFF);
        radios = std::make_unique<emulator::RadioSeries>(emulator::SeriesPlan{serials, faultRadios},
                                                         emulator::RadioIdentity{}, faults,
                                                         emulator::FactoryModeWords{}, blank);
        nextRadio = 0;
    }

    SeriesOptions options(WriteSafety steps, int count) const {
        SeriesOptions o;
        o.steps = steps;
        o.logPath = logPath;
        o.count = count;
        return o;
    }

    // The operator: once the radio just done has been seen gone, takes it away; when the
    // series waits for the next, plugs in the next radio (while there is one).
    void operatorActs() {
        if (series.phase() == SeriesPhase::WaitingForRadioToGo && plugged) {
            plugged = false;
        } else if (series.phase() == SeriesPhase::WaitingForRadio && !plugged &&
                   nextRadio < radioCount) {
            if (nextRadio++ > 0)
                radios->swap();
            plugged = true;
        }
    }

    // Runs the series: replies are delivered, waits run out when the line is quiet, and the
    // operator acts before every try. step is called each round; true stops the run there.
    void run(const std::function<bool()>& step = {}, int maxRounds = 200000) {
        for (int round = 0; series.running() && round < maxRounds; ++round) {
            if (step && step())
                return;
            if (transport.hasQueued()) {
                transport.pump(1);
            } else if (timer.isActive()) {
                timer.fire();
            } else if (tryTimer.isActive()) {
                operatorActs();
                tryTimer.fire();
            } else {
                return; // nothing can happen any more
            }
        }
    }

    // What a radio holds of the write (16 .. 7647): the document, with the identification
    // the radio gave in the identity area.
    QByteArray packedDocument() {
        const RadioImage saved = ctx.image;
        ClearImage(ctx.image);
        PackDocument(ctx);
        QByteArray packed(reinterpret_cast<const char*>(ctx.image.data()), kImageSize);
        ctx.image = saved;
        packed.replace(kIdentityStart, kIdentitySize, radios->current().identificationReply());
        return packed.mid(16, 7632);
    }
    QByteArray written(const QByteArray& serial) const {
        const auto& memory = radios->radios().at(serial)->memory();
        return QByteArray(reinterpret_cast<const char*>(memory.data()) + 16, 7632);
    }
    QStringList serialsLogged() const {
        QStringList serials;
        for (const SeriesLogLine& l : ReadSeriesLog(ReadWholeFile(logPath)).lines)
            serials << l.serialNumber;
        return serials;
    }

    QString backupFolder = dir.filePath(QStringLiteral("backups"));
    QString logPath = dir.filePath(QStringLiteral("series.csv"));
    FakeTimer tryTimer;
    SeriesWrite series{ctx, engine, tryTimer};
    std::unique_ptr<emulator::RadioSeries> radios;
    int radioCount = 0; // how many radios of the order the operator plugs in
    int nextRadio = 0;
    bool plugged = false;
    QList<TextMessage> statuses;
    QList<SeriesLogLine> logged;
    QList<qsizetype> fileLinesAtLog;
    QList<SeriesSummary> summaries;
};

// Three radios, each written and verified: each holds the document, the log on disk grows
// by one line per radio, and the count ends the series after the third.
TEST_F(SeriesWriteTest, WritesEachRadioOfTheSeriesAndLogsIt) {
    const struct {
        const char* name;
        WriteSafety steps;
        SeriesResult result;
        bool backups;
    } cases[] = {
        {"plain", {false, false}, SeriesResult::Written, false},
        {"backup and verify", {true, true}, SeriesResult::Verified, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath);
        QDir(backupFolder).removeRecursively();
        logged.clear();
        fileLinesAtLog.clear();
        summaries.clear();
        prompt.shown.clear();
        radiosInOrder({"S1", "S2", "S3", "S4"});
        radioCount = 4;
        plugged = false;

        ASSERT_TRUE(series.start(options(c.steps, 3)));
        EXPECT_EQ(statuses.last(), Message(TextId::SeriesStatusConnectNext));
        run();

        ASSERT_EQ(summaries.size(), 1);
        EXPECT_EQ(summaries[0].end, SeriesEnd::CountReached);
        EXPECT_EQ(summaries[0].written, 3);
        EXPECT_EQ(summaries[0].failed, 0);
        EXPECT_EQ(summaries[0].text().text(kEnglish), QStringLiteral("3 written, 0 failed"));
        EXPECT_EQ(serialsLogged(), (QStringList{"S1", "S2", "S3"}));
        EXPECT_EQ(fileLinesAtLog, (QList<qsizetype>{1, 2, 3}));
        const QByteArray plan = packedDocument();
        for (const QByteArray serial : {"S1", "S2", "S3"})
            EXPECT_EQ(written(serial), plan) << serial.constData();
        EXPECT_EQ(radios->radios().count("S4"), 0u) << "the fourth radio was never plugged in";
        for (const SeriesLogLine& l : logged) {
            EXPECT_EQ(l.result, c.result);
            EXPECT_EQ(l.modelCode, QStringLiteral("KT41"));
            EXPECT_EQ(l.band, kBand0Text);
            EXPECT_EQ(l.firmware, QStringLiteral("V600"));
            EXPECT_EQ(!l.backupPath.isEmpty(), c.backups);
            EXPECT_EQ(l.backupPath.isEmpty() || QFile::exists(l.backupPath), true);
        }
        // No question on the way: the start was the confirmation, the log the result.
        EXPECT_EQ(prompt.shown.size(), 0) << prompt.texts().join('\n').toStdString();
        EXPECT_FALSE(engine.busy());
        EXPECT_FALSE(tryTimer.isActive());
    }
}

// A radio that comes back is not written again unless the user says so; a radio whose line
// says failed is written again unasked.
TEST_F(SeriesWriteTest, ARadioAlreadyWrittenIsWrittenAgainOnlyWhenTheUserSaysSo) {
    const struct {
        const char* name;
        PromptAnswer answer;
        QStringList serials;
    } cases[] = {
        {"no", PromptAnswer::No, {"A", "B", "C"}},
        {"yes", PromptAnswer::Yes, {"A", "B", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath);
        prompt.shown.clear();
        summaries.clear();
        prompt.answers = {c.answer};
        transport.writes.clear();
        radiosInOrder({"A", "B", "A", "C"});
        radioCount = 4;
        plugged = false;
        ASSERT_TRUE(series.start(options({false, true}, 3)));
        prompt.whileAsking = [&](const PromptRecord&) {
            EXPECT_EQ(series.status(),
                      Message(TextId::SeriesStatusAlreadyWritten, {QStringLiteral("1")}));
        };
        run();
        prompt.whileAsking = nullptr;

        const PromptRecord* asked = prompt.find(TextId::MsgSeriesWriteAgain);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->buttons, PromptButtons::YesNo);
        EXPECT_EQ(asked->text, QStringLiteral("This radio was already written (line 1).\r\n"
                                              "Write it again?"));
        // One line per write: three writes of 477 blocks, A's second only when asked for.
        EXPECT_EQ(serialsLogged(), c.serials);
        EXPECT_EQ(transport.framesStartingWith('W'), 3 * 477);
        EXPECT_EQ(prompt.shown.size(), 1);
        ASSERT_EQ(summaries.size(), 1);
        EXPECT_EQ(summaries[0].written, 3);
    }
}

TEST_F(SeriesWriteTest, AFailedRadioIsLoggedWithItsCauseAndTheSeriesGoesOn) {
    emulator::FaultPlan weak;
    weak.weakCell = kWeakCell;
    radiosInOrder({"S1", "S2", "S3", "S2"}, {"S2"}, weak);
    radioCount = 4;
    ASSERT_TRUE(series.start(options({false, true}, 4)));
    run();

    ASSERT_EQ(logged.size(), 4);
    EXPECT_EQ(logged[1].serialNumber, QStringLiteral("S2"));
    EXPECT_EQ(logged[1].result, SeriesResult::Failed);
    // The log keeps the plain English cause; the result is told in either language whole.
    EXPECT_EQ(logged[1].cause,
              QStringLiteral("the radio does not hold what was written (1 byte differs)"));
    EXPECT_EQ(ReadSeriesLog(ReadWholeFile(logPath)).lines.value(1).cause, logged[1].cause);
    EXPECT_EQ(SeriesResultText(logged[1], kEnglish),
              QStringLiteral("failed: the radio does not hold what was written (1 byte differs)"));
    EXPECT_EQ(SeriesResultText(logged[1], kChinese),
              QStringLiteral("失败：对讲机中的数据与写入的数据不一致（1 个字节不同）"));
    EXPECT_EQ(logged[2].result, SeriesResult::Verified);
    // The failed radio back again: written again without a question, and failing again.
    EXPECT_EQ(logged[3].serialNumber, QStringLiteral("S2"));
    EXPECT_EQ(logged[3].result, SeriesResult::Failed);
    // Nothing waited for a click: the failures are in the status and the log lines.
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(statuses.contains(Message(
        TextId::SeriesStatusDisconnect,
        {QStringLiteral("2"),
         QStringLiteral("failed: the radio does not hold what was written (1 byte differs)")})));
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries[0].text().text(kEnglish), QStringLiteral("2 written, 2 failed"));
    EXPECT_EQ(summaries[0].text().text(kChinese), QStringLiteral("已写入 2 台，失败 2 台"));
}

// While no radio answers, a try goes out each time the try timer runs out: "PROGRAM", its
// resend, nothing else and no question.
TEST_F(SeriesWriteTest, WaitsForARadioWithoutAsking) {
    radiosInOrder({"S1"});
    radioCount = 0; // the operator has none
    ASSERT_TRUE(series.start(options({}, 0)));
    for (int tries = 1; tries <= 3; ++tries) {
        while (timer.fire()) {
        }
        EXPECT_EQ(programCount(), 2 * tries);
        ASSERT_TRUE(tryTimer.isActive());
        tryTimer.fire();
    }
    EXPECT_EQ(transport.writes.size(), programCount());
    EXPECT_EQ(prompt.shown.size(), 0);
    EXPECT_EQ(series.phase(), SeriesPhase::WaitingForRadio);
    EXPECT_EQ(statuses, (QList<TextMessage>{Message(TextId::SeriesStatusConnectNext)}));
}

TEST_F(SeriesWriteTest, StopEndsAfterTheRadioInProgress) {
    const struct {
        const char* name;
        bool now;
        WriteSafety steps;
        SeriesResult result;
        const char* cause; // %1: the backup's file name
        const char* chinese;
    } cases[] = {
        {"stop", false, {false, true}, SeriesResult::Verified, "", "已校验"},
        // Stopped now: the radio holds part of the plan, which its line says, with the backup
        // that puts it back when one was taken.
        {"stop now",
         true,
         {false, true},
         SeriesResult::Failed,
         "stopped by the user; the radio now holds part of the new memory: write it again",
         "失败：已被用户停止；对讲机现在保存的是部分写入的数据：请再次写入"},
        {"stop now after a backup",
         true,
         {true, false},
         SeriesResult::Failed,
         "stopped by the user; the radio now holds part of the new memory: write it again, or "
         "restore its backup %1",
         "失败：已被用户停止；对讲机现在保存的是部分写入的数据：请再次写入，或恢复其备份 %1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath);
        logged.clear();
        summaries.clear();
        prompt.shown.clear();
        transport.writes.clear();
        radiosInOrder({"S1", "S2"});
        radioCount = 2;
        plugged = false;
        ASSERT_TRUE(series.start(options(c.steps, 0)));
        // Stopped while the write's data blocks go out.
        run([&] { return transport.framesStartingWith('W') == 100; });
        ASSERT_EQ(series.phase(), SeriesPhase::Writing);
        c.now ? series.stopNow() : series.stop();
        EXPECT_EQ(series.status(), Message(TextId::SeriesStatusStopping));
        run();

        ASSERT_EQ(summaries.size(), 1);
        EXPECT_EQ(summaries[0].end, SeriesEnd::Stopped);
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged[0].result, c.result);
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
        const QString backup = QFileInfo(logged[0].backupPath).fileName();
        EXPECT_EQ(backup.isEmpty(), !c.steps.backupBefore);
        EXPECT_EQ(logged[0].cause,
                  QString::fromUtf8(c.cause).replace(QStringLiteral("%1"), backup));
        EXPECT_EQ(ReadSeriesLog(ReadWholeFile(logPath)).lines.value(0).cause, logged[0].cause);
        EXPECT_EQ(SeriesResultText(logged[0], kChinese),
                  QString::fromUtf8(c.chinese).replace(QStringLiteral("%1"), backup));
        EXPECT_EQ(serialsLogged(), QStringList{"S1"});
        EXPECT_FALSE(engine.busy());
        EXPECT_FALSE(tryTimer.isActive());
    }
}

TEST_F(SeriesWriteTest, StopWhileWaitingEndsAtOnce) {
    radiosInOrder({"S1"});
    ASSERT_TRUE(series.start(options({}, 0)));
    ASSERT_TRUE(engine.busy()); // the first try is out
    series.stop();
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries[0].end, SeriesEnd::Stopped);
    EXPECT_FALSE(engine.busy());
    EXPECT_FALSE(series.running());
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_EQ(statuses.last(),
              Message(TextId::SeriesStatusEnded, {QStringLiteral("0 written, 0 failed")}));
}

// A log that exists goes on: its numbers, and its radios count as written.
TEST_F(SeriesWriteTest, GoesOnWithAnExistingLog) {
    SeriesLogLine earlier;
    earlier.number = 7;
    earlier.time = kSeriesNow.addDays(-1);
    earlier.serialNumber = QStringLiteral("S1");
    earlier.result = SeriesResult::Written;
    ASSERT_TRUE(WriteWholeFile(logPath, SeriesLogBytes({earlier})));
    prompt.answerKind(TextId::MsgSeriesWriteAgain, PromptAnswer::No);
    radiosInOrder({"S1", "S2"});
    radioCount = 2;
    ASSERT_TRUE(series.start(options({}, 1)));
    run();

    EXPECT_NE(prompt.find(TextId::MsgSeriesWriteAgain), nullptr);
    EXPECT_EQ(serialsLogged(), (QStringList{"S1", "S2"}));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].number, 8);
    EXPECT_EQ(series.lines().first(), earlier);
    // The first status says the log is continued, with the lines it held.
    ASSERT_FALSE(statuses.isEmpty());
    const QString file = QFileInfo(logPath).fileName();
    EXPECT_EQ(statuses.first().text(kEnglish),
              QStringLiteral("The log %1 is continued after its 1 earlier line. Connect the next "
                             "radio and switch it to programming mode.")
                  .arg(file));
}

// A log that cannot be used is told before any radio is touched, and changes nothing.
TEST_F(SeriesWriteTest, RefusesALogItCannotKeep) {
    const QString notALog = dir.filePath(QStringLiteral("notes.csv"));
    const QByteArray notes = "name,frequency\r\nA1,28.5\r\n";
    ASSERT_TRUE(WriteWholeFile(notALog, notes));
    const struct {
        const char* name;
        QString path;
        TextId message;
    } cases[] = {
        {"another file", notALog, TextId::MsgSeriesLogNotALog},
        {"no such folder", dir.filePath(QStringLiteral("missing/series.csv")),
         TextId::MsgSeriesLogNotSaved},
    };
    radiosInOrder({"S1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        SeriesOptions o = options({}, 0);
        o.logPath = c.path;
        EXPECT_FALSE(series.start(o));
        ASSERT_EQ(prompt.kinds(), QList<PromptKind>{c.message});
        EXPECT_TRUE(prompt.shown[0].detail.startsWith(c.path))
            << prompt.shown[0].detail.toStdString();
        EXPECT_FALSE(series.running());
        EXPECT_TRUE(transport.writes.isEmpty());
    }
    EXPECT_EQ(ReadWholeFile(notALog), notes);
    EXPECT_TRUE(summaries.isEmpty());
}

// A line that cannot be saved ends the series after that radio: a series without its record
// is not what the user asked for.
TEST_F(SeriesWriteTest, ALogThatCannotBeSavedStopsTheSeries) {
    radiosInOrder({"S1", "S2"});
    radioCount = 2;
    ASSERT_TRUE(series.start(options({}, 0)));
    // The log's name now names a folder with a file in it: the save cannot put the file there.
    ASSERT_TRUE(QFile::remove(logPath));
    ASSERT_TRUE(QDir().mkpath(logPath));
    ASSERT_TRUE(WriteWholeFile(logPath + QStringLiteral("/keep"), "x"));
    run();

    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries[0].end, SeriesEnd::LogNotSaved);
    EXPECT_TRUE(summaries[0].cause.startsWith(logPath));
    ASSERT_EQ(logged.size(), 1);
    const PromptRecord* told = prompt.find(TextId::MsgSeriesLogNotSaved);
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->detail.contains(QStringLiteral("The series stops here")));
    EXPECT_EQ(radios->radios().count("S2"), 0u);
}

} // namespace
} // namespace qm::test

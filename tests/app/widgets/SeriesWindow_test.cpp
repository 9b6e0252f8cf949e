// Program > Write to Series of Radios... through the real window, against qm8300-radio in its
// series mode on a pseudo-terminal registered as COM3. The test is the operator: once the
// window is done with a radio (a line in its table) or has been told not to write it again,
// it takes the radio away (SIGUSR1: the emulator's next radio comes); the pauses between the
// tries for a radio are run out by hand.
#include "MainWindowFixture.h"

#include "app/Backups.h"
#include "app/SeriesWriteLog.h"
#include "app/WriteSafety.h"
#include "app/widgets/FrmSeriesWrite.h"
#include "common/IniFile.h"
#include "model/DataFile.h"
#include "model/ImageCodec.h"
#include "support/TestFiles.h"
#include "support/TimerFiring.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <signal.h>

namespace qm::test {
namespace {

constexpr int kSeriesWindowWeakCell = 21; // a byte every write sends

// The bytes a write sends of an image, without the identity area (which takes the radio's
// own identification).
QByteArray SeriesWrittenPart(const QByteArray& image) {
    return image.mid(16, kIdentityStart - 16) +
           image.mid(kIdentityStart + kIdentitySize, 7648 - kIdentityStart - kIdentitySize);
}

class SeriesWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        startProgram();
        backups = install.scratch(QStringLiteral("backups"));
        ASSERT_TRUE(
            IniFile(ctx.paths.settingsFile).write(kBackupSection, kBackupFolderKey, backups));
        log = install.scratch(QStringLiteral("series.csv"));
    }

    // The emulator with the radios of serials, each memory saved as r_SERIAL.img at its end.
    void startRadios(const QStringList& serials, QStringList more = {}) {
        more << QStringLiteral("--series") << serials.join(QLatin1Char(','))
             << QStringLiteral("--swap-gap") << QStringLiteral("0") << QStringLiteral("--save")
             << install.scratch(QStringLiteral("r_{serial}.img"));
        radio = startRadio(more);
    }

    // Opens the window from the menu: it shows without holding the menu command.
    FrmSeriesWrite* openSeriesWindow() {
        menuEntry(QStringLiteral("mnuWriteSeries"))->trigger();
        auto* found = window->findChild<FrmSeriesWrite*>();
        EXPECT_NE(found, nullptr);
        if (found) {
            EXPECT_TRUE(found->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), found);
        }
        series = found;
        return found;
    }
    template <typename T> T* control(const char* name) const {
        auto* found = series->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTableWidget* grid() const { return control<QTableWidget>("GridLog"); }
    QString status() const { return control<QLabel>("LabelStatus")->text(); }
    QString count() const { return control<QLabel>("LabelCount")->text(); }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // Start, with the log file chosen in the save dialog.
    void startSeries() {
        prompt.saveFiles << log;
        click("CommandStart");
    }
    // Plays the operator until done() holds.
    bool operate(const std::function<bool()>& done, int milliseconds = 120000) {
        return WaitFor(
            [&] {
                if (series)
                    rowsSeen = grid()->rowCount();
                const int due = rowsSeen + int(prompt.kinds().count(TextId::MsgSeriesWriteAgain));
                for (; swapped < due; ++swapped)
                    radio->signal(SIGUSR1);
                if (done())
                    return true;
                if (series)
                    FireTimer(series->findChild<QTimer*>(QStringLiteral("SeriesTimer")));
                return false;
            },
            milliseconds);
    }
    bool seriesRunning() const { return series && series->running(); }
    // Column of the table, top to bottom.
    QStringList gridColumn(int column) const {
        QStringList values;
        for (int row = 0; row < grid()->rowCount(); ++row)
            values << grid()->item(row, column)->text();
        return values;
    }
    QStringList logSerials() const {
        QStringList serials;
        for (const SeriesLogLine& line : ReadSeriesLog(ReadWholeFile(log)).lines)
            serials << line.serialNumber;
        return serials;
    }
    // What a radio of the emulator holds of the write, once the emulator has ended.
    QByteArray radioHolds(const QString& serial) const {
        return SeriesWrittenPart(
            ReadWholeFile(install.scratch(QStringLiteral("r_%1.img").arg(serial))));
    }
    QByteArray planSent() {
        const RadioImage kept = ctx.image;
        ClearImage(ctx.image);
        PackDocument(ctx);
        const QByteArray packed(reinterpret_cast<const char*>(ctx.image.data()), kImageSize);
        ctx.image = kept;
        return SeriesWrittenPart(packed);
    }

    QString backups;
    QString log;
    std::unique_ptr<RadioEmulatorProcess> radio;
    QPointer<FrmSeriesWrite> series;
    int swapped = 0;  // radios taken away
    int rowsSeen = 0; // radios done, as the table last showed
};

// Three radios with backup and verify (the Setup menu's choice, which the window takes): each
// holds the plan, the table and the log file list the three serial numbers, nothing stops the
// series to ask, and the status line announces every step to a screen reader.
TEST_F(SeriesWindowTest, ThreeRadiosWithBackupAndVerifyEachHoldThePlanAndAreLogged) {
    ASSERT_TRUE(SaveWriteSafety(ctx, {true, true}, nullptr));
    ctx.doc.document.MessageLine1 = FixedText<32>::withNul("SERIES PLAN");
    startRadios({QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")});
    ASSERT_TRUE(openSeriesWindow());
    EXPECT_TRUE(control<QCheckBox>("CheckBackup")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckVerify")->isChecked());
    EXPECT_EQ(grid()->rowCount(), 0);

    startSeries();
    // What a screen reader reads of the status line, each time the test looks.
    QStringList statusRead;
    int unreadStatus = 0;
    ASSERT_TRUE(operate([&] {
        auto* line = control<QLabel>("LabelStatus");
        if (statusRead.isEmpty() || statusRead.last() != line->accessibleName())
            statusRead << line->accessibleName();
        unreadStatus += line->accessibleName() != line->text();
        return grid()->rowCount() == 3;
    })) << status().toStdString();
    click("CommandStop");
    ASSERT_TRUE(WaitFor([&] { return !seriesRunning(); }));

    EXPECT_EQ(prompt.shown.size(), 0) << prompt.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompt.proposedSavePaths.size(), 1);
    EXPECT_TRUE(prompt.proposedSavePaths.value(0).startsWith(backups + QStringLiteral("/series_")));
    EXPECT_EQ(gridColumn(2), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(gridColumn(6), (QStringList{"verified", "verified", "verified"}));
    EXPECT_EQ(gridColumn(0), (QStringList{"1", "2", "3"}));
    for (const QString& backup : gridColumn(7))
        EXPECT_TRUE(QFileInfo(QDir(backups).filePath(backup)).isFile()) << backup.toStdString();
    EXPECT_EQ(logSerials(), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(control<QLineEdit>("TextLogFile")->text(), QDir::toNativeSeparators(log));
    EXPECT_EQ(count(), QStringLiteral("3 written, 0 failed"));
    EXPECT_EQ(status(), QStringLiteral("The series has ended: 3 written, 0 failed."));
    EXPECT_TRUE(control<QPushButton>("CommandStart")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("CommandStop")->isEnabled());

    // The status line is read by its name: the wait, each step with its progress and each
    // radio's end.
    EXPECT_EQ(unreadStatus, 0);
    EXPECT_EQ(control<QLabel>("LabelStatus")->accessibleName(), status());
    EXPECT_TRUE(statusRead.contains(
        QStringLiteral("Connect the next radio and switch it to programming mode.")));
    EXPECT_TRUE(statusRead.contains(QStringLiteral("Line 2: verified. Disconnect this radio.")));
    const std::pair<const char*, int> steps[] = {
        {"Backup read", 1}, {"Writing", 2}, {"Verifying", 3}};
    for (const auto& [step, number] : steps) {
        const QRegularExpression progress(
            QStringLiteral(
                "^Writing the radio with serial number S[123]\\.\\.\\. Step %1 of 3: %2, \\d+%$")
                .arg(number)
                .arg(QString::fromLatin1(step)));
        EXPECT_FALSE(statusRead.filter(progress).isEmpty())
            << step << '\n'
            << statusRead.join(QLatin1Char('\n')).toStdString();
    }

    const QByteArray plan = planSent();
    ASSERT_TRUE(radio->stop());
    for (const char* serial : {"S1", "S2", "S3"})
        EXPECT_EQ(radioHolds(QString::fromLatin1(serial)), plan) << serial;
}

// A radio that comes again is not written twice when the user says No, and a radio whose
// verify fails (a weak memory cell) is logged as failed while the series goes on.
TEST_F(SeriesWindowTest, RepeatedRadioIsNotWrittenAgainAndAFailedVerifyDoesNotEndTheSeries) {
    ASSERT_TRUE(SaveWriteSafety(ctx, {false, true}, nullptr));
    startRadios({"S1", "S2", "S1", "S3"},
                {"--weak-cell", QString::number(kSeriesWindowWeakCell), "--fault-radio", "S2"});
    prompt.answerKind(TextId::MsgSeriesWriteAgain, PromptAnswer::No);
    ASSERT_TRUE(openSeriesWindow());
    startSeries();
    ASSERT_TRUE(operate([&] { return grid()->rowCount() == 3; })) << status().toStdString();
    click("CommandStop");
    ASSERT_TRUE(WaitFor([&] { return !seriesRunning(); }));

    EXPECT_EQ(gridColumn(2), (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(logSerials(), (QStringList{"S1", "S2", "S3"}));
    const QStringList results = gridColumn(6);
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0], QStringLiteral("verified"));
    EXPECT_TRUE(results[1].startsWith(QStringLiteral("failed: "))) << results[1].toStdString();
    EXPECT_EQ(results[2], QStringLiteral("verified"));
    EXPECT_EQ(count(), QStringLiteral("2 written, 1 failed"));
    const PromptRecord* again = prompt.find(TextId::MsgSeriesWriteAgain);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->text.startsWith(QStringLiteral("This radio was already written (line 1)")));
    EXPECT_EQ(prompt.kinds().count(TextId::MsgSeriesWriteAgain), 1);
}

// Stop while a radio is written: that radio is finished and logged, then the series ends.
TEST_F(SeriesWindowTest, StopEndsTheSeriesAfterTheRadioInProgress) {
    startRadios({"S1", "S2"});
    ASSERT_TRUE(openSeriesWindow());
    startSeries();
    ASSERT_TRUE(operate([&] { return series->series().phase() == SeriesPhase::Writing; }));
    click("CommandStop");
    EXPECT_TRUE(seriesRunning());
    EXPECT_FALSE(control<QPushButton>("CommandStop")->isEnabled());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Stopping once this radio is done...")))
        << status().toStdString();
    ASSERT_TRUE(operate([&] { return !seriesRunning(); }));

    EXPECT_EQ(gridColumn(2), QStringList{"S1"});
    EXPECT_EQ(gridColumn(6), QStringList{"written"});
    EXPECT_EQ(count(), QStringLiteral("1 written, 0 failed"));
    EXPECT_TRUE(control<QPushButton>("CommandStart")->isEnabled());
    const QByteArray plan = planSent();
    ASSERT_TRUE(radio->stop());
    EXPECT_EQ(radioHolds(QStringLiteral("S1")), plan);
}

// Closing while a series runs asks first, whichever way the window is closed; No keeps the
// series, Yes lets the radio in progress finish and then closes the window.
TEST_F(SeriesWindowTest, ClosingWhileASeriesRunsAsksAndClosesAfterTheRadioInProgress) {
    startRadios({"S1", "S2"});
    ASSERT_TRUE(openSeriesWindow());
    startSeries();
    ASSERT_TRUE(operate([&] { return series->series().phase() == SeriesPhase::Writing; }));

    const std::pair<const char*, std::function<void()>> routes[] = {
        {"Close", [&] { click("CommandClose"); }},
        {"Esc", [&] { QTest::keyClick(series, Qt::Key_Escape); }},
        {"title bar", [&] { series->close(); }},
    };
    for (const auto& [name, closeIt] : routes) {
        SCOPED_TRACE(name);
        const auto asked = prompt.kinds().count(TextId::SeriesWinCloseQuestion);
        prompt.answers << PromptAnswer::No;
        closeIt();
        EXPECT_EQ(prompt.kinds().count(TextId::SeriesWinCloseQuestion), asked + 1);
        EXPECT_TRUE(series && series->isVisible());
        EXPECT_TRUE(seriesRunning());
    }

    prompt.answers << PromptAnswer::Yes;
    click("CommandClose");
    ASSERT_FALSE(series.isNull());
    EXPECT_TRUE(seriesRunning()); // the radio in progress is finished first
    ASSERT_TRUE(operate([&] { return series.isNull(); }));
    EXPECT_EQ(logSerials(), QStringList{"S1"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Before Start: the plan named as the document stands, the Setup menu's steps ticked, nothing
// logged; Enter starts nothing, and a cancelled log file dialog starts nothing either.
TEST_F(SeriesWindowTest, BeforeStartTheWindowNamesThePlanAndStartsOnlyOnPurpose) {
    const QString saved = saveAs(QStringLiteral("plan.dat"));
    prompt.shown.clear();
    prompt.proposedSavePaths.clear();
    const struct {
        const char* name;
        std::function<void()> prepare;
        WriteSafety steps;
        QString plan;
    } cases[] = {
        {"saved", [] {}, {false, false}, QStringLiteral("plan.dat")},
        {"modified",
         [&] { ctx.doc.document.MessageLine1 = FixedText<32>::withNul("CHANGED"); },
         {true, false},
         QStringLiteral("plan.dat (with changes not saved)")},
        {"no file",
         [&] {
             ctx.doc.hasNoFile = true;
             ctx.doc.currentFilePath = QStringLiteral("new.dat");
         },
         {false, true},
         QStringLiteral("new.dat (not saved to a file)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        ASSERT_TRUE(SaveWriteSafety(ctx, c.steps, nullptr));
        ASSERT_TRUE(openSeriesWindow());
        EXPECT_EQ(control<QLineEdit>("TextPlan")->text(), c.plan);
        EXPECT_EQ(control<QLineEdit>("TextBand")->text(), ctx.doc.bandText);
        EXPECT_EQ(control<QCheckBox>("CheckBackup")->isChecked(), c.steps.backupBefore);
        EXPECT_EQ(control<QCheckBox>("CheckVerify")->isChecked(), c.steps.verifyAfter);
        EXPECT_EQ(grid()->rowCount(), 0);
        EXPECT_EQ(grid()->columnCount(), 8);
        EXPECT_EQ(count(), QStringLiteral("0 written, 0 failed"));
        EXPECT_EQ(status(), QStringLiteral("Choose Start to begin the series."));

        QTest::keyClick(series, Qt::Key_Return);
        control<QPushButton>("CommandStart")->setFocus();
        QTest::keyClick(series, Qt::Key_Return);
        EXPECT_TRUE(prompt.proposedSavePaths.isEmpty());

        prompt.saveFiles << QString(); // the log file dialog cancelled
        click("CommandStart");
        EXPECT_EQ(prompt.proposedSavePaths.size(), 1);
        EXPECT_FALSE(series->running());
        EXPECT_TRUE(control<QLineEdit>("TextLogFile")->text().isEmpty());
        prompt.proposedSavePaths.clear();

        QTest::keyClick(series, Qt::Key_Escape); // closes at once: nothing runs
        ASSERT_TRUE(WaitFor([&] { return series.isNull(); }));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(saved, install.scratch(QStringLiteral("plan.dat")));
}

// In the Chinese window a radio that fails is told in Chinese, whole, in the table and the status
// line, and by no message box: the series goes on to the next radio by itself. The log file
// keeps the plain English cause for scripts.
TEST_F(SeriesWindowTest, AFailedRadioIsToldInTheInterfaceLanguageWithoutAMessageBox) {
    ASSERT_TRUE(SaveWriteSafety(ctx, {false, true}, nullptr));
    ctx.languageId = kChinese;
    startRadios({"S1", "S2"},
                {"--weak-cell", QString::number(kSeriesWindowWeakCell), "--fault-radio", "S1"});
    ASSERT_TRUE(openSeriesWindow());
    startSeries();
    QStringList statusRead;
    ASSERT_TRUE(operate([&] {
        if (statusRead.isEmpty() || statusRead.last() != status())
            statusRead << status();
        return grid()->rowCount() == 2;
    })) << status().toStdString();
    click("CommandStop");
    ASSERT_TRUE(WaitFor([&] { return !seriesRunning(); }));

    const QString failed = QStringLiteral("失败：对讲机中的数据与写入的数据不一致（1 个字节不同）");
    EXPECT_EQ(gridColumn(6), (QStringList{failed, QStringLiteral("已校验")}));
    EXPECT_EQ(grid()->item(0, 6)->toolTip(), failed);
    EXPECT_TRUE(statusRead.contains(QStringLiteral("第 1 行：%1。请断开此对讲机。").arg(failed)))
        << statusRead.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(), QStringLiteral("已写入 1 台，失败 1 台"));
    const QList<SeriesLogLine> lines = ReadSeriesLog(ReadWholeFile(log)).lines;
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].cause,
              QStringLiteral("the radio does not hold what was written (1 byte differs)"));
}

// The log file is chosen in a save dialog that asks nothing about replacing a file: a series
// log chosen is continued, as the status says, its earlier lines shown; any other file is
// refused with its message and nothing starts.
TEST_F(SeriesWindowTest, AnExistingLogChosenIsContinuedAndAnyOtherFileRefused) {
    SeriesLogLine earlier;
    earlier.number = 4;
    earlier.time = QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0));
    earlier.serialNumber = QStringLiteral("S0");
    earlier.result = SeriesResult::Verified;
    const struct {
        const char* name;
        QByteArray content;
        bool continued;
    } cases[] = {
        {"a series log", SeriesLogBytes({earlier}), true},
        {"not a series log", "name,frequency\r\nA1,28.5\r\n", false},
    };
    startRadios({"S1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteWholeFile(log, c.content));
        prompt.shown.clear();
        prompt.saveAsksToReplace.clear();
        ASSERT_TRUE(openSeriesWindow());
        startSeries();

        EXPECT_EQ(prompt.saveAsksToReplace, QList<bool>{false});
        EXPECT_EQ(seriesRunning(), c.continued);
        if (c.continued) {
            EXPECT_TRUE(prompt.shown.isEmpty())
                << prompt.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(status(), QStringLiteral("The log series.csv is continued after its 1 "
                                               "earlier line. Connect the next radio and switch "
                                               "it to programming mode."));
            EXPECT_EQ(gridColumn(2), QStringList{"S0"});
            EXPECT_EQ(gridColumn(0), QStringList{"4"});
            click("CommandStop");
            ASSERT_TRUE(WaitFor([&] { return !seriesRunning(); }));
            EXPECT_EQ(ReadSeriesLog(ReadWholeFile(log)).lines, QList<SeriesLogLine>{earlier});
        } else {
            EXPECT_EQ(prompt.kinds(), QList<PromptKind>{TextId::MsgSeriesLogNotALog});
            EXPECT_EQ(status(), QStringLiteral("Choose Start to begin the series."));
            EXPECT_EQ(grid()->rowCount(), 0);
            EXPECT_EQ(ReadWholeFile(log), c.content);
        }
        QTest::keyClick(series, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return series.isNull(); }));
    }
}

} // namespace
} // namespace qm::test

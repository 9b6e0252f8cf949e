// Nothing lost around the radio transfers of the desktop program, against qm8300-radio on a
// pseudo-terminal registered as COM3: the Setup menu's "Backup before Write" and "Verify
// after Write", Cancel in the progress window, and writes that end part way.
#include "MainWindowFixture.h"

#include "app/Backups.h"
#include "app/WriteSafety.h"
#include "app/widgets/RadioTransfers.h"
#include "common/IniFile.h"
#include "link/LinkEngine.h"
#include "model/ImageCodec.h"
#include "support/RadioEmulatorProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace qm::test {
namespace {

QString en(TextId id) {
    return englishText(id);
}

// The captions of a progress window: the one caption of a single step, or "step n of total"
// with the phase of each step of a job.
QStringList progressCaptionsOf(const QList<TextId>& phases) {
    if (phases.size() == 1)
        return {en(phases[0])};
    QStringList out;
    for (int i = 0; i < phases.size(); ++i)
        out << en(TextId::ProgressJobCaption).arg(i + 1).arg(phases.size()).arg(en(phases[i]));
    return out;
}

class SafeWriteTest : public MainWindowFixture {
protected:
    void SetUp() override {
        startProgram();
        // Backups of this test only.
        backupFolder = install.scratch(QStringLiteral("backups"));
        IniFile(ctx.paths.settingsFile).write(kBackupSection, kBackupFolderKey, backupFolder);
    }
    // The radio on COM3 holding memory (random bytes: every block tells where it came from).
    std::unique_ptr<RadioEmulatorProcess> startRadio(QStringList args = {}) {
        const QString image = install.scratch(QStringLiteral("radio-before.img"));
        EXPECT_TRUE(WriteWholeFile(image, memory));
        args << QStringLiteral("--image") << image << QStringLiteral("--save") << radioAfter;
        return MainWindowFixture::startRadio(args);
    }
    void setSafety(bool backupBefore, bool verifyAfter) {
        QString error;
        ASSERT_TRUE(SaveWriteSafety(ctx, {backupBefore, verifyAfter}, &error))
            << error.toStdString();
    }
    // Watches every progress window that opens from now on: its captions (the first and every
    // later one), and what to do with it (in place of what an earlier watch did).
    void watchProgressWindows(std::function<void(QWidget*)> action = {}) {
        delete progressWatch;
        auto* timer = new QTimer(window.get());
        progressWatch = timer;
        auto current = std::make_shared<QPointer<QWidget>>();
        QObject::connect(timer, &QTimer::timeout, timer, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QStringLiteral("FrmProgress") ||
                modal == current->data())
                return;
            *current = modal;
            ++progressWindows;
            progressCaptions << modal->windowTitle();
            QObject::connect(modal, &QWidget::windowTitleChanged, timer,
                             [this](const QString& title) { progressCaptions << title; });
            if (action)
                action(modal);
        });
        timer->start(5);
    }
    // Starts a write from the menu and waits until the whole command is over.
    void writeFromTheMenu() {
        menuEntry(QStringLiteral("mnuWriteToRadio"))->trigger();
        auto* timerWrite = window->findChild<QTimer*>(QStringLiteral("TimerWrite"));
        ASSERT_TRUE(WaitFor([&] {
            return !timerWrite->isActive() && linkIdle() && !QApplication::activeModalWidget();
        }));
    }
    bool linkIdle() const { return !window->transfers().engine().busy(); }
    QStringList backups() const {
        return QDir(backupFolder).entryList({QStringLiteral("*.img")}, QDir::Files);
    }
    const PromptRecord* shownText(TextId id) const {
        for (const PromptRecord& r : prompt.shown)
            if (r.text.startsWith(en(id)))
                return &r;
        return nullptr;
    }
    // The bytes the write sends: the document packed as the engine packs it, with the
    // radio's identification reply in the identity area.
    QByteArray packedDocument() {
        RadioImage saved = ctx.image;
        ClearImage(ctx.image);
        PackDocument(ctx);
        QByteArray out(reinterpret_cast<const char*>(ctx.image.data()), kImageSize);
        ctx.image = saved;
        // P, model code, band flag, model type, band flag, firmware, two zeros.
        const QByteArray identity = QByteArray("PKT41") + '\0' + char(248) + '\0' +
                                    QByteArray("V600") + QByteArray(2, '\0');
        out.replace(kIdentityStart, kIdentitySize, identity);
        return out;
    }
    // Waits in a progress window until the transfer has visibly begun.
    static bool progressStarted(QWidget* progress) {
        auto* percent = progress->findChild<QLabel*>(QStringLiteral("Label2"));
        return WaitFor([&] {
            const QString text = percent->text();
            return text != QStringLiteral("0%") && text.chopped(1).toInt() >= 5;
        });
    }

    QByteArray memory = RandomImage(8300);
    QString radioAfter = install.scratch(QStringLiteral("radio-after.img"));
    QString backupFolder;
    QStringList progressCaptions;
    int progressWindows = 0;
    QPointer<QTimer> progressWatch;
};

TEST_F(SafeWriteTest, SetupMenuEntriesFollowTheExistingOnesAndKeepTheirTicksInTheSettingsFile) {
    QStringList entries;
    for (QAction* a : window->menus().menu(QStringLiteral("mnuSet"))->actions())
        if (!a->isSeparator())
            entries << a->objectName();
    EXPECT_EQ(entries, (QStringList{"mnuComm", "mnuLanguage", "MnuInitial", "mnuBackupBeforeWrite",
                                    "mnuVerifyAfterWrite"}));
    QAction* backup = menuEntry(QStringLiteral("mnuBackupBeforeWrite"));
    QAction* verify = menuEntry(QStringLiteral("mnuVerifyAfterWrite"));
    EXPECT_EQ(backup->text(), QStringLiteral("&Backup before Write"));
    EXPECT_EQ(verify->text(), QStringLiteral("&Verify after Write"));
    ASSERT_TRUE(backup->isCheckable() && verify->isCheckable());
    EXPECT_FALSE(backup->isChecked() || verify->isChecked());

    const auto stored = [&](const QString& key) {
        return IniFile(ctx.paths.settingsFile).read(kBackupSection, key).value_or("<missing>");
    };
    verify->trigger();
    EXPECT_EQ(stored(kBackupBeforeWriteKey), QStringLiteral("0"));
    EXPECT_EQ(stored(kVerifyAfterWriteKey), QStringLiteral("1"));
    backup->trigger();
    verify->trigger();
    EXPECT_EQ(stored(kBackupBeforeWriteKey), QStringLiteral("1"));
    EXPECT_EQ(stored(kVerifyAfterWriteKey), QStringLiteral("0"));

    // The next start ticks what the file holds; opening the menu reads the file again.
    dropWindow();
    window = std::make_unique<frmMain>(ctx);
    window->MDIForm_Load();
    EXPECT_TRUE(menuEntry(QStringLiteral("mnuBackupBeforeWrite"))->isChecked());
    EXPECT_FALSE(menuEntry(QStringLiteral("mnuVerifyAfterWrite"))->isChecked());
    setSafety(false, true);
    emit window->menus().menu(QStringLiteral("mnuSet"))->aboutToShow();
    EXPECT_FALSE(menuEntry(QStringLiteral("mnuBackupBeforeWrite"))->isChecked());
    EXPECT_TRUE(menuEntry(QStringLiteral("mnuVerifyAfterWrite"))->isChecked());
}

// What a write runs with each choice: one confirmation for the whole command, the backup
// kept before anything is written, the verify read after the write. With both off the write
// is the plain one of the program without these options.
struct SafetyCase {
    const char* name;
    bool backupBefore;
    bool verifyAfter;
    QList<TextId> captions;
    QList<TextId> messages;
};

void PrintTo(const SafetyCase& c, std::ostream* out) {
    *out << c.name;
}

class SafetyChoiceTest : public SafeWriteTest, public ::testing::WithParamInterface<SafetyCase> {};

TEST_P(SafetyChoiceTest, WriteRunsTheChosenStepsAroundIt) {
    const SafetyCase& c = GetParam();
    setSafety(c.backupBefore, c.verifyAfter);
    auto radio = startRadio();
    watchProgressWindows();
    ctx.doc.document.MessageLine1 = FixedText<32>::withNul("SAFELY WRITTEN");

    writeFromTheMenu();

    // One progress window runs through the whole job.
    EXPECT_EQ(progressWindows, 1);
    EXPECT_EQ(progressCaptions, progressCaptionsOf(c.captions));
    QStringList messages;
    for (TextId id : c.messages)
        messages << en(id);
    EXPECT_EQ(prompt.texts(), messages);
    ASSERT_EQ(backups().size(), c.backupBefore ? 1 : 0);
    if (c.backupBefore) { // the radio's memory as it was, every byte a read takes
        EXPECT_EQ(ReadWholeFile(backupFolder + '/' + backups()[0]).left(kImageReadEnd),
                  memory.left(kImageReadEnd));
    }
    ASSERT_TRUE(radio->stop());
    EXPECT_EQ(
        ReadWholeFile(radioAfter).mid(kChannelSlotsStart, kImageTransferEnd - kChannelSlotsStart),
        packedDocument().mid(kChannelSlotsStart, kImageTransferEnd - kChannelSlotsStart));
    // The document and its windows stay as they were; the message line is still unsaved.
    EXPECT_EQ(ctx.doc.document.MessageLine1.text(), QStringLiteral("SAFELY WRITTEN"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:new.dat] *")));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SafetyChoiceTest,
    ::testing::Values(
        SafetyCase{"Plain",
                   false,
                   false,
                   {TextId::ProgressWriteTitle},
                   {TextId::MsgConfirmWrite, TextId::MsgWriteDone}},
        SafetyCase{"Backup",
                   true,
                   false,
                   {TextId::ProgressJobBackup, TextId::ProgressJobWrite},
                   {TextId::MsgConfirmWrite, TextId::MsgWriteDone}},
        // "Write Data Completed." only once the verify has passed.
        SafetyCase{"Verify",
                   false,
                   true,
                   {TextId::ProgressJobWrite, TextId::ProgressJobVerify},
                   {TextId::MsgConfirmWrite, TextId::MsgVerifyDone, TextId::MsgWriteDone}},
        SafetyCase{"BackupAndVerify",
                   true,
                   true,
                   {TextId::ProgressJobBackup, TextId::ProgressJobWrite, TextId::ProgressJobVerify},
                   {TextId::MsgConfirmWrite, TextId::MsgVerifyDone, TextId::MsgWriteDone}}),
    [](const ::testing::TestParamInfo<SafetyCase>& info) { return info.param.name; });

TEST_F(SafeWriteTest, VerifyAgainstAWeakCellNamesTheByteThatDiffers) {
    setSafety(false, true);
    auto radio = startRadio({QStringLiteral("--weak-cell"), QStringLiteral("21")});

    writeFromTheMenu();

    const PromptRecord* failed = shownText(TextId::MsgVerifyFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->icon, PromptIcon::Warning);
    const QStringList lines = failed->detail.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("0x0015 channel 1 of group A, transmit frequency: written 0x")))
        << lines[0].toStdString();
    EXPECT_EQ(shownText(TextId::MsgVerifyDone), nullptr);
    // The write is not called completed when the radio does not hold it.
    EXPECT_EQ(shownText(TextId::MsgWriteDone), nullptr);
}

TEST_F(SafeWriteTest, BackupThatCannotBeSavedStopsTheWriteBeforeAnythingIsWritten) {
    // The backup folder would have to be made inside a file.
    const QString blocker = install.scratch(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(WriteWholeFile(blocker, "x"));
    IniFile(ctx.paths.settingsFile).write(kBackupSection, kBackupFolderKey, blocker + "/backups");
    setSafety(true, true);
    auto radio = startRadio();
    watchProgressWindows();

    writeFromTheMenu();

    EXPECT_EQ(progressCaptions,
              progressCaptionsOf(
                  {TextId::ProgressJobBackup, TextId::ProgressJobWrite, TextId::ProgressJobVerify})
                  .mid(0, 1));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text,
              en(TextId::MsgBackupFailed) + "\r\n" + en(TextId::MsgNothingWritten));
    EXPECT_TRUE(prompt.shown[1].detail.contains(blocker));
    ASSERT_TRUE(radio->stop());
    EXPECT_EQ(ReadWholeFile(radioAfter), memory);
}

// Cancel, clicked or pressed as Esc, stops a read at once: the document stays, and the user
// is told that nothing was changed.
TEST_F(SafeWriteTest, CancelStopsAPacedReadAtOnceAndTheDocumentStays) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel clicked");
        auto radio = startRadio({QStringLiteral("--pace")});
        prompt.shown.clear();
        const RadioDocument before = ctx.doc.document;
        const QString title = window->windowTitle();
        bool stayedOpen = false;
        QString cancelCaption;
        watchProgressWindows([&](QWidget* progress) {
            ASSERT_TRUE(progressStarted(progress));
            // The title bar cannot close the window during the transfer.
            progress->close();
            QApplication::processEvents();
            stayedOpen = progress->isVisible() && !linkIdle();
            auto* cancel = progress->findChild<QPushButton*>(QStringLiteral("CommandCancel"));
            cancelCaption = cancel->text();
            if (escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
        });

        menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger();
        ASSERT_TRUE(WaitFor([&] { return linkIdle() && !QApplication::activeModalWidget(); }));

        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(cancelCaption, QStringLiteral("&Cancel"));
        EXPECT_EQ(prompt.texts(),
                  (QStringList{en(TextId::MsgConfirmRead), en(TextId::MsgReadCancelled)}));
        EXPECT_EQ(window->transfers().engine().lastOutcome().failure, LinkFailure::Stopped);
        EXPECT_TRUE(ctx.doc.document == before);
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_TRUE(backups().isEmpty());
        ASSERT_TRUE(radio->stop());
    }
}

// Cancel (here Esc) during the backup read of a write: nothing is written, no backup is kept,
// and the user is told so.
TEST_F(SafeWriteTest, CancelOfTheBackupReadWritesNothing) {
    setSafety(true, true);
    auto radio = startRadio({QStringLiteral("--pace")});
    watchProgressWindows([&](QWidget* progress) {
        ASSERT_TRUE(progressStarted(progress));
        QTest::keyClick(progress, Qt::Key_Escape);
    });

    writeFromTheMenu();

    EXPECT_EQ(progressWindows, 1);
    EXPECT_EQ(progressCaptions,
              progressCaptionsOf(
                  {TextId::ProgressJobBackup, TextId::ProgressJobWrite, TextId::ProgressJobVerify})
                  .mid(0, 1));
    EXPECT_EQ(prompt.texts(),
              (QStringList{en(TextId::MsgConfirmWrite), en(TextId::MsgBackupReadCancelled)}));
    EXPECT_TRUE(backups().isEmpty());
    ASSERT_TRUE(radio->stop());
    EXPECT_EQ(ReadWholeFile(radioAfter), memory);
}

// Cancel during a write asks first: Yes stops after the block in flight and the radio holds
// the new memory up to there, the old after it; No lets the write complete. The radio waits
// 2 ms before every reply, so that the write is still far from its end when the test, on the
// same event loop as the link, sees 5 % and clicks.
TEST_F(SafeWriteTest, CancelAsksBeforeAWriteStopsPartWay) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Yes: stop" : "No: go on");
        auto radio = startRadio({QStringLiteral("--delay"), QStringLiteral("2")});
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Ok, stop ? PromptAnswer::Yes : PromptAnswer::No};
        watchProgressWindows([&](QWidget* progress) {
            ASSERT_TRUE(progressStarted(progress));
            QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("CommandCancel")),
                              Qt::LeftButton);
        });

        writeFromTheMenu();

        const LinkOutcome outcome = window->transfers().engine().lastOutcome();
        const QByteArray packed = packedDocument();
        ASSERT_TRUE(radio->stop());
        const QByteArray after = ReadWholeFile(radioAfter);
        if (stop) {
            EXPECT_EQ(prompt.texts(),
                      (QStringList{en(TextId::MsgConfirmWrite), en(TextId::MsgConfirmStopWrite),
                                   en(TextId::MsgPartlyWritten)}));
            EXPECT_EQ(prompt.shown[1].buttons, PromptButtons::YesNo);
            EXPECT_EQ(prompt.shown[2].icon, PromptIcon::Warning);
            EXPECT_EQ(outcome.failure, LinkFailure::Stopped);
            ASSERT_GT(outcome.blocksAcknowledged, 0);
            ASSERT_LT(outcome.blocksAcknowledged, 477);
            const int end = kChannelSlotsStart + 16 * outcome.blocksAcknowledged;
            EXPECT_EQ(after.mid(kChannelSlotsStart, end - kChannelSlotsStart),
                      packed.mid(kChannelSlotsStart, end - kChannelSlotsStart));
            EXPECT_EQ(after.mid(end), memory.mid(end));
        } else {
            EXPECT_EQ(prompt.texts(),
                      (QStringList{en(TextId::MsgConfirmWrite), en(TextId::MsgConfirmStopWrite),
                                   en(TextId::MsgWriteDone)}));
            EXPECT_TRUE(outcome.success);
            EXPECT_EQ(after.mid(kChannelSlotsStart, kImageTransferEnd - kChannelSlotsStart),
                      packed.mid(kChannelSlotsStart, kImageTransferEnd - kChannelSlotsStart));
        }
    }
}

// A write that ends part way, by the cable pulled or by Cancel on "Check Connection", warns
// that the radio holds a partly written memory and names the backup taken before it.
TEST_F(SafeWriteTest, InterruptedWriteNamesTheBackupInItsWarning) {
    const struct {
        const char* fault;
        QList<PromptAnswer> answers;
        TextId interruption;
    } cases[] = {
        // Block 200 of the radio's count: the backup read takes 120, so the 80th written.
        {"--unplug-block", {PromptAnswer::Ok, PromptAnswer::Ok}, TextId::MsgConnectionLost},
        {"--drop-block", {PromptAnswer::Ok, PromptAnswer::Cancel}, TextId::MsgCheckConnection},
    };
    setSafety(true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        for (const QString& name : backups())
            QFile::remove(backupFolder + '/' + name);
        auto radio = startRadio({QString::fromLatin1(c.fault), QStringLiteral("200")});
        prompt.shown.clear();
        prompt.answers = c.answers;

        writeFromTheMenu();

        ASSERT_EQ(prompt.texts().size(), 3) << prompt.texts().join(" | ").toStdString();
        EXPECT_EQ(prompt.texts()[1], en(c.interruption));
        EXPECT_EQ(prompt.texts()[2], en(TextId::MsgPartlyWritten));
        const QStringList kept = backups();
        ASSERT_EQ(kept.size(), 1);
        const QString backup = backupFolder + '/' + kept[0];
        EXPECT_EQ(prompt.shown[2].detail, en(TextId::MsgBackupKept) + '\n' + backup);
        EXPECT_EQ(ReadWholeFile(backup).left(kImageReadEnd), memory.left(kImageReadEnd));
        EXPECT_EQ(window->transfers().engine().lastOutcome().blocksAcknowledged, 79);
        radio->stop();
    }
}

} // namespace
} // namespace qm::test

// The write sequence over the link engine and the emulator's radio on a fake line: the steps
// each choice runs, what is asked and told on the way, what the radio holds afterwards, and
// the result when a step fails.
#include "app/Backups.h"
#include "app/WriteSequence.h"
#include "common/IniFile.h"
#include "link/LinkFixture.h"
#include "model/ImageCodec.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

namespace qm::test {
namespace {

const QDateTime kNow(QDate(2026, 12, 13), QTime(14, 5, 9));

class WriteSequenceTest : public LinkFixture {
protected:
    WriteSequenceTest() {
        IniFile(ctx.paths.settingsFile).write(kBackupSection, kBackupFolderKey, backupFolder);
        fillRadioMemory(8300);
        engine.events.finished = [this](const LinkOutcome& outcome) {
            ++outcomes;
            sequence->linkFinished(outcome);
        };
    }

    // Runs the whole sequence with these steps: the line delivers, the waits run out. In a
    // series, the write is neither confirmed nor told by a message.
    WriteResult write(const WriteSafety& steps, bool inASeries = false) {
        sequence = std::make_unique<WriteSequence>(ctx, engine, steps);
        sequence->clock = [] { return kNow; };
        if (inASeries) {
            sequence->confirmWrite = false;
            sequence->tellSuccess = false;
            sequence->tellFailures = false;
        }
        sequence->events.linkStepBegun = [this](WriteStep step) {
            begun << step;
            engine.sendProgram();
        };
        sequence->events.backupKept = [this](const QString& path) { kept << path; };
        sequence->events.finished = [this](const WriteResult& result) { results << result; };
        sequence->start();
        for (int timeouts = 0; sequence->running() && timeouts < 1000;) {
            if (transport.hasQueued())
                transport.pump();
            else if (!timer.fire() || ++timeouts == 1000)
                break;
        }
        EXPECT_FALSE(sequence->running());
        EXPECT_EQ(results.size(), 1);
        return sequence->result();
    }
    // The bytes a write sends of the document (16 .. 7647), with the radio's identification
    // reply in the identity area.
    QByteArray packedDocument() {
        const RadioImage saved = ctx.image;
        ClearImage(ctx.image);
        PackDocument(ctx);
        QByteArray packed = bytesOf(ctx.image);
        ctx.image = saved;
        packed.replace(kIdentityStart, kIdentitySize, radio->identificationReply());
        return packed.mid(16, 7632);
    }
    static QByteArray bytesOf(const RadioImage& image) {
        return QByteArray(reinterpret_cast<const char*>(image.data()), kImageSize);
    }
    QByteArray radioMemory() const {
        return QByteArray(reinterpret_cast<const char*>(radio->memory().data()), kImageSize);
    }
    QString backupPath() const {
        return backupFolder + QStringLiteral("/2026-12-13_14-05-09_KT41.img");
    }

    QString backupFolder = dir.filePath(QStringLiteral("backups"));
    std::unique_ptr<WriteSequence> sequence;
    QList<WriteStep> begun;
    QStringList kept;
    QList<WriteResult> results;
    int outcomes = 0;
};

// Each choice runs its steps in order, with one confirmation for the whole command.
TEST_F(WriteSequenceTest, RunsTheChosenStepsAroundTheWrite) {
    using enum WriteStep;
    const struct {
        const char* name;
        WriteSafety steps;
        QList<WriteStep> linkSteps;
        QList<TextId> messages;
        WriteEnd end;
    } cases[] = {
        {"plain",
         {false, false},
         {Write},
         {TextId::MsgConfirmWrite, TextId::MsgWriteDone},
         WriteEnd::Written},
        {"backup",
         {true, false},
         {BackupRead, Write},
         {TextId::MsgConfirmWrite, TextId::MsgWriteDone},
         WriteEnd::Written},
        {"verify",
         {false, true},
         {Write, VerifyRead},
         {TextId::MsgConfirmWrite, TextId::MsgWriteDone, TextId::MsgVerifyDone},
         WriteEnd::Verified},
        {"backup and verify",
         {true, true},
         {BackupRead, Write, VerifyRead},
         {TextId::MsgConfirmWrite, TextId::MsgWriteDone, TextId::MsgVerifyDone},
         WriteEnd::Verified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(backupFolder).removeRecursively();
        fillRadioMemory(8300);
        const QByteArray before = radioMemory();
        prompt.shown.clear();
        transport.writes.clear();
        begun.clear();
        kept.clear();
        results.clear();
        outcomes = 0;

        const WriteResult result = write(c.steps);

        EXPECT_EQ(result.end, c.end);
        EXPECT_TRUE(result.succeeded());
        EXPECT_EQ(begun, c.linkSteps);
        EXPECT_EQ(outcomes, c.linkSteps.size());
        EXPECT_EQ(programCount(), c.linkSteps.size());
        QStringList messages;
        for (TextId id : c.messages)
            messages << en(id);
        EXPECT_EQ(prompt.texts(), messages);
        EXPECT_EQ(radioMemory().mid(16, 7632), packedDocument());
        if (c.steps.backupBefore) {
            EXPECT_EQ(result.backupPath, backupPath());
            EXPECT_EQ(kept, QStringList{backupPath()});
            // Everything a read takes of the radio's memory as it was.
            EXPECT_EQ(ReadWholeFile(backupPath()).left(7680), before.left(7680));
        } else {
            EXPECT_EQ(result.backupPath, QString());
            EXPECT_TRUE(kept.isEmpty());
            EXPECT_FALSE(QDir(backupFolder).exists());
        }
    }
}

TEST_F(WriteSequenceTest, ABackupThatCannotBeKeptStopsTheSequenceBeforeTheWrite) {
    ASSERT_TRUE(WriteWholeFile(backupFolder, "a file where the folder should be"));
    const QByteArray before = radioMemory();

    const WriteResult result = write({true, true});

    EXPECT_EQ(result.end, WriteEnd::Failed);
    EXPECT_EQ(result.failedStep, WriteStep::KeepBackup);
    EXPECT_EQ(begun, QList<WriteStep>{WriteStep::BackupRead});
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text,
              en(TextId::MsgBackupFailed) + QStringLiteral("\r\n") + en(TextId::MsgNothingWritten));
    // The cause the command line ends with is the message's detail.
    EXPECT_TRUE(result.causeShown);
    EXPECT_EQ(result.cause, prompt.shown[1].detail);
    EXPECT_TRUE(result.cause.contains(backupFolder)) << result.cause.toStdString();
    EXPECT_TRUE(result.cause.endsWith(QStringLiteral("nothing was written")));
    EXPECT_EQ(radioMemory(), before);
}

// A failed link step ends the sequence there, with the link's outcome: the steps after it
// never begin, and what has been told stays told.
TEST_F(WriteSequenceTest, AFailedLinkStepEndsTheSequence) {
    const struct {
        const char* name;
        WriteSafety steps;
        emulator::FaultPlan faults;
        QList<PromptAnswer> answers;
        WriteStep failedStep;
        LinkFailure failure;
        QList<WriteStep> linkSteps;
        QList<TextId> messages;
        bool partlyWritten;
    } cases[] = {
        {"the write declined",
         {true, true},
         {},
         {PromptAnswer::Cancel},
         WriteStep::BackupRead,
         LinkFailure::Declined,
         {},
         {TextId::MsgConfirmWrite},
         false},
        {"the radio silent during the backup read",
         {true, false},
         {.dropBlock = 30},
         {PromptAnswer::Ok, PromptAnswer::Cancel},
         WriteStep::BackupRead,
         LinkFailure::NoAnswer,
         {WriteStep::BackupRead},
         {TextId::MsgConfirmWrite, TextId::MsgCheckConnection},
         false},
        // The radio counts the backup read's 120 blocks: block 200 is the 80th written.
        {"the write cut off after the backup",
         {true, true},
         {.dropBlock = 200},
         {PromptAnswer::Ok, PromptAnswer::Cancel},
         WriteStep::Write,
         LinkFailure::NoAnswer,
         {WriteStep::BackupRead, WriteStep::Write},
         {TextId::MsgConfirmWrite, TextId::MsgCheckConnection, TextId::MsgPartlyWritten},
         true},
        {"the radio silent during the verify read",
         {false, true},
         {.dropBlock = 500},
         {PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::Cancel},
         WriteStep::VerifyRead,
         LinkFailure::NoAnswer,
         {WriteStep::Write, WriteStep::VerifyRead},
         {TextId::MsgConfirmWrite, TextId::MsgWriteDone, TextId::MsgCheckConnection,
          TextId::MsgVerifyReadFailed},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRadio({}, c.faults);
        prompt.shown.clear();
        prompt.answers = c.answers;
        begun.clear();
        results.clear();

        const WriteResult result = write(c.steps);

        EXPECT_EQ(result.end, WriteEnd::Failed);
        EXPECT_EQ(result.failedStep, c.failedStep);
        EXPECT_EQ(result.link.failure, c.failure);
        EXPECT_EQ(begun, c.linkSteps);
        QStringList messages;
        for (TextId id : c.messages)
            messages << en(id);
        EXPECT_EQ(prompt.texts(), messages);
        EXPECT_EQ(result.partlyWritten(), c.partlyWritten);
        if (c.failedStep == WriteStep::VerifyRead) { // the write itself is complete
            EXPECT_EQ(result.cause, QStringLiteral("the write completed, but the verify read "
                                                   "failed: the radio stopped answering"));
            EXPECT_EQ(prompt.shown.last().detail, QStringLiteral("the radio stopped answering"));
        }
        if (c.partlyWritten) { // the warning names the backup taken before the write
            EXPECT_EQ(prompt.shown.last().detail,
                      en(TextId::MsgBackupKept) + QLatin1Char('\n') + result.backupPath);
        }
        EXPECT_FALSE(engine.busy());
    }
}

TEST_F(WriteSequenceTest, VerifyNamesTheByteTheRadioDidNotKeep) {
    // 0x15 is the first transmit frequency byte of channel 1 of group A.
    setRadio({}, {.weakCell = 0x15});

    const WriteResult result = write({false, true});

    EXPECT_EQ(result.end, WriteEnd::Failed);
    EXPECT_EQ(result.failedStep, WriteStep::Verify);
    ASSERT_EQ(result.differences.size(), 1);
    const ImageDifference& d = result.differences[0];
    EXPECT_EQ(d.address, 0x15);
    EXPECT_EQ(d.held, d.written ^ 1);
    EXPECT_EQ(prompt.texts(), (QStringList{en(TextId::MsgConfirmWrite), en(TextId::MsgWriteDone),
                                           en(TextId::MsgVerifyFailed)}));
    EXPECT_EQ(prompt.shown.last().detail, DescribeDifference(d));
    EXPECT_TRUE(result.causeShown);
}

// A write of a series tells no failure by a message (only the link's own question when the
// radio stops answering is asked): its cause comes back in plain English and, part after part,
// in the interface's words.
TEST_F(WriteSequenceTest, InASeriesFailuresComeBackInBothLanguagesUntold) {
    const struct {
        const char* name;
        WriteSafety steps;
        emulator::FaultPlan faults;
        bool backupFolderBlocked;
        WriteStep failedStep;
        QList<TextId> asked;
        const char* english; // the start of the plain cause
        const char* chinese; // the start of the cause in Chinese
        bool partlyWritten;
    } cases[] = {
        {"the write cut off after the backup",
         {true, true},
         {.dropBlock = 200},
         false,
         WriteStep::Write,
         {TextId::MsgCheckConnection},
         "the radio stopped answering",
         "对讲机停止应答",
         true},
        {"the radio silent during the verify read",
         {false, true},
         {.dropBlock = 500},
         false,
         WriteStep::VerifyRead,
         {TextId::MsgCheckConnection},
         "the write completed, but the verify read failed: the radio stopped answering",
         "写入已完成，但校验时读回对讲机失败；对讲机停止应答",
         false},
        {"a byte the radio did not keep",
         {false, true},
         {.weakCell = 0x15},
         false,
         WriteStep::Verify,
         {},
         "the radio does not hold what was written (1 byte differs)",
         "对讲机中的数据与写入的数据不一致（1 个字节不同）",
         false},
        {"a backup that cannot be kept",
         {true, false},
         {},
         true,
         WriteStep::KeepBackup,
         {},
         "",
         "无法保存备份（",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRadio({}, c.faults);
        QFile::remove(backupFolder);
        QDir(backupFolder).removeRecursively();
        if (c.backupFolderBlocked) {
            ASSERT_TRUE(WriteWholeFile(backupFolder, "a file where the folder should be"));
        }
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Cancel};
        begun.clear();
        results.clear();

        const WriteResult result = write(c.steps, true);

        EXPECT_EQ(result.end, WriteEnd::Failed);
        EXPECT_EQ(result.failedStep, c.failedStep);
        EXPECT_EQ(prompt.kinds(), QList<PromptKind>(c.asked.begin(), c.asked.end()))
            << prompt.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(result.partlyWritten(), c.partlyWritten);
        EXPECT_TRUE(result.cause.startsWith(QString::fromUtf8(c.english)))
            << result.cause.toStdString();
        const QString chinese = WriteCauseText(result.causeParts, kChinese);
        EXPECT_TRUE(chinese.startsWith(QString::fromUtf8(c.chinese))) << chinese.toStdString();
        // Nothing of the English cause in the Chinese one but the technical detail.
        EXPECT_FALSE(chinese.contains(QStringLiteral("radio"))) << chinese.toStdString();
    }
}

} // namespace
} // namespace qm::test

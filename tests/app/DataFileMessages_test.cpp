// What the user is told about a data file that was not opened or not saved, and the question
// to start the program version that handles a file of another version: the texts, icons,
// buttons and details of each message, and what a Yes to the question starts.
#include "app/DataFileMessages.h"

#include "support/AppFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordingLauncher.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Points ctx at a RecordingLauncher, so each test can read what would be started from
// launcher.started and set the outcome of a start through launcher.result.
class DataFileMessagesTest : public AppFixture {
protected:
    // Runs before every test. The version table set here is the one the other-version cases look
    // up.
    void SetUp() override {
        ctx.launcher = &launcher;
        useVersionTable({"V600V600", "V510V500"});
    }
    // Writes into the fixture directory and returns the full path. A failed write fails the test,
    // but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }
    // A data file of the given version text, length bytes long.
    static QByteArray dataFile(const QByteArray& version, int length = DataFileLayout::kFileSize) {
        // Only Version is set. The bytes are then cut or padded with zero bytes to length, so
        // dataFile("V600", 14530) is one byte short of the 14531 that the messages name.
        RadioDocument d;
        d.Version = FixedText<4>::fromBytes(version);
        QByteArray bytes = SerializeDocument(d);
        bytes.resize(length, '\0');
        return bytes;
    }

    RecordingLauncher launcher;
};

TEST_F(DataFileMessagesTest, ARefusedFileIsToldWithItsNameAndWhatIsWrong) {
    // A folder with a data-file name, so opening it fails as a file error rather than on size or
    // content.
    QDir(dir.path()).mkdir("folder.dat");
    struct Case {
        const char* name;
        int languageId;
        QString file;     // in dir
        QByteArray bytes; // written unless the file is a folder or missing
        TextId message;
        QString detail; // after "<path>"; empty: only that it starts with "<path>: "
    };
    // The expected details show the rules: a short V600 file is MsgNoSuchVersion, while 3-byte and
    // empty files are MsgBadDataVersion. The first four bytes are quoted when printable and shown
    // in hex otherwise. "v600 and more" is 13 bytes, which is the count its detail gives.
    const Case cases[] = {
        {"one byte short", kEnglish, "short.dat", dataFile("V600", 14530), TextId::MsgNoSuchVersion,
         ": the file has 14530 bytes; a data file has exactly 14531 bytes."},
        {"one byte long", kEnglish, "long.dat", dataFile("V600", 14532), TextId::MsgNoSuchVersion,
         ": the file has 14532 bytes; a data file has exactly 14531 bytes."},
        {"text", kEnglish, "notes.dat", "v600 and more", TextId::MsgBadDataVersion,
         ": not a data file: it starts with \"v600\" where a data file starts with its version, "
         "such as V600; it has 13 bytes, a data file 14531."},
        {"bytes", kEnglish, "image.dat", QByteArray("\x1c\x00\xff\x7f", 4),
         TextId::MsgBadDataVersion,
         ": not a data file: it starts with 0x1C 0x00 0xFF 0x7F where a data file starts with "
         "its version, such as V600; it has 4 bytes, a data file 14531."},
        {"three bytes", kEnglish, "tiny.dat", "V60", TextId::MsgBadDataVersion,
         ": the file has 3 bytes; a data file has exactly 14531 bytes."},
        {"empty", kEnglish, "empty.dat", "", TextId::MsgBadDataVersion,
         ": the file has 0 bytes; a data file has exactly 14531 bytes."},
        {"Chinese, short", kChinese, "short-zh.dat", dataFile("V600", 100),
         TextId::MsgNoSuchVersion, "：文件有 100 字节，数据文件应恰好为 14531 字节。"},
        {"missing", kEnglish, "missing.dat", {}, TextId::MsgFileError, {}},
        {"a folder", kEnglish, "folder.dat", {}, TextId::MsgFileError, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so the count below sees only this case's messages.
        prompt.shown.clear();
        ctx.languageId = c.languageId;
        // The {} of missing and folder is a null QByteArray, so nothing is written. The "" of the
        // empty case is non-null, so empty.dat is written with zero bytes.
        const QString path = c.bytes.isNull() ? dir.filePath(c.file) : write(c.file, c.bytes);

        EXPECT_FALSE(OpenDataFileAndTell(ctx, path));

        // Each refused file gives exactly one message.
        ASSERT_EQ(prompt.shown.size(), 1);
        const PromptRecord& shown = prompt.shown[0];
        EXPECT_EQ(shown.kind, c.message);
        EXPECT_EQ(shown.text, text(c.message, c.languageId));
        EXPECT_EQ(shown.icon, PromptIcon::Critical);
        EXPECT_EQ(shown.buttons, PromptButtons::Ok);
        // The cause of a missing file or a folder comes from the system, not from fixed text. So
        // only the "<path>: " prefix is checked, and the size check needs at least one character
        // after it.
        if (c.detail.isEmpty()) {
            EXPECT_TRUE(shown.detail.startsWith(path + ": ")) << qPrintable(shown.detail);
            EXPECT_GT(shown.detail.size(), path.size() + 2)
                << qPrintable(shown.detail); // the cause
        } else {
            EXPECT_EQ(shown.detail, path + c.detail);
        }
    }
    // No refused file, whatever its kind, leads to a start.
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(DataFileMessagesTest, AnOpenedFileIsNotTold) {
    EXPECT_TRUE(OpenDataFileAndTell(ctx, write("good.dat", dataFile("V600"))));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A file of another version: the question, and on Yes the start of the version that handles
// it, or the message that there is none.
TEST_F(DataFileMessagesTest, AFileOfAnotherVersionAsksWhetherToStartItsVersion) {
    // The lines are separated by \r\n, and the versions come from the V500 file and the fixture's
    // table.
    const QString v500Question = "incompatible version. It may cause unknown error.To start the "
                                 "corresponding software version, or not?\r\nDataFile version is "
                                 "V5.00\r\nprogramming software is V6.00";
    // The path that a Yes to a V500 file is expected to start, inside the fixture directory.
    const QString v510 = dir.path() + "/V510/QM_8300";
    struct Case {
        const char* name;
        QByteArray version;
        PromptAnswer answer;
        bool launcherStarts;
        QStringList started;
        QList<PromptKind> kinds;
        QString detail; // of the second message
    };
    // No only asks. Yes starts v510. V700 finds no program, so it adds MsgNoSuchVersion with an
    // empty detail and starts nothing. A launcher that returns false still records the attempt and
    // adds a "cannot start" detail.
    const Case cases[] = {
        {"No", "V500", PromptAnswer::No, true, {}, {TextId::MsgIncompatible}, {}},
        {"Yes", "V500", PromptAnswer::Yes, true, {v510}, {TextId::MsgIncompatible}, {}},
        {"Yes, nobody handles it",
         "V700",
         PromptAnswer::Yes,
         true,
         {},
         {TextId::MsgIncompatible, TextId::MsgNoSuchVersion},
         {}},
        {"Yes, the program does not start",
         "V500",
         PromptAnswer::Yes,
         false,
         {v510},
         {TextId::MsgIncompatible, TextId::MsgNoSuchVersion},
         "cannot start " + v510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ScriptedPrompt drops the previous case's answers and records.
        prompt = ScriptedPrompt{};
        prompt.answerKind(TextId::MsgIncompatible, c.answer);
        launcher.started.clear();
        launcher.result = c.launcherStarts;
        // Reset so that each case checks its own exit request.
        ctx.exitRequested = false;

        // The open returns false even on Yes, because the file is not opened in this program.
        EXPECT_FALSE(OpenDataFileAndTell(ctx, write("other.dat", dataFile(c.version))));

        EXPECT_EQ(prompt.kinds(), c.kinds);
        // The question is always the first message shown.
        const PromptRecord& question = prompt.shown[0];
        EXPECT_EQ(question.icon, PromptIcon::Question);
        EXPECT_EQ(question.buttons, PromptButtons::YesNo);
        if (c.version == "V500")
            EXPECT_EQ(question.text, v500Question);
        else
            EXPECT_TRUE(question.text.contains("DataFile version is V7.00"))
                << qPrintable(question.text);
        // Checked only in the cases that show a second message.
        if (const PromptRecord* noSuchVersion = prompt.find(TextId::MsgNoSuchVersion)) {
            EXPECT_EQ(noSuchVersion->text,
                      "Fail to start the software. This version does not exist.");
            EXPECT_EQ(noSuchVersion->icon, PromptIcon::Critical);
            EXPECT_EQ(noSuchVersion->buttons, PromptButtons::Ok);
            EXPECT_EQ(noSuchVersion->detail, c.detail);
        }
        EXPECT_EQ(launcher.started, c.started);
        // Exit is requested only on Yes, with a program found, and with the launcher reporting
        // success. The case "does not start" records v510 but returns false, so it gives no exit.
        EXPECT_EQ(ctx.exitRequested,
                  c.answer == PromptAnswer::Yes && !c.started.isEmpty() && c.launcherStarts);
    }
}

TEST_F(DataFileMessagesTest, AFailedSaveIsAFileErrorWithTheCause) {
    QDir(dir.path()).mkdir("afolder");
    // One path sits under a missing folder and one is a folder. Neither can be written as a file.
    for (const QString& path : {dir.filePath("missing/x.dat"), dir.filePath("afolder")}) {
        SCOPED_TRACE(path.toStdString());
        prompt.shown.clear();
        const DataFileSave saved = SaveDataFile(ctx, path);
        EXPECT_FALSE(TellDataFileSave(ctx, saved));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].kind, TextId::MsgFileError);
        EXPECT_EQ(prompt.shown[0].text, "file error.");
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
        // The detail repeats the cause returned by SaveDataFile after the path and ": ".
        EXPECT_EQ(prompt.shown[0].detail, path + ": " + saved.cause);
    }
    prompt.shown.clear();
    // A successful save shows nothing and returns true.
    EXPECT_TRUE(SaveDataFileAndTell(ctx, dir.filePath("good.dat")));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

} // namespace
} // namespace qm::test

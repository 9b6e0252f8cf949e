// The safe save on a real disk: the bytes land whole or the old file stays as it was, with no
// temporary file left behind. Faults a test cannot make on its own (a full disk, permissions
// that bind) are made in a child process (support/ChildLimits.h).
#include "common/SafeSave.h"
#include "support/ChildLimits.h"
#include "support/QStringPrinter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qm {
namespace {

using test::ChildLimits;
using test::ReadWholeFile;
using test::RunInChild;
using test::WriteWholeFile;

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // An unprivileged child must be able to reach the folders of the cases.
        ASSERT_TRUE(test::OpenFolderToEveryone(dir.path()));
    }
    QTemporaryDir dir;
    const QByteArray newBytes = test::RandomImage(7) + test::RandomImage(8); // 16 KiB
};

TEST_F(SafeSaveTest, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    const QString path = dir.filePath("radio.dat");
    ASSERT_TRUE(SaveFileSafely(path, "first"));
    EXPECT_EQ(ReadWholeFile(path), "first");

    setMode(path, 0640);
    const SaveResult saved = SaveFileSafely(path, newBytes);
    EXPECT_TRUE(saved.ok) << saved.cause.toStdString();
    EXPECT_EQ(saved.cause, QString());
    EXPECT_EQ(ReadWholeFile(path), newBytes);
    EXPECT_EQ(modeOf(path), mode_t(0640));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"radio.dat"});
}

TEST_F(SafeSaveTest, ASymbolicLinkStaysAndItsFileGetsTheBytes) {
    const QString file = dir.filePath("real.dat");
    const QString link = dir.filePath("link.dat");
    ASSERT_TRUE(WriteWholeFile(file, "old"));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(SaveFileSafely(link, newBytes));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWholeFile(file), newBytes);
}

// Every fault leaves the old file byte for byte and no other file in its folder, and says
// why in plain words. WhyCannotSave finds each fault that shows before writing.
TEST_F(SafeSaveTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const QByteArray oldBytes = test::RandomImage(3).left(14531 - 8192) + test::RandomImage(4);
    struct Case {
        const char* name;
        QString folder; // the folder that holds the target
        QString target;
        ChildLimits limits;
        QString cause;
        bool foundBefore; // WhyCannotSave sees it
    };
    const QString readOnlyFolder = dir.filePath("read-only-folder");
    const QString open = dir.filePath("open");
    const Case cases[] = {
        {"target is a folder", dir.path(), dir.filePath("a-folder"), {}, "is a folder", true},
        {"folder missing",
         dir.path(),
         dir.filePath("missing/radio.dat"),
         {},
         "the folder " + dir.filePath("missing") + " does not exist",
         true},
        {"read-only folder",
         readOnlyFolder,
         readOnlyFolder + "/radio.dat",
         {-1, true},
         "permission denied (the folder " + readOnlyFolder + " cannot be written)",
         true},
        {"read-only file",
         open,
         open + "/read-only.dat",
         {-1, true},
         "permission denied (the file is read-only)",
         true},
        {"full disk",
         open,
         open + "/radio.dat",
         {4096, false},
         "file too large (the size limit for files was reached)",
         false},
    };
    ASSERT_TRUE(QDir(dir.path()).mkpath("a-folder"));
    ASSERT_TRUE(WriteWholeFile(readOnlyFolder + "/radio.dat", oldBytes));
    setMode(readOnlyFolder + "/radio.dat", 0666); // the file could be written, its folder not
    setMode(readOnlyFolder, 0555);
    ASSERT_TRUE(WriteWholeFile(open + "/read-only.dat", oldBytes));
    setMode(open + "/read-only.dat", 0444);
    ASSERT_TRUE(WriteWholeFile(open + "/radio.dat", oldBytes));
    setMode(open, 0777);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = folderEntries(c.folder);
        const QByteArray oldContent = ReadWholeFile(c.target);
        const QByteArray outcome = RunInChild(c.limits, [&] {
            const SaveResult saved = SaveFileSafely(c.target, newBytes);
            return (saved.ok ? QByteArray("saved") : saved.cause.toUtf8()) + '\n' +
                   WhyCannotSave(c.target).toUtf8();
        });
        const QList<QByteArray> lines = outcome.split('\n');
        ASSERT_EQ(lines.size(), 2) << outcome.toStdString();
        EXPECT_EQ(QString::fromUtf8(lines[0]), c.cause);
        EXPECT_EQ(QString::fromUtf8(lines[1]), c.foundBefore ? c.cause : QString());
        EXPECT_EQ(ReadWholeFile(c.target), oldContent);
        EXPECT_EQ(folderEntries(c.folder), before);
    }
    EXPECT_EQ(ReadWholeFile(open + "/radio.dat"), oldBytes); // the full disk's target
    setMode(readOnlyFolder, 0755);                           // so that the temporary folder can go
}

// A new file never takes the place of anything that has its name, not even a symbolic link
// to nowhere; the name left free gets the bytes.
TEST_F(SafeSaveTest, CreateNewNeverReplacesAnExistingName) {
    const QString file = dir.filePath("taken.img");
    const QString dangling = dir.filePath("dangling.img");
    ASSERT_TRUE(WriteWholeFile(file, "old"));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dangling));
    for (const QString& path : {file, dangling}) {
        SCOPED_TRACE(path.toStdString());
        const SaveResult saved = SaveFileSafely(path, newBytes, SaveMode::CreateNew);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.nameTaken);
    }
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));

    const QString free = dir.filePath("free.img");
    const SaveResult saved = SaveFileSafely(free, newBytes, SaveMode::CreateNew);
    EXPECT_TRUE(saved.ok) << saved.cause.toStdString();
    EXPECT_EQ(ReadWholeFile(free), newBytes);
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"dangling.img", "free.img", "taken.img"}));
}

// Files saved together: when one cannot be written, none is replaced, and the result names it.
TEST_F(SafeSaveTest, FilesSavedTogetherAreAllReplacedOrNone) {
    const QString first = dir.filePath("pair.dat");
    const QString second = dir.filePath("pair.img");
    ASSERT_TRUE(WriteWholeFile(first, "old data"));
    ASSERT_TRUE(WriteWholeFile(second, "old image"));
    const QString missing = dir.filePath("missing/pair.img");

    const SaveResult failed = SaveFilesSafely({{first, "new data"}, {missing, "new image"}});
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.path, missing);
    EXPECT_EQ(failed.cause, "the folder " + dir.filePath("missing") + " does not exist");
    EXPECT_EQ(ReadWholeFile(first), "old data");
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"pair.dat", "pair.img"}));

    const SaveResult saved = SaveFilesSafely({{first, "new data"}, {second, "new image"}});
    EXPECT_TRUE(saved.ok) << saved.cause.toStdString();
    EXPECT_EQ(ReadWholeFile(first), "new data");
    EXPECT_EQ(ReadWholeFile(second), "new image");
    EXPECT_EQ(folderEntries(dir.path()), (QStringList{"pair.dat", "pair.img"}));
}

TEST(PlainErrorText, SaysCommonCausesInPlainWords) {
    EXPECT_EQ(PlainErrorText(ENOSPC), "no space left on device");
    EXPECT_EQ(PlainErrorText(EACCES), "permission denied");
    EXPECT_EQ(PlainErrorText(EISDIR), "is a folder");
    EXPECT_EQ(PlainErrorText(EROFS), "read-only file system");
}

} // namespace
} // namespace qm

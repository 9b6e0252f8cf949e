// Backups of the radio's memory on a real disk: names in time order, one file per read even
// when several processes keep backups in the same second, no second copy of an unchanged
// radio, and the folder setting as the settings file means it.
#include "app/Backups.h"
#include "app/LinkCompletion.h"
#include "common/IniFile.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace qm {
namespace {

RadioImage imageOf(const QByteArray& bytes) {
    RadioImage image{};
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.constData()), image.size(), image.begin());
    return image;
}

// The names in a folder, as the bytes they are.
QList<QByteArray> rawEntries(const QByteArray& folder) {
    QList<QByteArray> names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            if (QByteArray(e->d_name) != "." && QByteArray(e->d_name) != "..")
                names << QByteArray(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BackupsTest : public ::testing::Test {
protected:
    BackupsTest() {
        ctx.paths.settingsFile = dir.filePath(QStringLiteral("conf/mysetup.ini"));
        ctx.radio.modelCode = "KT41";
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(IniFile(ctx.paths.settingsFile).write("backup", "Folder", folder()));
    }
    QString folder() const { return dir.filePath(QStringLiteral("backups")); }
    QStringList names() const {
        return QDir(folder()).entryList({"*"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir dir;
    test::ScriptedPrompt prompt;
    AppContext ctx{prompt};
    const QDateTime now{QDate(2026, 12, 13), QTime(14, 5, 9)};
};

// Backups of one second sort in the order they were kept; an image the newest backup of its
// model holds is not kept again, an image of another model is.
TEST_F(BackupsTest, NamesSortInTimeOrderAndAnUnchangedImageIsNotKeptAgain) {
    const RadioImage a = imageOf(test::RandomImage(1));
    const RadioImage b = imageOf(test::RandomImage(2));
    const struct {
        const RadioImage& image;
        QByteArray model;
        QString name; // of the backup that holds it
        bool alreadyKept;
    } steps[] = {
        {a, "KT41", "2026-12-13_14-05-09_KT41.img", false},
        {a, "KT41", "2026-12-13_14-05-09_KT41.img", true},
        {b, "KT41", "2026-12-13_14-05-09_KT41_002.img", false},
        {a, "KT41", "2026-12-13_14-05-09_KT41_003.img", false}, // the newest holds b
        {a, "7145", "2026-12-13_14-05-09_7145.img", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name.toStdString());
        ctx.radio.modelCode = step.model;
        const BackupSave saved = SaveBackupImage(ctx, step.image, now);
        EXPECT_EQ(saved.error, QString());
        EXPECT_EQ(saved.path, folder() + '/' + step.name);
        EXPECT_EQ(saved.alreadyKept, step.alreadyKept);
        EXPECT_EQ(test::ReadWholeFile(saved.path),
                  QByteArray(reinterpret_cast<const char*>(step.image.data()), kImageSize));
    }
    EXPECT_EQ(names(), (QStringList{"2026-12-13_14-05-09_7145.img", "2026-12-13_14-05-09_KT41.img",
                                    "2026-12-13_14-05-09_KT41_002.img",
                                    "2026-12-13_14-05-09_KT41_003.img"}));
}

// Processes keeping backups at once, all in the same second: every backup is its own file,
// under the name its process was told, holding what that process saved.
TEST_F(BackupsTest, ProcessesSavingAtOnceEachKeepEveryBackup) {
    constexpr int kProcesses = 4;
    constexpr int kRounds = 50;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[kProcesses];
    for (int p = 0; p < kProcesses; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            ::close(go[1]);
            char c;
            // All start when the parent closes the pipe: the read returns 0 then.
            if (::read(go[0], &c, 1) < 0)
                ::_exit(2);
            QByteArray told;
            for (int r = 0; r < kRounds; ++r) {
                const BackupSave saved =
                    SaveBackupImage(ctx, imageOf(test::RandomImage(unsigned(100 * p + r))), now);
                told += QFile::encodeName(saved.path) + '\n';
            }
            const QByteArray list =
                QFile::encodeName(dir.filePath(QStringLiteral("told-%1").arg(p)));
            const int fd = ::open(list.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const bool written = fd >= 0 && ::write(fd, told.constData(), size_t(told.size())) ==
                                                ssize_t(told.size());
            ::_exit(written ? 0 : 1);
        }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QStringList all;
    for (int p = 0; p < kProcesses; ++p) {
        const QList<QByteArray> told =
            test::ReadWholeFile(dir.filePath(QStringLiteral("told-%1").arg(p))).split('\n');
        ASSERT_EQ(told.size(), kRounds + 1); // and the empty rest after the last line
        for (int r = 0; r < kRounds; ++r) {
            const QString path = QFile::decodeName(told[r]);
            ASSERT_FALSE(path.isEmpty()) << "process " << p << " round " << r;
            EXPECT_EQ(test::ReadWholeFile(path), test::RandomImage(unsigned(100 * p + r)))
                << path.toStdString();
            all << path;
        }
    }
    all.removeDuplicates();
    EXPECT_EQ(all.size(), kProcesses * kRounds);
    EXPECT_EQ(names().size(), kProcesses * kRounds); // no temporary file left
}

// A relative folder lies beside the settings file; a folder named in another encoding than
// UTF-8 (GBK here) is that folder, not one with a name of replacement characters.
TEST_F(BackupsTest, TheFolderSettingNamesTheFolderTheFileMeans) {
    const RadioImage image = imageOf(test::RandomImage(3));
    ASSERT_TRUE(IniFile(ctx.paths.settingsFile).write("backup", "Folder", "relative"));
    const BackupSave relative = SaveBackupImage(ctx, image, now);
    EXPECT_EQ(relative.path, dir.filePath("conf/relative/2026-12-13_14-05-09_KT41.img"));
    EXPECT_TRUE(QFile::exists(relative.path));

    const QByteArray gbk = QFile::encodeName(dir.path()) + "/\xb1\xb8\xb7\xdd"; // "backup"
    ASSERT_EQ(::mkdir(gbk.constData(), 0755), 0);
    ASSERT_TRUE(test::WriteWholeFile(ctx.paths.settingsFile, "[backup]\r\nFolder=" + gbk + "\r\n"));
    const BackupSave other = SaveBackupImage(ctx, image, now);
    EXPECT_EQ(other.error, QString());
    EXPECT_EQ(rawEntries(gbk), QList<QByteArray>{"2026-12-13_14-05-09_KT41.img"});
    QList<QByteArray> top{"\xb1\xb8\xb7\xdd", "conf"}; // no third folder of another name
    std::sort(top.begin(), top.end());
    EXPECT_EQ(rawEntries(QFile::encodeName(dir.path())), top);
    EXPECT_TRUE(other.path.endsWith("/2026-12-13_14-05-09_KT41.img")) << other.path.toStdString();
}

// The desktop program's "Read Data Completed." names the backup that holds an unchanged radio.
TEST_F(BackupsTest, ACompletedReadOfAnUnchangedRadioNamesItsBackup) {
    ctx.image = imageOf(test::RandomImage(4));
    const BackupSave first = SaveBackupImage(ctx, ctx.image, now.addSecs(-60));
    ASSERT_TRUE(first);
    LinkOutcome read;
    read.operation = LinkOperation::ReadImage;
    read.success = true;
    const QString held = CompleteLinkOperation(ctx, read, {}, now);
    EXPECT_EQ(held, first.path);
    const test::PromptRecord* done = prompt.find(TextId::MsgReadDone);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->detail, "The radio's memory is the same as in the backup " + first.path +
                                ", so no new copy was kept.");
    EXPECT_EQ(names().size(), 1);
}

} // namespace
} // namespace qm

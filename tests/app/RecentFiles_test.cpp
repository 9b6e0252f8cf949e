// The list of recent files: its rules (one entry per file however it is named, most recent
// first, eight at most) and its section [recent] in a real settings file.
#include "app/RecentFiles.h"
#include "common/IniFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace qm {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

// A list of n files a1.dat .. an.dat in folder, most recent first.
QStringList Files(const QString& folder, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << folder + QStringLiteral("/a%1.dat").arg(i);
    return out;
}

struct TopCase {
    const char* name;
    int listed;       // files a1..aN listed before
    const char* path; // relative to the folder, as the user named it
    // The list after, by file name.
    std::vector<const char*> after;
};
// The case by its name, so a failure names it (not the bytes of the struct).
void PrintTo(const TopCase& c, std::ostream* os) {
    *os << c.name;
}

class RecentFilesTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(RecentFilesTop, PathGoesOnTopOnceAndTheListKeepsEight) {
    const TopCase& c = GetParam();
    const QString folder = QStringLiteral("/data/radios");
    const QStringList after =
        WithRecentFileOnTop(Files(folder, c.listed), folder + QLatin1Char('/') + c.path);
    QStringList expected;
    for (const char* name : c.after)
        expected << folder + QLatin1Char('/') + QString::fromUtf8(name);
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesTop,
    ::testing::Values(
        TopCase{"IntoEmpty", 0, "new.dat", {"new.dat"}},
        TopCase{"NewFileFirst", 2, "b.dat", {"b.dat", "a1.dat", "a2.dat"}},
        TopCase{"ListedFileMovesUp", 3, "a3.dat", {"a3.dat", "a1.dat", "a2.dat"}},
        TopCase{"TopStaysTop", 3, "a1.dat", {"a1.dat", "a2.dat", "a3.dat"}},
        TopCase{"SameFileByAnotherPath", 3, "../radios/./a2.dat", {"a2.dat", "a1.dat", "a3.dat"}},
        TopCase{"DoubledSlashes", 2, "sub//../a2.dat", {"a2.dat", "a1.dat"}},
        TopCase{"NinthPushesOutTheOldest",
                8,
                "b.dat",
                {"b.dat", "a1.dat", "a2.dat", "a3.dat", "a4.dat", "a5.dat", "a6.dat", "a7.dat"}},
        TopCase{"ListedFileOfAFullListKeepsAllOthers",
                8,
                "a8.dat",
                {"a8.dat", "a1.dat", "a2.dat", "a3.dat", "a4.dat", "a5.dat", "a6.dat", "a7.dat"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecentFiles, RelativePathIsListedAbsoluteAndEmptyIsNoEntry) {
    const QString absolute = RecentFilePath(QStringLiteral("x/../y.dat"));
    EXPECT_EQ(absolute, QDir::cleanPath(QDir::currentPath() + QStringLiteral("/y.dat")));
    EXPECT_EQ(WithRecentFileOnTop({}, QStringLiteral("x/../y.dat")), QStringList{absolute});
    const QStringList two = Files(QStringLiteral("/d"), 2);
    EXPECT_EQ(WithRecentFileOnTop(two, QString()), two);
    EXPECT_EQ(WithRecentFileOnTop(two, QStringLiteral("  ")), two);
}

TEST(RecentFiles, RemoveTakesOutTheFileHoweverItIsNamed) {
    const QStringList three = Files(QStringLiteral("/d"), 3);
    EXPECT_EQ(WithoutRecentFile(three, QStringLiteral("/d/x/../a2.dat")),
              (QStringList{three[0], three[2]}));
    EXPECT_EQ(WithoutRecentFile(three, QStringLiteral("/d/a9.dat")), three);
}

class RecentFilesStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("language/mysetup.ini"));
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(RecentFilesStore, ListSurvivesInTheSettingsFileBesideTheOtherSections) {
    const QByteArray before = "[language]\r\ncomPort=3\r\nCurrentLanguage=2\r\n";
    ASSERT_TRUE(WriteWholeFile(settings, before));
    {
        RecentFiles recent(settings);
        EXPECT_TRUE(recent.files().isEmpty());
        recent.add(file("one.dat"));
        recent.add(file("two.dat"));
        recent.add(file("one.dat"));
        EXPECT_EQ(recent.unsaidError(), QString());
    }
    const IniFile ini(settings);
    EXPECT_EQ(ini.read(kRecentSection, QStringLiteral("File1")), file("one.dat"));
    EXPECT_EQ(ini.read(kRecentSection, QStringLiteral("File2")), file("two.dat"));
    EXPECT_FALSE(ini.read(kRecentSection, QStringLiteral("File3")).has_value());
    // The other settings keep their bytes.
    EXPECT_TRUE(ReadWholeFile(settings).startsWith(before));

    const RecentFiles again(settings);
    EXPECT_EQ(again.files(), (QStringList{file("one.dat"), file("two.dat")}));
}

TEST_F(RecentFilesStore, RemovedAndClearedEntriesAreGoneAfterARestart) {
    {
        RecentFiles recent(settings);
        for (const char* name : {"a.dat", "b.dat", "c.dat"})
            recent.add(file(name));
        recent.remove(file("b.dat"));
    }
    EXPECT_EQ(RecentFiles(settings).files(), (QStringList{file("c.dat"), file("a.dat")}));
    {
        RecentFiles recent(settings);
        recent.clear();
    }
    EXPECT_TRUE(RecentFiles(settings).files().isEmpty());
    EXPECT_EQ(IniFile(settings).read(kRecentSection, QStringLiteral("File1")), QString());
}

struct ReadCase {
    const char* name;
    const char* section; // the text of [recent] in the file
    std::vector<const char*> files;
};
// The case by its name, so a failure names it (not the bytes of the struct).
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class RecentFilesRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecentFilesRead, ListAsReadFromTheFile) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("mysetup.ini"));
    ASSERT_TRUE(WriteWholeFile(settings, QByteArray("[language]\r\ncomPort=1\r\n[recent]\r\n") +
                                             GetParam().section));
    QStringList expected;
    for (const char* path : GetParam().files)
        expected << QString::fromUtf8(path);
    EXPECT_EQ(RecentFiles(settings).files(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesRead,
    ::testing::Values(
        ReadCase{"InKeyOrder", "File2=/d/b.dat\r\nFile1=/d/a.dat\r\n", {"/d/a.dat", "/d/b.dat"}},
        ReadCase{"KeysWithoutValueAndGapsAreSkipped",
                 "File1=\r\nFile2=/d/b.dat\r\nFile4=/d/d.dat\r\n",
                 {"/d/b.dat", "/d/d.dat"}},
        ReadCase{"KeyNamesWithoutRegardToCase", "file1=/d/a.dat\r\n", {"/d/a.dat"}},
        ReadCase{"DuplicatesOnce",
                 "File1=/d/a.dat\r\nFile2=/d/x/../a.dat\r\nFile3=/d/c.dat\r\n",
                 {"/d/a.dat", "/d/c.dat"}},
        ReadCase{"PastTheEighthIgnored",
                 "File1=/1.dat\r\nFile2=/2.dat\r\nFile3=/3.dat\r\nFile4=/4.dat\r\nFile5=/5.dat\r\n"
                 "File6=/6.dat\r\nFile7=/7.dat\r\nFile8=/8.dat\r\nFile9=/9.dat\r\n",
                 {"/1.dat", "/2.dat", "/3.dat", "/4.dat", "/5.dat", "/6.dat", "/7.dat", "/8.dat"}},
        ReadCase{"SpacedValueTrimmed", "File1 =  /d/a.dat  \r\n", {"/d/a.dat"}},
        ReadCase{"OtherKeysIgnored", "Last=/d/z.dat\r\nFile1=/d/a.dat\r\n", {"/d/a.dat"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot be read (a folder in its place) is never written: the list goes
// on in memory and the cause is handed out once only.
TEST_F(RecentFilesStore, UnwritableSettingsKeepTheListInMemoryAndSayTheCauseOnce) {
    ASSERT_TRUE(QDir().mkpath(settings)); // a folder where the file should be
    RecentFiles recent(settings);
    recent.add(file("a.dat"));
    const QString cause = recent.unsaidError();
    EXPECT_TRUE(cause.startsWith(settings)) << cause.toStdString();
    recent.add(file("b.dat"));
    EXPECT_EQ(recent.unsaidError(), QString());
    EXPECT_EQ(recent.files(), (QStringList{file("b.dat"), file("a.dat")}));
    EXPECT_TRUE(QFileInfo(settings).isDir());
}

} // namespace
} // namespace qm

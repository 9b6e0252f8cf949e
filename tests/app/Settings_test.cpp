/*
 * Tests how the program finds its installation and its settings file, chooses between the
 * installation's mysetup.ini and a per-user copy, and loads and saves the settings of section
 * [language]. ResolveInstallPaths derives the folders from the program file. ChooseSettingsFile
 * and CanWriteSettingsFile decide where the settings live. LoadSettings and LoadStartupSettings
 * read them into an AppContext and, unless read-only, write back defaults and IsFirstRun=0,
 * telling failures through a scripted prompt. Permission checks run in a child process as an
 * unprivileged user, and tests that change XDG_CONFIG_HOME restore it right after use.
 */
#include "app/Settings.h"
#include "common/IniFile.h"
#include "model/AppContext.h"
#include "support/AppFixture.h"
#include "support/ChildLimits.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

// A program at <tmp>/V600/QM_8300 gives V600 as its folder and the folder above it as the
// installation. Version.ini sits in the installation and language/mysetup.ini below it, and the
// program name is the bare file name.
TEST(InstallPaths, FromTheProgramFile) {
    QTemporaryDir dir;
    const QString program = dir.filePath("V600/QM_8300");
    // The program file is created so the path names a real file; only the derived paths are
    // checked afterwards.
    ASSERT_TRUE(WriteWholeFile(program, "#!"));
    const InstallPaths p = ResolveInstallPaths(program);
    EXPECT_EQ(p.programFolder, dir.path() + "/V600");
    EXPECT_EQ(p.installFolder, dir.path());
    EXPECT_EQ(p.versionFile, dir.path() + "/Version.ini");
    EXPECT_EQ(p.settingsFile, dir.path() + "/language/mysetup.ini");
    EXPECT_EQ(p.programName, "QM_8300");
}

TEST(InstallPaths, PerUserCopyIsSeededOnce) {
    QTemporaryDir dir;
    const QString installed = dir.filePath("inst/language/mysetup.ini");
    ASSERT_TRUE(WriteWholeFile(installed, "[language]\r\ncomPort=4\r\n"));
    // The installed file is made read-only, so writing the per-user copy below shows that the copy
    // is writable although its source is not.
    QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString perUser = dir.filePath("home/config/QM_8300");

    // Writable installation: its own file.
    EXPECT_EQ(ChooseSettingsFile(installed, true, perUser), installed);
    // A writable installation keeps its own file, and nothing is created in the per-user folder.
    EXPECT_FALSE(QFileInfo::exists(perUser));

    // Not writable: a copy of the installation's file, which the user can write.
    const QString copy = ChooseSettingsFile(installed, false, perUser);
    // The copy keeps the installed file's name inside the per-user folder.
    EXPECT_EQ(copy, perUser + "/mysetup.ini");
    EXPECT_EQ(ReadWholeFile(copy), "[language]\r\ncomPort=4\r\n");
    IniFile ini(copy);
    // Writing 6 marks the copy, so the next call can be seen to keep it rather than copy the
    // installed 4 over it again.
    EXPECT_TRUE(ini.writeInt("language", "comPort", 6));

    // Later starts keep the user's copy.
    EXPECT_EQ(ChooseSettingsFile(installed, false, perUser), copy);
    // Reading 6 rather than 4 shows the second call left the existing copy alone.
    EXPECT_EQ(IniFile(copy).readInt("language", "comPort", 0), 6);
}

TEST(InstallPaths, CanWriteSettingsFile) {
    QTemporaryDir dir;
    // The language folder does not exist yet, but it can be created, so the file counts as
    // writable.
    EXPECT_TRUE(CanWriteSettingsFile(dir.filePath("language/mysetup.ini")));
    // A file where the language folder should be: nothing can be created there.
    ASSERT_TRUE(WriteWholeFile(dir.filePath("blocked/language"), "not a folder"));
    // A regular file named language keeps the folder from being made, so the answer is false.
    EXPECT_FALSE(CanWriteSettingsFile(dir.filePath("blocked/language/mysetup.ini")));
}

// Permissions bind only an unprivileged user: the checks run in a child as one
// (support/ChildLimits.h). A settings file kept where it is must be readable (it is read
// before it is written) and replaceable (its folder writable).
TEST(InstallPaths, ReadOnlyOrUnreadableSettingsAreNotKeptInTheInstallation) {
    QTemporaryDir dir;
    // The temporary folder is opened to everyone so the unprivileged child can reach the per-case
    // folders at all.
    ASSERT_TRUE(test::OpenFolderToEveryone(dir.path()));
    // folder and file are the modes given to the language folder and to mysetup.ini, and writable
    // is the answer expected from the child.
    const struct {
        const char* name;
        mode_t folder;
        mode_t file;
        bool writable;
    } cases[] = {
        {"folder and file writable", 0777, 0666, true},
        {"read-only folder", 0555, 0666, false},
        {"read-only file", 0777, 0444, false},
        {"unreadable file", 0777, 0222, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own installN folder (install1 to install4), so modes left by one case
        // cannot affect the next.
        const QString lang = dir.filePath(QStringLiteral("install%1/language").arg(++n));
        ASSERT_TRUE(WriteWholeFile(lang + "/mysetup.ini", "[language]\r\n"));
        // 0222 leaves the file writable but not readable, which counts as unusable because the
        // file is read before it is written.
        ASSERT_EQ(::chmod(QFile::encodeName(lang + "/mysetup.ini").constData(), c.file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(lang).constData(), c.folder), 0);
        // The parent installN folder is opened so the child can reach language whatever mode that
        // folder has.
        ASSERT_TRUE(test::OpenFolderToEveryone(QFileInfo(lang).path()));
        // The check runs in a child process, and its answer comes back as the bytes yes or no.
        const QByteArray writable = test::RunInChild({-1, true}, [&] {
            return QByteArray(CanWriteSettingsFile(lang + "/mysetup.ini") ? "yes" : "no");
        });
        EXPECT_EQ(writable, c.writable ? "yes" : "no");
        // The language folder is set back to 0755 so the temporary folder can be removed
        // afterwards.
        ASSERT_EQ(::chmod(QFile::encodeName(lang).constData(), 0755), 0);
    }
}

TEST(InstallPaths, UnwritableInstallationUsesThePerUserFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteWholeFile(dir.filePath("inst/V600/QM_8300"), "#!"));
    // A file named language makes the settings folder impossible to create, so the installation
    // counts as unwritable.
    ASSERT_TRUE(
        WriteWholeFile(dir.filePath("inst/language"), "a file, so the folder cannot be made"));
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME points into the temporary folder so the per-user copy is made there and not
    // in the real user's configuration.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    const InstallPaths p = ResolveInstallPaths(dir.filePath("inst/V600/QM_8300"));
    // The variable is restored at once, before the checks, so later tests see the environment as
    // it was.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(p.installFolder, dir.filePath("inst"));
    EXPECT_TRUE(p.settingsFile.startsWith(dir.filePath("config") + "/"))
        << p.settingsFile.toStdString();
    EXPECT_TRUE(p.settingsFile.endsWith("/mysetup.ini"));

    // The start-up then works on the per-user file.
    test::TestApp app;
    app.ctx.paths = p;
    // LoadSettings stores IsFirstRun=0 in the per-user file, which shows that start-up uses that
    // file.
    LoadSettings(app.ctx, false);
    EXPECT_EQ(IniFile(p.settingsFile).read("language", "IsFirstRun"), QString("0"));
}

TEST(InstallPaths, MarkedInstallationUsesThePerUserFolderThoughWritable) {
    QTemporaryDir dir;
    // The program is named qm8300 here, yet the per-user folder checked below is still QM_8300.
    ASSERT_TRUE(WriteWholeFile(dir.filePath("inst/V600/qm8300"), "#!"));
    const QByteArray installed = "[language]\r\nIsFirstRun=1\r\nCurrentLanguage=1\r\n";
    ASSERT_TRUE(WriteWholeFile(dir.filePath("inst/language/mysetup.ini"), installed));
    // The mark file beside mysetup.ini sends the settings to the per-user folder even though the
    // installation is writable.
    ASSERT_TRUE(WriteWholeFile(dir.filePath("inst/language/") + kPerUserSettingsMark, "x"));
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    const InstallPaths p = ResolveInstallPaths(dir.filePath("inst/V600/qm8300"));
    // The per-user folder is taken while XDG_CONFIG_HOME still points at the temporary config
    // folder.
    const QString perUser = PerUserSettingsFolder();
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Every program of the installation (whatever its name) shares the same copy.
    EXPECT_EQ(perUser, dir.filePath("config/QM_8300"));
    EXPECT_EQ(p.settingsFile, dir.filePath("config/QM_8300/mysetup.ini"));
    // The per-user copy starts as a byte-for-byte copy of the installed file.
    EXPECT_EQ(ReadWholeFile(p.settingsFile), installed);

    test::ScriptedPrompt prompt;
    AppContext ctx(prompt);
    ctx.paths = p;
    // A first start clears IsFirstRun in the copy, while the installed file keeps IsFirstRun=1.
    LoadSettings(ctx, true);
    EXPECT_EQ(IniFile(p.settingsFile).read("language", "IsFirstRun"), QString("0"));
    EXPECT_EQ(ReadWholeFile(dir.filePath("inst/language/mysetup.ini")), installed);
}

// When the installation's settings file cannot be used, the desktop program says so once at
// start-up, with the file, the cause and the per-user copy it keeps the settings in.
TEST(InstallPaths, AFallBackToThePerUserCopyIsToldWithTheFileAndTheCause) {
    // cause is the text expected right after the installed path in the prompt's detail. The second
    // cause stops at the opening parenthesis, so only its fixed start is compared.
    const struct {
        const char* name;
        bool folderInPlace; // a folder where mysetup.ini should be; else a read-only folder
        const char* cause;
    } cases[] = {
        {"a folder in its place", true, "cannot be read (is a folder)"},
        {"a folder that cannot be written", false, "cannot be written ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(test::OpenFolderToEveryone(dir.path()));
        ASSERT_TRUE(WriteWholeFile(dir.filePath("inst/V600/QM_8300"), "#!"));
        const QString installed = dir.filePath("inst/language/mysetup.ini");
        // Either a folder takes the file's place, or a real file sits in a folder that is made
        // read-only below.
        const bool made =
            c.folderInPlace
                ? QDir().mkpath(installed)
                : WriteWholeFile(installed, "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n");
        ASSERT_TRUE(made);
        ASSERT_TRUE(test::OpenFolderToEveryone(dir.filePath("inst")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("config")));
        ASSERT_TRUE(test::OpenFolderToEveryone(dir.filePath("config")));
        // Both cases get a read-only language folder, and the folder case must still report the
        // folder in the file's place as its cause.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("inst/language")).constData(), 0555), 0);
        // Run as nobody (when the test runs as root), so that the read-only folder binds.
        const QByteArray told = test::RunInChild({-1, true}, [&] {
            // The variable is set inside the child, so the parent's environment stays untouched.
            qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
            test::ScriptedPrompt prompt;
            AppContext ctx(prompt);
            ctx.paths = ResolveInstallPaths(dir.filePath("inst/V600/QM_8300"));
            LoadStartupSettings(ctx, false);
            QByteArray out;
            // Each prompt shown becomes one line of text and detail joined by " | ", so the parent
            // can count the prompts by their newlines.
            for (const test::PromptRecord& r : prompt.shown)
                out += (r.text + " | " + r.detail + "\n").toUtf8();
            return out;
        });
        // The folder is set back to 0755 so the temporary folder can be removed.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("inst/language")).constData(), 0755), 0);
        const QString perUser = dir.filePath("config/QM_8300/mysetup.ini");
        const QString shown = QString::fromUtf8(told);
        EXPECT_TRUE(shown.startsWith(text(TextId::MsgSettingsPerUserCopy, kEnglish) + " | " +
                                     installed + " " + c.cause))
            << told.toStdString();
        EXPECT_TRUE(shown.contains("; the settings are kept in " + perUser)) << told.toStdString();
        // Exactly one newline means exactly one prompt was shown.
        EXPECT_EQ(told.count('\n'), 1) << told.toStdString(); // said once, nothing else
    }
}

// Settings that cannot be written back at start-up hold for the run, and are told once.
TEST(InstallPaths, StartUpSettingsThatCannotBeWrittenAreToldOnce) {
    QTemporaryDir dir;
    test::ScriptedPrompt prompt;
    AppContext ctx(prompt);
    ctx.paths.settingsFile = dir.filePath("mysetup.ini");
    QByteArray settings = "[language]\r\nIsFirstRun=0\r\ncomPort=6\r\nCurrentLanguage=2\r\n";
    // Padding grows the file past 20000 bytes, far over the 4096-byte limit set below, so any
    // rewrite of it fails as too large.
    while (settings.size() < 20000)
        settings += "; a comment that makes the settings file larger than may be written\r\n";
    ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile, settings));
    {
        // The size limit is scoped to this block, and applied() must confirm that it took effect.
        test::FileSizeLimit full(4096);
        ASSERT_TRUE(full.applied());
        LoadStartupSettings(ctx, false);
        // The changed port makes SavePort try to rewrite the oversized file.
        ctx.link.comPort = 2;
        QString cause;
        EXPECT_FALSE(SavePort(ctx, &cause));
        // Telling the same failure again must not add a second prompt.
        TellSettingNotStored(ctx, cause); // a second failure in the same run is not told again
    }
    // CurrentLanguage=2 still holds for the run although nothing could be written, and the single
    // message is shown in that language.
    EXPECT_EQ(ctx.languageId, kChinese);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, text(TextId::MsgSettingNotStored, kChinese));
    EXPECT_TRUE(prompt.shown[0].detail.startsWith(ctx.paths.settingsFile + ": file too large"))
        << prompt.shown[0].detail.toStdString();
    // The file is left exactly as it was, with no partial rewrite.
    EXPECT_EQ(ReadWholeFile(ctx.paths.settingsFile), settings);
}

// value() reads a key of section [language] from the current settings file, or <missing> when the
// key is absent, so an absent key compares as a plain string.
struct SettingsTest : test::AppFixture {
    IniFile ini() const { return IniFile(ctx.paths.settingsFile); }
    QString value(const QString& key) const {
        return ini().read("language", key).value_or("<missing>");
    }
};

TEST_F(SettingsTest, FirstAndLaterStarts) {
    struct Case {
        const char* what;
        QByteArray file;
        bool chineseLocale;
        int language;       // LanguageId afterwards
        const char* stored; // CurrentLanguage afterwards
    };
    // On a first start (IsFirstRun=1 or true) the language follows the locale, Chinese 2 or
    // English 1, whatever CurrentLanguage says. On a later start the file's value wins, with case
    // and spaces ignored, and 7 ends up as 2 here.
    const Case cases[] = {
        {"first start, Chinese system",
         "[language]\r\nIsFirstRun=1\r\ncomPort=1\r\nHandshaking=0\r\nStopBit=1\r\nCurrentLanguage="
         "1\r\n",
         true, 2, "2"},
        {"first start, English system",
         "[language]\r\nIsFirstRun=true\r\ncomPort=1\r\nHandshaking=0\r\nStopBit="
         "1\r\nCurrentLanguage=2\r\n",
         false, 1, "1"},
        {"later start, the file wins",
         "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\nHandshaking=0\r\nStopBit=1\r\nCurrentLanguage="
         "2\r\n",
         false, 2, "2"},
        {"later start written as false",
         "[LANGUAGE]\r\nisfirstrun=False\r\nCURRENTLANGUAGE= 1 \r\n", true, 1, "1"},
        {"later start, language not 1 or 2", "[language]\r\nIsFirstRun=0\r\nCurrentLanguage=7\r\n",
         true, 2, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile, c.file));
        // The language is reset so a value left by the previous case cannot pass for this case's
        // result.
        ctx.languageId = 0;
        LoadSettings(ctx, c.chineseLocale);
        EXPECT_EQ(ctx.languageId, c.language);
        EXPECT_EQ(ctx.localeLanguageId, c.chineseLocale ? kChinese : kEnglish);
        // Every start leaves IsFirstRun=0 in the file.
        EXPECT_EQ(value("IsFirstRun").toInt(), 0);
        EXPECT_EQ(value("CurrentLanguage"), c.stored);
    }
}

TEST_F(SettingsTest, SerialSettingsAreReadAndThePortWrittenBack) {
    ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile,
                               "; installed\r\n[language]\r\nIsFirstRun=0\r\ncomPort=7\r\n"
                               "Handshaking=2\r\nStopBit=2\r\nCurrentLanguage=1\r\n"
                               "[SerialPorts]\r\nCOM7=/dev/ttyUSB0\r\n"));
    // Port 7, handshaking 2 and stop bits 2 are read from [language], and the write-back keeps the
    // leading comment and [SerialPorts] intact.
    LoadSettings(ctx, false);
    EXPECT_EQ(ctx.link.comPort, 7);
    EXPECT_EQ(ctx.link.handshaking, 2);
    EXPECT_EQ(ctx.link.stopBits, 2);
    const QByteArray after = ReadWholeFile(ctx.paths.settingsFile);
    EXPECT_TRUE(after.startsWith("; installed\r\n[language]\r\n"));
    EXPECT_TRUE(after.contains("comPort=7\r\n"));
    EXPECT_TRUE(after.contains("[SerialPorts]\r\nCOM7=/dev/ttyUSB0"));
}

// Whatever the document held, LoadSettings sets the model, band and firmware to defaults; band 0
// spans 28 to 29.7 MHz.
TEST_F(SettingsTest, DocumentDefaultsAndBand) {
    ctx.doc.modelCode = "694";
    ctx.doc.bandText = kBand1Text;
    ctx.doc.firmwareVersion = "V510";
    LoadSettings(ctx, false);
    EXPECT_EQ(ctx.doc.modelDisplayName, "KAVEL QM-8300");
    EXPECT_EQ(ctx.doc.modelCode, "KT41");
    EXPECT_EQ(ctx.doc.bandText, kBand0Text);
    EXPECT_EQ(ctx.doc.firmwareVersion, "V600");
    EXPECT_EQ(ctx.doc.bandLower.hz(), 28'000'000);
    EXPECT_EQ(ctx.doc.bandUpper.hz(), 29'700'000);
}

TEST_F(SettingsTest, MissingFileOrKeysFallBackAndAreCreated) {
    struct Case {
        const char* what;
        QByteArray file; // empty: no file at all
    };
    // Text that is not a number, and Handshaking=9, fall back to the defaults just as absent keys
    // do.
    const Case cases[] = {
        {"no file", {}},
        {"no section", "[other]\r\nx=1\r\n"},
        {"values not numbers", "[language]\r\ncomPort=abc\r\nHandshaking=9\r\nStopBit=x\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(ctx.paths.settingsFile);
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile, c.file));
        }
        // Non-default link values are set so the checks below prove they were replaced by 1, 0 and
        // 1.
        ctx.link = LinkSettings{5, 3, 2};
        LoadSettings(ctx, true);
        EXPECT_EQ(ctx.languageId, kChinese); // treated as a first start
        EXPECT_EQ(ctx.link.comPort, 1);
        EXPECT_EQ(ctx.link.handshaking, 0);
        EXPECT_EQ(ctx.link.stopBits, 1);
        EXPECT_EQ(value("IsFirstRun"), "0");
        EXPECT_EQ(value("comPort"), "1");
        EXPECT_EQ(value("CurrentLanguage"), "2");
        // Only the presence of Handshaking and StopBit is checked, not their values.
        EXPECT_NE(value("Handshaking"), "<missing>");
        EXPECT_NE(value("StopBit"), "<missing>");
        // A section that was already in the file survives the rewrite.
        if (c.file.contains("[other]")) {
            EXPECT_TRUE(ReadWholeFile(ctx.paths.settingsFile).contains("[other]\r\nx=1"));
        }
    }
}

TEST_F(SettingsTest, SaveLinkSettingsAndLanguage) {
    LoadSettings(ctx, false);
    ctx.link = LinkSettings{4, 3, 2};
    ASSERT_TRUE(SaveLinkSettings(ctx));
    ctx.languageId = kChinese;
    ASSERT_TRUE(SaveLanguage(ctx));
    EXPECT_EQ(value("comPort"), "4");
    EXPECT_EQ(value("Handshaking"), "3");
    EXPECT_EQ(value("StopBit"), "2");
    EXPECT_EQ(value("CurrentLanguage"), "2");

    // The next start reads them back.
    AppContext next(prompt);
    next.paths = ctx.paths;
    LoadSettings(next, false);
    EXPECT_EQ(next.link.comPort, 4);
    EXPECT_EQ(next.link.handshaking, 3);
    EXPECT_EQ(next.link.stopBits, 2);
    EXPECT_EQ(next.languageId, kChinese);

    // A settings file that cannot be written is reported as such.
    ASSERT_TRUE(WriteWholeFile(dir.filePath("blocked"), "file"));
    ctx.paths.settingsFile = dir.filePath("blocked/mysetup.ini");
    EXPECT_FALSE(SaveLinkSettings(ctx));
    EXPECT_FALSE(SaveLanguage(ctx));
}

// A file whose lines end with a CR alone (an old Mac editor) is read as it is: its settings
// count, and no second block of defaults is added.
TEST_F(SettingsTest, AFileWithCrLineEndsIsReadNotAppendedTo) {
    // Every line ends with a lone CR and every key is present.
    const QByteArray file = "[language]\rIsFirstRun=0\rcomPort=3\rHandshaking=2\rStopBit=2\r"
                            "CurrentLanguage=2\r[backup]\rFolder=/srv/backups\r";
    ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile, file));
    LoadSettings(ctx, false);
    EXPECT_EQ(ctx.link.comPort, 3);
    EXPECT_EQ(ctx.link.handshaking, 2);
    EXPECT_EQ(ctx.link.stopBits, 2);
    EXPECT_EQ(ctx.languageId, kChinese);
    // All values were read, [backup] included, and the file is unchanged, so nothing was appended.
    EXPECT_EQ(ReadWholeFile(ctx.paths.settingsFile), file);
}

TEST_F(SettingsTest, ReadOnlyLoadTakesTheSettingsAndLeavesTheFileAlone) {
    const QByteArray file = "[language]\r\nIsFirstRun=1\r\ncomPort=4\r\nCurrentLanguage=2\r\n";
    ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile, file));
    // ReadOnly takes the values but skips every write, even the IsFirstRun=0 that a first start
    // would otherwise store.
    LoadSettings(ctx, true, SettingsWrites::ReadOnly);
    EXPECT_EQ(ctx.link.comPort, 4);
    EXPECT_EQ(ctx.languageId, kChinese); // first start: from the locale
    EXPECT_EQ(ReadWholeFile(ctx.paths.settingsFile), file);
}

} // namespace
} // namespace qm

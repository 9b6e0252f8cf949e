// Help > User Guide: the manual of the version folder in the interface language, one window
// at a time; both languages' guides have the same sections, their links lead somewhere, and
// they say what the README says about backups and the cable.
#include "app/widgets/FrmHelp.h"
#include "app/widgets/MainWindowFixture.h"
#include "common/Texts.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

namespace qm::test {
namespace {

class HelpWindowTest : public MainWindowFixture {
protected:
    FrmHelp* openGuide() {
        menuEntry(QStringLiteral("mnuHelpUserGuide"))->trigger();
        QApplication::processEvents();
        const auto windows = window->findChildren<FrmHelp*>();
        EXPECT_EQ(windows.size(), 1);
        return windows.isEmpty() ? nullptr : windows.first();
    }
    QTextBrowser* browser(FrmHelp* help) {
        return help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    }
};

TEST_F(HelpWindowTest, TheEntryComesAfterAboutAndShowsTheGuideOfTheLanguage) {
    startProgram();
    const QList<QAction*> entries = window->menus().menu("mnuHelp")->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.first()->objectName(), QStringLiteral("mnuHelpAbout"));
    EXPECT_EQ(entries.last()->objectName(), QStringLiteral("mnuHelpUserGuide"));
    EXPECT_EQ(entries.last()->text(), QStringLiteral("&User Guide"));

    FrmHelp* help = openGuide();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("QM_8300 User Guide"));
    EXPECT_TRUE(browser(help)->source().toLocalFile().endsWith("/help/UserGuide_en.html"));
    const QString english = browser(help)->toPlainText();
    EXPECT_TRUE(english.contains("dialout")) << qPrintable(english.left(200));
    EXPECT_TRUE(english.contains("Cannot Open Communication Port."));

    // In Chinese the same entry shows the Chinese guide in the same window.
    ctx.languageId = kChinese;
    window->Change_Language();
    EXPECT_EQ(window->menus().action("mnuHelpUserGuide")->text(), QStringLiteral("用户指南(&U)"));
    FrmHelp* again = openGuide();
    EXPECT_EQ(again, help);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("QM_8300 用户指南"));
    EXPECT_TRUE(browser(help)->source().toLocalFile().endsWith("/help/UserGuide_zh.html"));
    EXPECT_TRUE(browser(help)->toPlainText().contains("无法打开通信端口。"));

    help->findChild<QPushButton*>("CommandClose")->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<FrmHelp*>().isEmpty());
}

TEST_F(HelpWindowTest, AMissingGuideSaysWhereItBelongs) {
    startProgram();
    const QString file = FrmHelp::guideFile(ctx.paths.programFolder, ctx.languageId);
    ASSERT_TRUE(QFile::remove(file));
    FrmHelp* help = openGuide();
    ASSERT_TRUE(help);
    EXPECT_EQ(browser(help)->toPlainText(),
              QStringLiteral("The user guide is not installed; it belongs in:\n") + file);
}

QString readText(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QString::fromUtf8(f.readAll());
}

QStringList matches(const QString& text, const QString& pattern) {
    QStringList out;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

TEST(UserGuideText, BothLanguagesHaveTheSameSectionsAndAgreeWithTheReadme) {
    const QString folder = QStringLiteral(QM_PROGRAM_DIR "/help/");
    const QString en = readText(folder + "UserGuide_en.html");
    const QString zh = readText(folder + "UserGuide_zh.html");
    const QString readme = readText(QStringLiteral(QM_SOURCE_DIR "/README.md"));
    const QString idPattern = QStringLiteral("id=\"([a-z]+)\"");
    EXPECT_EQ(matches(en, idPattern), matches(zh, idPattern));
    EXPECT_GE(matches(en, idPattern).size(), 6);
    for (const QString* guide : {&en, &zh}) {
        // Every link inside the guide has its target.
        for (const QString& target : matches(*guide, QStringLiteral("href=\"#([a-z]+)\"")))
            EXPECT_TRUE(guide->contains("id=\"" + target + "\"")) << qPrintable(target);
        // What the README tells about backups, restoring and the cable, the guide tells alike.
        for (const char* fact :
             {"~/.local/share/QM_8300/backups/", "$XDG_DATA_HOME/QM_8300/backups/",
              "2026-12-13_14-05-09_KT41.img", "qm8300 write --backup",
              "sudo usermod -aG dialout $USER", "/dev/ttyUSB0", "[SerialPorts]", "[backup]",
              "Folder", "qm8300 ports"}) {
            EXPECT_TRUE(guide->contains(QString::fromUtf8(fact))) << fact;
            EXPECT_TRUE(readme.contains(QString::fromUtf8(fact))) << fact;
        }
    }
    EXPECT_TRUE(en.contains("qm8300 unpack BACKUP.img OUT.dat"));
    EXPECT_TRUE(readme.contains("qm8300 unpack BACKUP.img OUT.dat"));
}

// The guide of each language names the commands of the document's daily use by the words of
// its menus: undo, the row commands, import and export, compare, recent files, print, the
// write's backup and verify, the series of radios, and opening a backup with File > Open.
TEST(UserGuideText, EachLanguageNamesTheDailyCommandsAsItsMenusDo) {
    const QString folder = QStringLiteral(QM_PROGRAM_DIR "/help/");
    const TextId entries[] = {
        TextId::MenuEditUndo,           TextId::MenuEditRedo,
        TextId::MenuEditCopyRows,       TextId::MenuEditCutRows,
        TextId::MenuEditPasteRows,      TextId::MenuEditDeleteRows,
        TextId::MenuEditInsertRow,      TextId::MenuEditMoveUp,
        TextId::MenuEditMoveDown,       TextId::MenuEditSortGroup,
        TextId::MenuFileImportChannels, TextId::MenuFileExportChannels,
        TextId::MenuFileCompare,        TextId::MenuFileClearRecent,
        TextId::MenuFilePrint,          TextId::MenuBackupBeforeWrite,
        TextId::MenuVerifyAfterWrite,   TextId::MenuFileOpen,
        TextId::MenuWriteSeries,        TextId::SeriesWinBackup,
        TextId::SeriesWinVerify,
    };
    // "&Undo" and "撤销(&U)" read "Undo" and "撤销" in the guide.
    const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|&"));
    for (const int language : {kEnglish, kChinese}) {
        const QString guide =
            readText(folder + (language == kChinese ? "UserGuide_zh.html" : "UserGuide_en.html"));
        for (TextId id : entries) {
            const QString entry = text(id, language).remove(accessKey);
            EXPECT_TRUE(guide.contains(entry)) << language << ' ' << qPrintable(entry);
        }
        // Restoring a backup: File > Open takes the backup file itself.
        EXPECT_TRUE(guide.contains(QStringLiteral("id=\"restore\"")));
        const qsizetype restore = guide.indexOf(QStringLiteral("id=\"restore\""));
        const QString section = guide.mid(restore, guide.indexOf("<h2", restore) - restore);
        EXPECT_TRUE(section.contains(text(TextId::MenuFileOpen, language).remove(accessKey)));
        EXPECT_TRUE(section.contains(QStringLiteral(".img")));
    }
}

} // namespace
} // namespace qm::test

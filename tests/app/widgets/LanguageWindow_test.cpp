// The language window opened from the main window, and what the main window does with the
// choice: a change closes every child window and reopens the channel window in the new
// language; no change and Cancel leave the windows alone.
#include "MainWindowFixture.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>

namespace qm::test {
namespace {

class LanguageWindowTest : public MainWindowFixture {
protected:
    // Opens the language window from the menu and lets chooser work on it before it closes.
    void useLanguageWindow(const std::function<void(QWidget*)>& chooser) {
        whenModal(window.get(), QStringLiteral("FrmSetLanguage"), chooser);
        menuEntry(QStringLiteral("mnuLanguage"))->trigger();
    }
    static void choose(QWidget* window, int index, const char* button) {
        window->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(index);
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    QStringList menuTexts() const {
        QStringList out;
        for (QAction* menu : window->menuBar()->actions()) {
            out << menu->text();
            for (QAction* entry : menu->menu()->actions())
                if (!entry->isSeparator() && entry->isVisible())
                    out << entry->text();
        }
        return out;
    }
    QByteArray settingsBytes() const { return ReadWholeFile(ctx.paths.settingsFile); }
};

TEST_F(LanguageWindowTest, OnANonChineseSystemOnlyEnglishIsOffered) {
    startProgram(false);
    QStringList offered;
    useLanguageWindow([&](QWidget* w) {
        offered = Combo1Items(w);
        choose(w, 0, "Command2");
    });
    EXPECT_EQ(offered, QStringList{QStringLiteral("English")});
}

TEST_F(LanguageWindowTest, SwitchToEnglishReopensTheChannelWindowAndLeavesNoChineseText) {
    startProgram(true);
    ASSERT_EQ(ctx.languageId, kChinese);
    window->openChildWindow(ChildKind::Options);
    QPointer<QWidget> channelBefore = child(QStringLiteral("frmCommChInfo"));
    const QStringList chineseMenus = menuTexts();

    QStringList offered;
    QString selected;
    useLanguageWindow([&](QWidget* w) {
        offered = Combo1Items(w);
        selected = w->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("语言设置"));
        choose(w, 0, "Command1");
    });
    EXPECT_EQ(offered, (QStringList{QStringLiteral("英语"), QStringLiteral("中文")}));
    EXPECT_EQ(selected, QStringLiteral("中文"));

    EXPECT_EQ(ctx.languageId, kEnglish);
    EXPECT_EQ(settingsValue(QStringLiteral("CurrentLanguage")), QStringLiteral("1"));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    EXPECT_TRUE(channelBefore.isNull()); // closed, and a new one opened
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:new.dat]")));
    EXPECT_TRUE(child(QStringLiteral("frmCommChInfo"))
                    ->windowTitle()
                    .startsWith(QStringLiteral("Channel Information")));
    // Every menu text changed language (none is the same in both).
    const QStringList englishMenus = menuTexts();
    ASSERT_EQ(englishMenus.size(), chineseMenus.size());
    for (int i = 0; i < englishMenus.size(); ++i)
        EXPECT_NE(englishMenus[i], chineseMenus[i]);
    EXPECT_EQ(englishMenus.first(), QStringLiteral("&File"));
}

// English chosen earlier on a Chinese system: OK on Chinese turns every text Chinese at once,
// with no activation of the main window (none comes without a window manager).
TEST_F(LanguageWindowTest, SwitchFromAStoredEnglishToChineseChangesMenusAndWindowsTogether) {
    startProgram(true, "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\nHandshaking=0\r\n"
                       "StopBit=1\r\nCurrentLanguage=1\r\n");
    ASSERT_EQ(ctx.languageId, kEnglish);
    ASSERT_EQ(menuTexts().first(), QStringLiteral("&File"));
    const QStringList englishMenus = menuTexts();
    int activations = 0;
    struct ActivationCounter : QObject {
        int& count;
        explicit ActivationCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WindowActivate)
                ++count;
            return false;
        }
    } counter(activations);
    window->installEventFilter(&counter);

    useLanguageWindow([&](QWidget* w) { choose(w, 1, "Command1"); });
    window->removeEventFilter(&counter);
    EXPECT_EQ(activations, 0);

    EXPECT_EQ(ctx.languageId, kChinese);
    const QStringList chineseMenus = menuTexts();
    ASSERT_EQ(chineseMenus.size(), englishMenus.size());
    for (int i = 0; i < chineseMenus.size(); ++i)
        EXPECT_NE(chineseMenus[i], englishMenus[i]);
    EXPECT_EQ(chineseMenus.first(), QStringLiteral("文件&F"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("文件名")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    EXPECT_TRUE(child(QStringLiteral("frmCommChInfo"))
                    ->windowTitle()
                    .startsWith(QStringLiteral("信道信息")));
}

TEST_F(LanguageWindowTest, OkWithoutChangeWritesTheSettingButClosesNoWindow) {
    startProgram(true);
    // Take the key out of the file to see it written again.
    QByteArray bytes = settingsBytes();
    bytes.replace("CurrentLanguage=2", "");
    QFile f(ctx.paths.settingsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ASSERT_EQ(settingsValue(QStringLiteral("CurrentLanguage")), QStringLiteral("<missing>"));
    window->openChildWindow(ChildKind::Message);
    QList<QPointer<QWidget>> before;
    for (QWidget* w : window->childWindows())
        before << w;

    useLanguageWindow([&](QWidget* w) { choose(w, 1, "Command1"); });
    EXPECT_EQ(settingsValue(QStringLiteral("CurrentLanguage")), QStringLiteral("2"));
    for (const QPointer<QWidget>& w : before)
        EXPECT_FALSE(w.isNull()); // none was closed
    EXPECT_EQ(window->childWindows().size(), before.size());
}

TEST_F(LanguageWindowTest, CancelChangesNeitherLanguageNorSettingsFile) {
    startProgram(true);
    const QByteArray before = settingsBytes();
    QPointer<QWidget> channel = child(QStringLiteral("frmCommChInfo"));
    useLanguageWindow([&](QWidget* w) { choose(w, 0, "Command2"); });
    EXPECT_EQ(ctx.languageId, kChinese);
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_FALSE(channel.isNull());
}

// Enter presses OK, the default button, from the list as from anywhere in the window: the
// language chosen by keyboard is applied and stored.
TEST_F(LanguageWindowTest, EnterPressesOk) {
    startProgram(true);
    bool closedByEnter = false;
    useLanguageWindow([&](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);
        ASSERT_EQ(combo->currentText(), QStringLiteral("英语"));
        QTest::keyClick(combo, Qt::Key_Return);
        closedByEnter = !w->isVisible();
        if (!closedByEnter)
            choose(w, 0, "Command2");
    });
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(ctx.languageId, kEnglish);
    EXPECT_EQ(settingsValue(QStringLiteral("CurrentLanguage")), QStringLiteral("1"));
}

} // namespace
} // namespace qm::test

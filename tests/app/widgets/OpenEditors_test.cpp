// A value still open in a cell editor of the channel window when the user turns to a command
// of the main window: every command that saves, asks to save, replaces the texts or closes
// the editor first commits it by the window's own rules, however the user left the editor
// (here: straight into the menu bar, which gives the editor no ordinary focus change).
#include "ChannelWindowFixture.h"

#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace qm::test {
namespace {

// The two kinds of cell editor, each with the edit the tests leave open in it.
enum class Editor {
    List, // +10KHz of channel 1 (column 6, Combo8_4): "Enable" picked with the mouse
    Text, // receive frequency of the empty channel 3 (Text1): "28.5" typed
};

void PrintTo(Editor kind, std::ostream* out) {
    *out << (kind == Editor::List ? "List" : "Text");
}

class OpenEditorTest : public ChannelWindowFixture {
public:
    // Opens the list with a click and clicks its entry index, as a user does with the mouse.
    void pickWithMouse(QComboBox* list, int index) {
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
        const QPoint at(view->viewport()->width() / 2,
                        view->visualRect(view->model()->index(index, 0)).center().y());
        QTest::mouseMove(view->viewport(), at);
        // The list ignores a release that follows its opening too closely (a double click):
        // the entry is clicked until the list takes the click and closes.
        ASSERT_TRUE(WaitFor([&] {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            return !view->isVisible();
        }));
        ASSERT_EQ(list->currentIndex(), index);
    }
    // Leaves the edit of kind open in its cell editor.
    void leaveEditOpen(Editor kind) {
        if (kind == Editor::List) {
            clickCell(1, 6);
            auto* list = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo8_4"));
            ASSERT_TRUE(list->isVisible());
            ASSERT_EQ(list->currentIndex(), 0);
            pickWithMouse(list, 1);
        } else {
            clickCell(3, 1);
            ASSERT_TRUE(text1()->isVisible());
            QTest::keyClicks(text1(), QStringLiteral("28.5"));
        }
        ASSERT_FALSE(committedIn(ctx.doc.document, kind)) << "committed before the command";
    }
    // Whether document holds the edit of kind.
    static bool committedIn(const RadioDocument& document, Editor kind) {
        const ChannelTable& t = document.channels;
        if (kind == Editor::List)
            return t.records[0][0].ChannelNo == 1 && t.records[0][0].Plus10k == 1;
        for (int p = 0; p < t.ChannelCount[0]; ++p)
            if (t.records[0][p].ChannelNo == 3)
                return t.records[0][p].RxFreq.text() == QStringLiteral("28500000");
        return false;
    }
    // Whether the data file at path holds the edit of kind.
    static bool committedInFile(const QString& path, Editor kind) {
        const auto document = ParseDocument(ReadWholeFile(path));
        return document && committedIn(*document, kind);
    }
    // Clicks the menu's title in the menu bar, then the entry in the menu that opens.
    void clickMenu(const char* menuName, const char* entryName) {
        QMenu* menu = window->menus().menu(QString::fromLatin1(menuName));
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
        QAction* entry = window->menus().action(QString::fromLatin1(entryName));
        const QPoint at = menu->actionGeometry(entry).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
    // The document saved to a scratch file first, so that Save and the save question write
    // there without a dialog.
    QString giveTheDocumentAFile() {
        const QString path = saveAs(QStringLiteral("document.dat"));
        EXPECT_FALSE(ctx.doc.hasNoFile);
        return path;
    }
};

TEST_F(OpenEditorTest, SwitchPickedWithTheMouseReachesTheFileOfSaveAsFromTheMenu) {
    startProgram();
    leaveEditOpen(Editor::List);
    auto* list = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo8_4"));
    ASSERT_EQ(list->currentText(), QStringLiteral("Enable"));

    const QString path = install.scratch(QStringLiteral("picked.dat"));
    prompt.saveFiles << path;
    clickMenu("mnuFile", "mnuFileSaveAs");

    ASSERT_EQ(prompt.proposedSavePaths.size(), 1);
    const auto saved = ParseDocument(ReadWholeFile(path));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->channels.records[0][0].Plus10k, 1);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A command of the main window, and where the committed edit must be found afterwards.
struct CommandCase {
    const char* name;
    bool chineseSystem;
    // Runs the command; path is the document's file when the case gave it one.
    void (*run)(OpenEditorTest& t, const QString& path);
    bool needsFile; // the document is saved to a file before the edit
    bool checkFile; // the edit must be in the file at path, else in the document
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandCommitTest : public OpenEditorTest,
                          public ::testing::WithParamInterface<std::tuple<CommandCase, Editor>> {};

TEST_P(CommandCommitTest, CommandCommitsTheOpenEditorFirst) {
    const auto& [command, kind] = GetParam();
    startProgram(command.chineseSystem);
    const QString path = command.needsFile ? giveTheDocumentAFile() : QString();
    ASSERT_TRUE(channelWindow() != nullptr);
    leaveEditOpen(kind);

    command.run(*this, path);

    if (command.checkFile)
        EXPECT_TRUE(committedInFile(path, kind));
    else
        EXPECT_TRUE(committedIn(ctx.doc.document, kind));
}

// Save As with the list editor is the test above.
const CommandCase kCommands[] = {
    {"Save", false,
     [](OpenEditorTest& t, const QString&) {
         t.prompt.answers << PromptAnswer::Ok; // overwrite
         t.clickMenu("mnuFile", "mnuFileSave");
     },
     true, true},
    {"SaveQuestionOfOpen", false,
     [](OpenEditorTest& t, const QString&) {
         t.prompt.answers << PromptAnswer::Yes; // save the changes
         t.prompt.openFiles << QString();       // then cancel the open dialog
         t.clickMenu("mnuFile", "mnuFileOpen");
         EXPECT_EQ(t.prompt.lastText(), QStringLiteral("File has been modify,save it now?"));
     },
     true, true},
    {"SaveQuestionOfExit", false,
     [](OpenEditorTest& t, const QString&) {
         t.prompt.answers << PromptAnswer::Yes;
         t.clickMenu("mnuFile", "mnuFileExit");
         EXPECT_FALSE(t.window->isVisible());
     },
     true, true},
    {"LanguageChange", true,
     [](OpenEditorTest& t, const QString&) {
         whenModal(t.window.get(), QStringLiteral("FrmSetLanguage"), [](QWidget* w) {
             w->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0); // English
             QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")),
                               Qt::LeftButton);
         });
         t.clickMenu("mnuSet", "mnuLanguage");
         EXPECT_EQ(t.ctx.languageId, kEnglish);
     },
     false, false},
    {"InformationRead", false,
     [](OpenEditorTest& t, const QString&) {
         // No radio on the port: the read ends with the port message.
         t.clickMenu("mnuEdit", "mnuEMG");
         EXPECT_FALSE(t.prompt.shown.isEmpty());
     },
     false, false},
    {"ClosingTheEditorsFrame", false,
     [](OpenEditorTest& t, const QString&) {
         auto* frame = qobject_cast<QMdiSubWindow*>(t.channelWindow()->parentWidget());
         ASSERT_NE(frame, nullptr);
         frame->close(); // what the frame's close button does
         EXPECT_EQ(t.channelWindow(), nullptr);
     },
     false, false},
};

INSTANTIATE_TEST_SUITE_P(Commands, CommandCommitTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::Values(Editor::List, Editor::Text)),
                         [](const ::testing::TestParamInfo<std::tuple<CommandCase, Editor>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Editor::List ? "_List" : "_Text");
                         });

TEST_F(OpenEditorTest, ATypoOverAChannelKeepsTheChannelInTheSavedFile) {
    startProgram();
    const ChannelRecord before = ctx.doc.document.channels.records[0][0];
    const int countBefore = ctx.doc.document.channels.ChannelCount[0];
    ASSERT_EQ(before.ChannelNo, 1);
    clickCell(1, 1);
    text1()->selectAll();
    QTest::keyClicks(text1(), QStringLiteral("29.95"));
    const QString path = install.scratch(QStringLiteral("typo.dat"));
    prompt.saveFiles << path;
    clickMenu("mnuFile", "mnuFileSaveAs");

    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Frequency is out of range.")});
    const auto saved = ParseDocument(ReadWholeFile(path));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->channels.ChannelCount[0], countBefore);
    EXPECT_EQ(saved->channels.records[0][0], before);
}

TEST_F(OpenEditorTest, FrequencyTheRulesRefuseIsToldAndNotSaved) {
    startProgram();
    clickCell(3, 1);
    QTest::keyClicks(text1(), QStringLiteral("."));
    const QString path = install.scratch(QStringLiteral("refused.dat"));
    prompt.saveFiles << path;
    clickMenu("mnuFile", "mnuFileSaveAs");

    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Frequency is out of range.")});
    const auto saved = ParseDocument(ReadWholeFile(path));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->channels.ChannelCount[0], ctx.doc.saved.channels.ChannelCount[0]);
    for (int p = 0; p < saved->channels.ChannelCount[0]; ++p)
        EXPECT_NE(saved->channels.records[0][p].ChannelNo, 3);
}

} // namespace
} // namespace qm::test

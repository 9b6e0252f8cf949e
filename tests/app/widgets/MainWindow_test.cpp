// The main window driven through its menus, toolbar, tree and drag bar: title, document
// commands with their questions, exit, window position, tree panel.
#include "MainWindowFixture.h"

#include "app/FileFolders.h"

#include "common/widgets/Twips.h"
#include "model/DataFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <string>

namespace qm::test {
namespace {

// Tests that build one main window from the default fresh-installation settings and drive it
// through the scripted prompt.
class MainWindowTest : public MainWindowFixture {
protected:
    // An edit the modified test sees: the first message line.
    void editDocument(const char* line = "EDITED") {
        // The edited line differs from the new document's, so the document counts as modified
        // until it is saved or replaced.
        ctx.doc.document.MessageLine1 = FixedText<32>::withNul(QByteArray(line));
        ASSERT_TRUE(IsDocumentModified(ctx.doc));
    }
    QByteArray fileBytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a check on a missing file compares
        // against zero bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A case of a system locale Chinese or not is named by it.
template <typename Case>
std::string SystemLanguageName(const ::testing::TestParamInfo<Case>& info) {
    // Names the two instances of a suite by system language instead of by index.
    return info.param.chineseSystem ? "ChineseSystem" : "EnglishSystem";
}
template <typename Case> void PrintSystemLanguage(const Case& c, std::ostream* out) {
    *out << (c.chineseSystem ? "Chinese system" : "English system");
}

struct TitleCase {
    bool chineseSystem;
    const char* title;
};

// Lets gtest print a case by its language instead of as raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out) {
    PrintSystemLanguage(c, out);
}

class MainWindowTitleTest : public MainWindowFixture,
                            public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MainWindowTitleTest, TitleNamesModelBandAndFileInTheInterfaceLanguage) {
    startProgram(GetParam().chineseSystem);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
}

// The model and band are the same in both cases; only the file-name label follows the interface
// language.
INSTANTIATE_TEST_SUITE_P(
    Languages, MainWindowTitleTest,
    ::testing::Values(TitleCase{false,
                                "KAVEL QM-8300[28.000000 - 29.700000 MHz][File Name:new.dat]"},
                      TitleCase{true, "KAVEL QM-8300[28.000000 - 29.700000 MHz][文件名:new.dat]"}),
    SystemLanguageName<TitleCase>);

TEST_F(MainWindowTest, StatusBarShowsModelBandAndPort) {
    startProgram();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Panel2"))->text(),
              QStringLiteral("KAVEL QM-8300[28.000000 - 29.700000 MHz]"));
    // COM1 is comPort=1 from the settings text startProgram writes.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Panel3"))->text(), QStringLiteral("COM1"));
}

// The toolbar's New has no confirmation of its own: it asks only the save question, and only
// when there are unsaved changes.
TEST_F(MainWindowTest, ToolbarNewAsksOnlyToSaveChanges) {
    startProgram();
    toolButton(QStringLiteral("tbNew"))->trigger();
    // The first New comes on an untouched document, so no prompt at all is expected.
    EXPECT_TRUE(prompt.shown.isEmpty());
    editDocument();
    QPointer<QWidget> before = child(QStringLiteral("frmCommChInfo"));
    // The answer is tied to the save question by its kind; No discards the edit without writing a
    // file.
    prompt.answerKind(TextId::MsgSaveChanges, PromptAnswer::No);
    toolButton(QStringLiteral("tbNew"))->trigger();
    EXPECT_EQ(prompt.kinds(), QList<PromptKind>{TextId::MsgSaveChanges});
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    EXPECT_NE(ctx.doc.document.MessageLine1.text(), QStringLiteral("EDITED"));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    EXPECT_TRUE(before.isNull()); // closed, and a new one opened
}

TEST_F(MainWindowTest, MenuNewAsksAndCancelKeepsTheDocument) {
    startProgram();
    editDocument();
    // The save question comes first (answered No: not to be saved), then New's own.
    prompt.answerKind(TextId::MsgSaveChanges, PromptAnswer::No);
    // The save question is answered by kind, so this queued Cancel goes to New's own warning and
    // leaves the edit in place.
    prompt.answers << PromptAnswer::Cancel;
    menuEntry(QStringLiteral("mnuFileNew"))->trigger();
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].kind, TextId::MsgSaveChanges);
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("All data will be cleared."));
    EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.shown[1].buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(IsDocumentModified(ctx.doc));

    // The document is still modified, so the save question comes again; only New's warning takes
    // this Ok.
    prompt.answers << PromptAnswer::Ok;
    menuEntry(QStringLiteral("mnuFileNew"))->trigger();
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

TEST_F(MainWindowTest, SavingANewDocumentGoesThroughTheSaveDialog) {
    startProgram();
    const QString path = install.scratch(QStringLiteral("first.dat"));
    prompt.saveFiles << path;
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();

    // Proposed in the documents folder, never in the working folder.
    EXPECT_EQ(prompt.proposedSavePaths,
              QStringList{QDir(DocumentsFolder()).filePath(QStringLiteral("new.dat"))});
    // A document with no file yet goes straight to the save dialog, with no overwrite question.
    EXPECT_TRUE(prompt.shown.isEmpty()); // no overwrite question for a new document
    EXPECT_EQ(fileBytes(path).size(), DataFileLayout::kFileSize);
    EXPECT_FALSE(ctx.doc.hasNoFile);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:first.dat]")));
}

TEST_F(MainWindowTest, SavingAnOpenedDocumentAsksBeforeOverwritingAndNamesTheFile) {
    startProgram();
    // The first Save As gives the document a file, so the plain Save below asks before overwriting
    // it.
    const QString path = saveAs(QStringLiteral("kept.dat"));
    const QByteArray saved = fileBytes(path);
    editDocument();

    prompt.answers << PromptAnswer::Cancel;
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text,
              '"' + path + QStringLiteral("\"file will be Overwrite,Continue?"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::OkCancel);
    // After Cancel, the file still holds what the earlier Save As wrote.
    EXPECT_EQ(fileBytes(path), saved);

    prompt.answers << PromptAnswer::Ok;
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_NE(fileBytes(path), saved);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

TEST_F(MainWindowTest, CancelledSaveAsDialogChangesNothing) {
    startProgram();
    // An empty path answers the save dialog as cancelled.
    prompt.saveFiles << QString();
    menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
    EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("new.dat"));
    EXPECT_TRUE(ctx.doc.hasNoFile);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:new.dat]")));
}

// A Save As that cannot write its file leaves the document known by its previous name: the
// title, the current path and a later Save all name the file that was last written.
TEST_F(MainWindowTest, FailedSaveAsKeepsThePreviousNameAndTitle) {
    startProgram();
    // The folders in this path do not exist, so writing fails and the prompt shows "file error.".
    const QString unwritable = install.scratch(QStringLiteral("no/such/folder/lost.dat"));
    prompt.saveFiles << unwritable;
    menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("file error."));
    EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("new.dat"));
    EXPECT_TRUE(ctx.doc.hasNoFile);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:new.dat]")));

    const QString kept = saveAs(QStringLiteral("kept.dat"));
    editDocument();
    prompt.saveFiles << unwritable;
    menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
    // The second failure also comes after a successful save, and it must not replace kept.dat as
    // the known file.
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_EQ(ctx.doc.currentFilePath, kept);
    EXPECT_FALSE(ctx.doc.hasNoFile);
    // The edit is still unsaved: the title says so.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:kept.dat] *")));
    EXPECT_TRUE(IsDocumentModified(ctx.doc));

    prompt.shown.clear();
    prompt.answers << PromptAnswer::Ok;
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();
    // The later Save targets kept.dat, the last file written, and asks about overwriting that one.
    EXPECT_EQ(prompt.texts(),
              QStringList{'"' + kept + QStringLiteral("\"file will be Overwrite,Continue?")});
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

TEST_F(MainWindowTest, OpenWithUnsavedChangesCancelStopsBeforeTheDialog) {
    startProgram();
    editDocument();
    prompt.answers << PromptAnswer::Cancel;
    prompt.openFiles << QStringLiteral("/nonexistent/never-asked.dat");
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("File has been modify,save it now?"));
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    // The queued open path is still unused, so the open dialog never ran after Cancel.
    EXPECT_EQ(prompt.openFiles.size(), 1); // the open dialog was not shown
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
}

TEST_F(MainWindowTest, OpenWithUnsavedChangesYesSavesFirstThenOpens) {
    startProgram();
    const QString other = saveAs(QStringLiteral("other.dat"));
    // The second Save As makes current.dat the document's file, so Yes below writes there and not
    // to other.dat.
    const QString current = saveAs(QStringLiteral("current.dat"));
    editDocument("UNSAVED");

    prompt.answers << PromptAnswer::Yes;
    prompt.openFiles << other;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();

    // The edit reached current.dat before other.dat was opened.
    ASSERT_TRUE(OpenDataFile(ctx, current)); // reads it back into the context
    EXPECT_EQ(ctx.doc.document.MessageLine1.text(), QStringLiteral("UNSAVED"));
    ASSERT_TRUE(OpenDataFile(ctx, other));
    EXPECT_NE(ctx.doc.document.MessageLine1.text(), QStringLiteral("UNSAVED"));
}

TEST_F(MainWindowTest, OpenedFileGivesTitleAndChannelWindow) {
    startProgram();
    const QString path = saveAs(QStringLiteral("opened.dat"));
    // The toolbar New on an unmodified document resets the document without asking, so the Open
    // below starts from new.dat.
    toolButton(QStringLiteral("tbNew"))->trigger();
    prompt.openFiles << path;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(ctx.doc.currentFilePath, path);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:opened.dat]")));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
}

// A data file of version V500, and a version table that hands V500 to program version V510.
class IncompatibleFileTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The table must exist before startProgram: V500 data files belong to program V510
        // (Firm1=V510V500), while the running program is V600.
        ASSERT_NO_FATAL_FAILURE(useVersionsV600AndV510());
        startProgram();
        oldFile = saveAs(QStringLiteral("old.dat"));
        QByteArray bytes = fileBytes(oldFile);
        // The first four bytes of the saved file are overwritten with V500. The prompt later
        // reports the file as V5.00 against program V6.00.
        bytes.replace(0, 4, "V500");
        QFile f(oldFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // The document on screen is known by another name than the file.
        ctx.doc.currentFilePath = QStringLiteral("shown.dat");
        // The title is redrawn with shown.dat, so the tests can tell whether Open touched the
        // title or the path.
        window->showTitle();
        titleBefore = window->windowTitle();
        documentBefore = ctx.doc.document;
        prompt.openFiles << oldFile;
    }
    QString oldFile;
    QString titleBefore;
    RadioDocument documentBefore;
};

TEST_F(IncompatibleFileTest, AnsweringNoLeavesTitleDocumentAndPath) {
    prompt.answers << PromptAnswer::No;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("incompatible version. It may cause unknown error.To start the "
                             "corresponding software version, or not?\r\nDataFile version is "
                             "V5.00\r\nprogramming software is V6.00"));
    EXPECT_EQ(window->windowTitle(), titleBefore);
    EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("shown.dat"));
    EXPECT_TRUE(ctx.doc.document == documentBefore);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(endedAtOnce, 0);
}

TEST_F(IncompatibleFileTest, AnsweringYesStartsTheMatchingVersionAndEndsAtOnce) {
    prompt.answers << PromptAnswer::Yes;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    // The matching version is started from its folder under the installation root:
    // root/V510/QM_8300.
    EXPECT_EQ(launcher.started, QStringList{install.root() + QStringLiteral("/V510/QM_8300")});
    EXPECT_EQ(endedAtOnce, 1);
    // Yes also leaves the document untouched; only the launch and the counted end happen.
    EXPECT_TRUE(ctx.doc.document == documentBefore);
}

TEST_F(MainWindowTest, ExitWithUnsavedChangesCancelKeepsTheProgramAndItsChanges) {
    startProgram();
    editDocument();
    prompt.answers << PromptAnswer::Cancel;
    menuEntry(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("File has been modify,save it now?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
    // A cancelled exit stores no window position, so the redirected store has no MainWidth.
    EXPECT_FALSE(
        QSettings(QStringLiteral("QM_8300")).contains(QStringLiteral("Settings/MainWidth")));
}

TEST_F(MainWindowTest, ExitStoresTheWindowPositionInTwipsAndTheNextStartUsesIt) {
    startProgram();
    window->resize(900, 640);
    window->move(40, 30);
    QApplication::processEvents();
    const QPoint pos = window->pos();
    editDocument();
    prompt.answers << PromptAnswer::No;
    // No discards the edit, so the exit goes on and stores the position.
    menuEntry(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_FALSE(window->isVisible());

    QSettings store(QStringLiteral("QM_8300"));
    store.beginGroup(QStringLiteral("Settings"));
    EXPECT_EQ(store.value(QStringLiteral("MainWidth")).toInt(), pixelsToTwips(900, window.get()));
    EXPECT_EQ(store.value(QStringLiteral("MainHeight")).toInt(), pixelsToTwips(640, window.get()));
    EXPECT_EQ(store.value(QStringLiteral("MainLeft")).toInt(),
              pixelsToTwips(pos.x(), window.get()));

    // The closed window is dropped before startProgram builds a new one, which reads the stored
    // size back as 900 by 640 pixels.
    window.reset();
    startProgram();
    EXPECT_EQ(window->size(), QSize(900, 640));
}

// A position and size read and stored back without the window being moved stay as they
// were, also where twips and pixels do not divide evenly (15 twips a pixel at 96 dpi).
TEST_F(MainWindowTest, StartAndExitWithoutMovingKeepsTheStoredPosition) {
    // At 96 dpi, 1007 twips is about 67.13 pixels, and 67 whole pixels give back 1005 twips. The
    // second placement must still read 1007 after two start-and-exit runs.
    const Placement placements[] = {{100, 100, 14500, 10500}, {1007, 53, 12001, 9008}};
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement[0]);
        storePlacement(placement);
        // Two runs show that values already stored once by the program do not drift either.
        for (int run = 0; run < 2; ++run) {
            startProgram();
            ASSERT_NO_FATAL_FAILURE(exitFromTheMenu());
        }
        const Placement stored = storedPlacement();
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i], placement[i]) << kPlacementKeys[i];
    }
}

TEST_F(MainWindowTest, FirstStartUsesTheDefaultPosition) {
    startProgram();
    // 15600 by 10500 twips, which is 1040 by 700 pixels at 96 dpi, when no position has been
    // stored.
    EXPECT_EQ(window->width(), twipsToPixels(15600, window.get()));
    EXPECT_EQ(window->height(), twipsToPixels(10500, window.get()));
}

class DragBarTest : public MainWindowTest {
protected:
    void drag(int dx) {
        auto* bar = window->findChild<QWidget*>(QStringLiteral("CommandMove"));
        ASSERT_NE(bar, nullptr);
        const QPoint start(bar->width() / 2, bar->height() / 2);
        // Press at the bar's centre, move dx to the right with the left button held, release
        // there. The panel width is expected to change by dx.
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        // The move is built by hand so that it carries the held left button, which the bar needs
        // in order to follow the drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start.x() + dx, start.y()),
                         bar->mapToGlobal(QPointF(start.x() + dx, start.y())), Qt::LeftButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(dx, 0));
        QApplication::processEvents();
    }
    int panelWidth() { return window->findChild<QWidget*>(QStringLiteral("Picture1"))->width(); }
};

TEST_F(DragBarTest, PanelFollowsTheBarButNeverBelow300Twips) {
    startProgram();
    const int start = panelWidth();
    drag(40);
    EXPECT_EQ(panelWidth(), start + 40);

    // At 96 dpi the 300-twip minimum is 20 pixels, so this target is 18 pixels.
    const int tooNarrow = twipsToPixels(300, window.get()) - 2;
    drag(tooNarrow - panelWidth());
    // A drag below the minimum is ignored rather than clamped: the width stays at start plus 40.
    EXPECT_EQ(panelWidth(), start + 40);

    // 21 pixels, just above the minimum, which the panel takes exactly.
    const int narrowest = twipsToPixels(300, window.get()) + 1;
    drag(narrowest - panelWidth());
    EXPECT_EQ(panelWidth(), narrowest);
}

TEST_F(MainWindowTest, TreeViewEntryAndCloseButtonToggleThePanelAndItsCheckMark) {
    startProgram();
    auto* panel = window->findChild<QWidget*>(QStringLiteral("Picture1"));
    QAction* entry = menuEntry(QStringLiteral("mnuTreeView"));
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(panel->isVisible());

    // The action named Toolbar1_删除 hides the panel the same way the menu entry does, and also
    // clears the entry's check mark.
    window->findChild<QAction*>(QStringLiteral("Toolbar1_删除"))->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(entry->isChecked());
}

TEST_F(MainWindowTest, TreeNodesOpenEachEditorOnceAndFocusAnOpenOne) {
    startProgram();
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->text(0), QStringLiteral("KAVEL QM-8300"));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("&Channel Information"));

    auto click = [&](int node) {
        QTreeWidgetItem* item = root->child(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    };
    QPointer<QWidget> channel = child(QStringLiteral("frmCommChInfo"));
    // Clicks on nodes 1, 2 and 1 open two editors beside the channel window. The repeated click
    // focuses node 1's editor instead of opening a second one.
    click(1);
    click(2);
    click(1);
    EXPECT_EQ(openChildNames().size(), 3);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("FrmOptFeatures"));
    // Node 0 brings the channel window opened at start-up to the front; it is the same object, and
    // no new window appears.
    click(0);
    EXPECT_FALSE(channel.isNull());
    EXPECT_EQ(child(QStringLiteral("frmCommChInfo")), channel.data());
    EXPECT_EQ(openChildNames().size(), 3);

    menuEntry(QStringLiteral("mnuCloseAll"))->trigger();
    EXPECT_TRUE(openChildNames().isEmpty());
}

// The nodes keep the menu captions, access key marks included; what the tree shows is the
// caption as a menu shows it.
TEST_F(MainWindowTest, TreeNodesShowTheMenuCaptionsWithoutAccessKeys) {
    const struct {
        bool chineseSystem;
        const char* shown[4];
    } cases[] = {
        {false,
         {"Channel Information", "Option Features", "Local Information", "Embedded Message"}},
        {true, {"信道信息", "可选功能", "本机信息", "嵌入信息"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chineseSystem);
        startProgram(c.chineseSystem);
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        auto* delegate = qobject_cast<QStyledItemDelegate*>(tree->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        ASSERT_EQ(root->childCount(), 4);
        // The delegate's displayText gives the caption as shown, here the root's model name.
        EXPECT_EQ(delegate->displayText(root->text(0), QLocale()), QStringLiteral("KAVEL QM-8300"));
        for (int node = 0; node < 4; ++node) {
            const QString text = root->child(node)->text(0);
            // The stored node text keeps its access key mark; only the delegate drops it.
            EXPECT_TRUE(text.contains(QLatin1Char('&'))) << text.toStdString();
            EXPECT_EQ(delegate->displayText(text, QLocale()), QString::fromUtf8(c.shown[node]));
        }
        // Closes this case's window without questions, so the next startProgram builds a fresh one
        // in the other language.
        dropWindow();
    }
}

TEST_F(MainWindowTest, EditorClosingItselfTakesItsFrameAlong) {
    startProgram();
    QWidget* channel = child(QStringLiteral("frmCommChInfo"));
    ASSERT_NE(channel, nullptr);
    channel->close();
    // The frame goes away later through the event loop, so the test waits up to 5000 ms for the
    // list of sub-windows to empty.
    EXPECT_TRUE(WaitFor([&] { return window->mdiArea()->subWindowList().isEmpty(); }, 5000));
}

// The object name of the box differs by language, and only the Chinese box has the system
// information button.
struct AboutCase {
    bool chineseSystem;
    const char* box;
    bool offersSystemInformation;
};

void PrintTo(const AboutCase& c, std::ostream* out) {
    PrintSystemLanguage(c, out);
}

class AboutBoxTest : public MainWindowFixture, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutBoxTest, AboutBoxOfTheInterfaceLanguage) {
    startProgram(GetParam().chineseSystem);
    QString version;
    bool hasSystemInformation = false;
    // Set up before the trigger: the box runs modally, so trigger returns only after this action
    // has clicked OK.
    whenModal(window.get(), QString::fromLatin1(GetParam().box), [&](QWidget* box) {
        version = box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        auto* sysInfo = box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
        hasSystemInformation = sysInfo != nullptr;
        if (sysInfo)
            QTest::mouseClick(sysInfo, Qt::LeftButton);
        // The button's prompt answers from the scripted queue, so the click returns before OK is
        // pressed.
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    toolButton(QStringLiteral("tbAbout"))->trigger();
    EXPECT_TRUE(version.endsWith(QStringLiteral("6.0.0")));
    EXPECT_EQ(hasSystemInformation, GetParam().offersSystemInformation);
    if (GetParam().offersSystemInformation) {
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("此时系统信息不可用")});
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBoxTest,
                         ::testing::Values(AboutCase{false, "FrmAbout2", false},
                                           AboutCase{true, "frmAbout", true}),
                         SystemLanguageName<AboutCase>);

} // namespace
} // namespace qm::test

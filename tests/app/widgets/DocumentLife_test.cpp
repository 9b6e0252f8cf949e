// The document's life in the main window, driven as a user drives it: the save question before
// any command that replaces the document or ends the program, a document without a file saved
// only through the Save As dialog, the modified mark of the title and the status bar, where
// the file dialogs start, and the keyboard's way to every command.
#include "ChannelWindowFixture.h"

#include "app/Backups.h"
#include "app/FileFolders.h"
#include "common/IniFile.h"
#include "link/LinkEngine.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include <functional>

namespace qm::test {
namespace {

class DocumentLifeTest : public ChannelWindowFixture {
public:
    using MainWindowFixture::menuEntry;
    using MainWindowFixture::toolButton;
    // A document saved as kept.dat, then edited in the channel window: modified, one step to
    // undo, the file on disk older than the document.
    void editSavedDocument() {
        startProgram();
        keptFile = saveAs(QStringLiteral("kept.dat"));
        ASSERT_TRUE(QFileInfo::exists(keptFile));
        typeFrequency(3, QStringLiteral("28.5"));
        ASSERT_TRUE(window->session().modified());
        ASSERT_TRUE(undo()->isEnabled());
        prompt.shown.clear();
        prompt.proposedSavePaths.clear();
    }
    // The band list of the channel window moved to the other band, as the keyboard does.
    void changeBand() {
        showChannelWindow();
        auto* band = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo3"));
        band->setFocus();
        QTest::keyClick(band, band->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        settle();
    }
    QLabel* statusPanel() const { return window->findChild<QLabel*>(QStringLiteral("Panel1")); }

    QString keptFile;
};

// A command that replaces the document (or ends the program), as the user gives it.
struct Replacing {
    const char* name;
    std::function<void(DocumentLifeTest&)> give;
};

void PrintTo(const Replacing& c, std::ostream* out) {
    *out << c.name;
}

const Replacing kReplacing[] = {
    {"MenuNew", [](DocumentLifeTest& t) { t.menuEntry(QStringLiteral("mnuFileNew"))->trigger(); }},
    {"ToolbarNew", [](DocumentLifeTest& t) { t.toolButton(QStringLiteral("tbNew"))->trigger(); }},
    {"InitialSetting",
     [](DocumentLifeTest& t) { t.menuEntry(QStringLiteral("MnuInitial"))->trigger(); }},
    {"BandChange", [](DocumentLifeTest& t) { t.changeBand(); }},
    {"Read",
     [](DocumentLifeTest& t) { t.menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger(); }},
    {"Open", [](DocumentLifeTest& t) { t.menuEntry(QStringLiteral("mnuFileOpen"))->trigger(); }},
    {"OpenBackup",
     [](DocumentLifeTest& t) { t.menuEntry(QStringLiteral("mnuFileOpenBackup"))->trigger(); }},
    {"Exit", [](DocumentLifeTest& t) { t.window->close(); }},
};

class SaveQuestionTest : public DocumentLifeTest,
                         public ::testing::WithParamInterface<Replacing> {};

// Cancel of the save question stops the command with nothing changed: the document, its
// title, its undo history, its windows and the file on disk are as they were, and nothing
// else was asked or opened.
TEST_P(SaveQuestionTest, CancelKeepsEverything) {
    editSavedDocument();
    const QByteArray document = bytes();
    const QByteArray onDisk = ReadWholeFile(keptFile);
    const QString title = window->windowTitle();
    const QString undoText = undo()->text();
    const QString band = ctx.doc.bandText;
    prompt.answerKind(TextId::MsgSaveChanges, PromptAnswer::Cancel);

    GetParam().give(*this);
    settle();

    EXPECT_EQ(prompt.kinds(), QList<PromptKind>{TextId::MsgSaveChanges});
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompt.openFolders.isEmpty());
    EXPECT_TRUE(prompt.proposedSavePaths.isEmpty());
    EXPECT_EQ(bytes(), document);
    EXPECT_EQ(ctx.doc.bandText, band);
    EXPECT_EQ(ReadWholeFile(keptFile), onDisk);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_TRUE(undo()->isEnabled());
    EXPECT_EQ(undo()->text(), undoText);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->transfers().engine().busy());
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveQuestionTest, ::testing::ValuesIn(kReplacing),
                         [](const auto& info) { return std::string(info.param.name); });

// Yes saves the document to its file first, then the command goes on with its own question,
// if it has one; No goes on without saving. Either way the document is replaced by one without
// a file: a later Save asks for a name (proposing the previous file) and a cancelled dialog
// writes nothing.
TEST_F(DocumentLifeTest, YesSavesAndNoGoesOnBeforeTheCommandsOwnQuestion) {
    const struct {
        const Replacing& command;
        QList<PromptKind> questions;
    } cases[] = {
        {kReplacing[0], {TextId::MsgSaveChanges, TextId::MsgClearAll}}, // File > New
        {kReplacing[2], {TextId::MsgSaveChanges}},                      // Initial Setting
        {kReplacing[3], {TextId::MsgSaveChanges, TextId::MsgClearAll}}, // band change
    };
    for (const auto& c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.command.name) + (yes ? " Yes" : " No"));
            editSavedDocument();
            const QByteArray edited = bytes();
            const QByteArray onDisk = ReadWholeFile(keptFile);
            prompt.answerKind(TextId::MsgSaveChanges, yes ? PromptAnswer::Yes : PromptAnswer::No);

            c.command.give(*this);
            // The band change's new document comes from the main window's timer.
            ASSERT_TRUE(WaitFor([&] { return !undo()->isEnabled() && bytes() != edited; }));

            EXPECT_EQ(prompt.kinds(), c.questions);
            EXPECT_EQ(ReadWholeFile(keptFile), yes ? edited : onDisk);
            EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral(" *")));

            const QByteArray afterCommand = ReadWholeFile(keptFile);
            prompt.saveFiles << QString();
            menuEntry(QStringLiteral("mnuFileSave"))->trigger();
            ASSERT_EQ(prompt.proposedSavePaths.size(), 1);
            EXPECT_EQ(prompt.proposedSavePaths.last(), keptFile);
            EXPECT_EQ(ReadWholeFile(keptFile), afterCommand);
            dropWindow();
            prompt = ScriptedPrompt();
            QFile::remove(keptFile);
        }
    }
}

// A document read from the radio has no file: Exit > Yes saves it through the Save As dialog,
// which starts in the documents folder, never as "new.dat" in the working folder; Cancel in
// that dialog keeps the program running.
TEST_F(DocumentLifeTest, ExitYesOnAReadDocumentAsksWhereToSave) {
    startProgram();
    auto radio = startRadio({});
    menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger();
    ASSERT_TRUE(WaitFor([&] {
        return !window->transfers().engine().busy() && !QApplication::activeModalWidget();
    }));
    ASSERT_TRUE(prompt.kinds().contains(TextId::MsgReadDone));
    ASSERT_TRUE(ctx.doc.hasNoFile);
    typeFrequency(3, QStringLiteral("28.5"));
    ASSERT_TRUE(window->session().modified());
    const QString strayFile = QDir::current().filePath(QStringLiteral("new.dat"));
    const bool strayBefore = QFileInfo::exists(strayFile);
    const QByteArray strayBytes = strayBefore ? ReadWholeFile(strayFile) : QByteArray();
    prompt.answerKind(TextId::MsgSaveChanges, PromptAnswer::Yes);

    prompt.saveFiles << QString(); // the dialog cancelled: the program stays
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompt.proposedSavePaths.size(), 1);
    EXPECT_EQ(prompt.proposedSavePaths[0], QDir(DocumentsFolder()).filePath("new.dat"));

    const QString chosen = install.scratch(QStringLiteral("from-radio.dat"));
    prompt.saveFiles << chosen;
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The file holds the document with the channel typed after the read.
    EXPECT_EQ(ReadWholeFile(chosen), SerializeDocument(ctx.doc.document));
    const int group = ctx.doc.document.channels.CurrentGroup;
    QStringList received;
    for (const auto& channel : ctx.doc.document.channels.records[group])
        received << StoredToDisplay(ctx.doc, channel.RxFreq).text;
    EXPECT_TRUE(received.contains(QStringLiteral("28.500000"))) << received.join(' ').toStdString();
    EXPECT_EQ(QFileInfo::exists(strayFile), strayBefore);
    if (strayBefore) {
        EXPECT_EQ(ReadWholeFile(strayFile), strayBytes);
    }
}

// The title ends with " *" and the status bar says so while the document differs from its
// saved copy: after an edit, not after undoing it, again after redo, not after a save.
TEST_F(DocumentLifeTest, TitleAndStatusBarMarkUnsavedChanges) {
    startProgram();
    const QString clean = window->windowTitle();
    EXPECT_FALSE(clean.endsWith(QStringLiteral(" *")));
    EXPECT_EQ(statusPanel()->text(), QString());

    typeFrequency(3, QStringLiteral("28.5"));
    EXPECT_EQ(window->windowTitle(), clean + QStringLiteral(" *"));
    EXPECT_EQ(statusPanel()->text(), QStringLiteral("Unsaved changes"));

    undo()->trigger();
    EXPECT_EQ(window->windowTitle(), clean);
    EXPECT_EQ(statusPanel()->text(), QString());
    redo()->trigger();
    EXPECT_EQ(window->windowTitle(), clean + QStringLiteral(" *"));

    const QString path = saveAs(QStringLiteral("marked.dat"));
    EXPECT_EQ(window->windowTitle(),
              QString(clean).replace(QStringLiteral("new.dat"), QStringLiteral("marked.dat")));
    EXPECT_EQ(statusPanel()->text(), QString());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(DocumentLifeTest, StatusBarSaysUnsavedChangesInChinese) {
    startProgram(true);
    ASSERT_EQ(ctx.languageId, kChinese);
    typeFrequency(3, QStringLiteral("28.5"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(statusPanel()->text(), QStringLiteral("有未保存的修改"));
}

// The open dialog starts in the current file's folder, else in the last folder a file was
// chosen in (kept across runs), else in the documents folder; Open Backup in the backup
// folder.
TEST_F(DocumentLifeTest, FileDialogsStartInTheFileTheLastOrTheDocumentsFolder) {
    startProgram();
    const QString backups = install.scratch(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(backups));
    ASSERT_TRUE(IniFile(ctx.paths.settingsFile).write(kBackupSection, kBackupFolderKey, backups));
    const QString folderA = install.scratch(QStringLiteral("a"));
    const QString folderB = install.scratch(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(folderA) && QDir().mkpath(folderB));

    // A fresh document: no file, no folder used yet.
    prompt.openFiles << QString();
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_EQ(prompt.openFolders.size(), 1);
    EXPECT_EQ(prompt.openFolders[0], DocumentsFolder());
    EXPECT_NE(prompt.openFolders[0], QDir::currentPath());

    // Saved in A: A is the current file's folder, even after a file was chosen in B.
    prompt.saveFiles << QDir(folderA).filePath("doc.dat");
    menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(QDir(folderA).filePath("doc.dat")));
    const QString other = QDir(folderB).filePath("other.dat");
    ASSERT_TRUE(QFile::copy(QDir(folderA).filePath("doc.dat"), other));
    prompt.openFiles << other << QString();
    whenModal(window.get(), QStringLiteral("FrmCompare"), [](QWidget* w) { w->close(); });
    menuEntry(QStringLiteral("mnuFileCompare"))->trigger();
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_EQ(prompt.openFolders.size(), 3);
    EXPECT_EQ(prompt.openFolders[2], folderA);

    // Open Backup starts in the backup folder.
    prompt.openFiles << QString();
    menuEntry(QStringLiteral("mnuFileOpenBackup"))->trigger();
    ASSERT_EQ(prompt.openFolders.size(), 4);
    EXPECT_EQ(prompt.openFolders[3], backups);

    // The next run, on a document without a file: the last folder a file was chosen in.
    dropWindow();
    InitialiseNewDocument(ctx);
    createWindow();
    prompt.openFiles << QString();
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_EQ(prompt.openFolders.size(), 5);
    EXPECT_EQ(prompt.openFolders[4], folderB);
}

// Every File and Window command has a visible entry with an access key; Ctrl+N, Ctrl+O,
// Ctrl+S and Ctrl+P are File's, Ctrl+F4 closes the active child window.
TEST_F(DocumentLifeTest, CommandsHaveEntriesAccessKeysAndShortcuts) {
    startProgram();
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs",
                             "mnuFileOpenBackup", "mnuFilePrint", "mnuWindowClose"}) {
        QAction* entry = menuEntry(QString::fromLatin1(name));
        EXPECT_TRUE(entry->isVisible()) << name;
        EXPECT_TRUE(entry->text().contains(QLatin1Char('&'))) << name;
    }
    EXPECT_EQ(menuEntry("mnuFileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(menuEntry("mnuFileOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(menuEntry("mnuFileSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    // New entries stand after the described ones.
    const QList<QAction*> file = window->menus().menu(QStringLiteral("mnuFile"))->actions();
    const qsizetype compare = file.indexOf(menuEntry("mnuFileCompare"));
    EXPECT_EQ(file.indexOf(menuEntry("mnuFileOpenBackup")), compare + 1);
    EXPECT_EQ(file.indexOf(menuEntry("mnuFilePrint")), compare + 2);

    window->activateWindow();
    bool printListShown = false;
    whenModal(window.get(), QStringLiteral("FrmPrintList"), [&](QWidget* w) {
        printListShown = true;
        static_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printListShown);

    window->openChildWindow(ChildKind::Options);
    ASSERT_EQ(openChildNames().size(), 2);
    QWidget* active = window->mdiArea()->activeSubWindow()->widget();
    const QString activeName = active->objectName();
    window->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(active, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(openChildNames().size(), 1);
    EXPECT_FALSE(openChildNames().contains(activeName));
}

} // namespace
} // namespace qm::test

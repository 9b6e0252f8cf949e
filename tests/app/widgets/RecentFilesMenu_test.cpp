// The recent files of the File menu and files dropped on the main window: Open, Save As and
// the command line put a file at the top; an entry opens its file as File > Open does; a file
// that is gone is said and leaves the list; the list outlives the window; a dropped data file
// opens, anything else is refused.
#include "MainWindowFixture.h"

#include "model/DataFile.h"
#include "model/Frequency.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>

namespace qm::test {
namespace {

class RecentFilesMenuTest : public MainWindowFixture {
protected:
    // The channel window's first receive frequency: what the window shows of the document.
    QString firstFrequencyShown() const {
        QWidget* channels = child(QStringLiteral("frmCommChInfo"));
        if (!channels)
            return QStringLiteral("<no channel window>");
        auto* grid = channels->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
        return grid && grid->item(0, 1) ? grid->item(0, 1)->text() : QString();
    }
    // Saves, through Save As, a document whose first channel receives on frequency.
    QString saveWithFrequency(const char* name, const char* frequency) {
        window->closeAllChildWindows(); // the document changes behind the channel window
        ctx.doc.document.channels.records[0][0].RxFreq =
            FixedText<8>::fromBytes(DisplayToStored(QString::fromLatin1(frequency)));
        window->openChildWindow(ChildKind::Channel);
        return saveAs(name);
    }
    QString saveAs(const char* name) {
        const QString path = install.scratch(QString::fromLatin1(name));
        prompt.saveFiles << path;
        menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
        return path;
    }
    // A new document, whose first channel is not the one saved (the file name stays).
    void newDocument() {
        window->NewDocumentCommand();
        ASSERT_NE(firstFrequencyShown(), QStringLiteral("28.765430"));
    }
    QMenu* fileMenu() const { return window->menus().menu(QStringLiteral("mnuFile")); }
    // The entries of the File menu as the user sees them: visible ones only, "-" for a
    // separator, the recent files by their caption.
    QStringList visibleEntries() const {
        QStringList out;
        for (QAction* a : fileMenu()->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    }
    // The recent entries shown: caption and status tip.
    QList<QPair<QString, QString>> recentShown() const {
        QList<QPair<QString, QString>> out;
        for (int i = 1; i <= 8; ++i) {
            QAction* a = menuEntry(QStringLiteral("mnuFileRecent%1").arg(i));
            if (a && a->isVisible())
                out.append({a->text(), a->statusTip()});
        }
        return out;
    }
    QAction* recent(int number) const {
        return menuEntry(QStringLiteral("mnuFileRecent%1").arg(number));
    }
    // Ends the window and starts a new one over the same installation and settings file.
    void restartWindow() {
        dropWindow();
        createWindow();
    }
    void editDocument() {
        ctx.doc.document.MessageLine1 = FixedText<32>::withNul(QByteArray("EDITED"));
        ASSERT_TRUE(IsDocumentModified(ctx.doc));
    }
};

TEST_F(RecentFilesMenuTest, EmptyListIsHiddenWithItsSeparatorAndExitStaysLast) {
    startProgram();
    EXPECT_EQ(visibleEntries(),
              (QStringList{"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "-",
                           "mnuFileImportChannels", "mnuFileExportChannels", "mnuFileCompare",
                           "mnuFileOpenBackup", "mnuFilePrint", "-", "mnuFileExit"}));
}

TEST_F(RecentFilesMenuTest, SaveAsOpenAndTheCommandLinePutTheFileOnTop) {
    startProgram();
    const QString a = saveAs("a.dat");
    const QString b = saveAs("b.dat");
    EXPECT_EQ(visibleEntries(),
              (QStringList{"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "-",
                           "mnuFileImportChannels", "mnuFileExportChannels", "mnuFileCompare",
                           "mnuFileOpenBackup", "mnuFilePrint", "-", "mnuFileRecent1",
                           "mnuFileRecent2", "mnuFileClearRecent", "-", "mnuFileExit"}));
    using Shown = QList<QPair<QString, QString>>;
    EXPECT_EQ(recentShown(), (Shown{{"&1 b.dat", b}, {"&2 a.dat", a}}));
    EXPECT_EQ(recent(1)->toolTip(), b);

    prompt.openFiles << a;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(recentShown(), (Shown{{"&1 a.dat", a}, {"&2 b.dat", b}}));

    // Save of the open file (after its overwrite question) also counts as use.
    const QString c = saveAs("c.dat");
    prompt.openFiles << a;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    prompt.answers << PromptAnswer::Ok;
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_EQ(recentShown(), (Shown{{"&1 a.dat", a}, {"&2 c.dat", c}, {"&3 b.dat", b}}));

    // The program opens the file of its command line with openDataFile.
    window->openDataFile(b);
    EXPECT_EQ(recentShown(), (Shown{{"&1 b.dat", b}, {"&2 a.dat", a}, {"&3 c.dat", c}}));
}

TEST_F(RecentFilesMenuTest, RefusedOpenAndFailedSaveLeaveTheListAlone) {
    startProgram();
    const QString a = saveAs("a.dat");
    const QString junk = install.scratch(QStringLiteral("junk.dat"));
    ASSERT_TRUE(WriteWholeFile(junk, "not a data file"));
    prompt.openFiles << junk;
    menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_FALSE(prompt.shown.isEmpty()); // refused with a message
    prompt.saveFiles << install.scratch(QStringLiteral("no/such/folder/x.dat"));
    menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
    EXPECT_EQ(window->recentFiles().files(), QStringList{a});
}

TEST_F(RecentFilesMenuTest, ChoosingAnEntryOpensThatFileInTheChannelWindow) {
    startProgram();
    const QString first = saveWithFrequency("first.dat", "28.765430");
    saveWithFrequency("second.dat", "29.012340");
    newDocument();
    prompt.shown.clear();

    recent(2)->trigger();

    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.currentFilePath, first);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:first.dat]")));
    EXPECT_EQ(firstFrequencyShown(), QStringLiteral("28.765430"));
    EXPECT_EQ(recent(1)->statusTip(), first);
}

TEST_F(RecentFilesMenuTest, ModifiedDocumentIsOfferedForSavingFirst) {
    startProgram();
    const QString other = saveWithFrequency("other.dat", "28.765430");
    const QString current = saveWithFrequency("current.dat", "29.012340");
    editDocument();
    prompt.shown.clear();

    prompt.answers << PromptAnswer::Cancel;
    recent(2)->trigger();
    EXPECT_EQ(prompt.texts(), QStringList{"File has been modify,save it now?"});
    EXPECT_EQ(ctx.doc.currentFilePath, current);
    EXPECT_TRUE(IsDocumentModified(ctx.doc));

    prompt.answers << PromptAnswer::Yes;
    recent(2)->trigger();
    EXPECT_EQ(ctx.doc.currentFilePath, other);
    EXPECT_EQ(firstFrequencyShown(), QStringLiteral("28.765430"));
    // The edit went into current.dat before other.dat was opened.
    ASSERT_TRUE(OpenDataFile(ctx, current));
    EXPECT_EQ(ctx.doc.document.MessageLine1.text(), QStringLiteral("EDITED"));
}

struct GoneCase {
    const char* name;
    bool folderInPlace; // a folder where the file was, rather than nothing
};
// The case by its name, so a failure names it (not the bytes of the struct).
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class RecentFileGoneTest : public RecentFilesMenuTest,
                           public ::testing::WithParamInterface<GoneCase> {};

TEST_P(RecentFileGoneTest, FileThatIsGoneIsSaidAndLeavesTheListAndNothingElseChanges) {
    startProgram();
    const QString gone = saveAs("gone.dat");
    const QString kept = saveWithFrequency("kept.dat", "29.012340");
    ASSERT_TRUE(QFile::remove(gone));
    if (GetParam().folderInPlace) {
        ASSERT_TRUE(QDir().mkpath(gone));
    }
    editDocument();
    const RadioDocument before = ctx.doc.document;
    prompt.shown.clear();

    recent(2)->trigger();

    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text,
              QStringLiteral("The file %1 no longer exists or cannot be read. It is removed from "
                             "the list of recent files.")
                  .arg(gone));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(window->recentFiles().files(), QStringList{kept});
    EXPECT_FALSE(recent(2)->isVisible());
    EXPECT_EQ(ctx.doc.currentFilePath, kept);
    EXPECT_TRUE(ctx.doc.document == before);
    EXPECT_EQ(firstFrequencyShown(), QStringLiteral("29.012340"));

    restartWindow();
    EXPECT_EQ(window->recentFiles().files(), QStringList{kept});
}

INSTANTIATE_TEST_SUITE_P(Cases, RecentFileGoneTest,
                         ::testing::Values(GoneCase{"Removed", false},
                                           GoneCase{"FolderInItsPlace", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecentFilesMenuTest, MessageOfAGoneFileIsInChineseToo) {
    startProgram(true);
    ASSERT_EQ(ctx.languageId, kChinese);
    const QString gone = saveAs("gone.dat");
    ASSERT_TRUE(QFile::remove(gone));
    prompt.shown.clear();
    recent(1)->trigger();
    EXPECT_EQ(
        prompt.texts(),
        QStringList{
            QStringLiteral("文件 %1 已不存在或无法读取，已从最近文件列表中删除。").arg(gone)});
}

TEST_F(RecentFilesMenuTest, ListSurvivesARestartOfTheWindow) {
    startProgram();
    const QString a = saveAs("a.dat");
    const QString b = saveAs("b.dat");
    restartWindow();
    using Shown = QList<QPair<QString, QString>>;
    EXPECT_EQ(recentShown(), (Shown{{"&1 b.dat", b}, {"&2 a.dat", a}}));
    EXPECT_TRUE(menuEntry(QStringLiteral("mnuFileClearRecent"))->isVisible());
}

TEST_F(RecentFilesMenuTest, ClearEmptiesTheListForGood) {
    startProgram();
    saveAs("a.dat");
    menuEntry(QStringLiteral("mnuFileClearRecent"))->trigger();
    EXPECT_TRUE(recentShown().isEmpty());
    EXPECT_FALSE(menuEntry(QStringLiteral("mnuFileClearRecent"))->isVisible());
    restartWindow();
    EXPECT_TRUE(window->recentFiles().files().isEmpty());
    EXPECT_FALSE(menuEntry(QStringLiteral("mnuFileRecentSeparator"))->isVisible());
}

TEST_F(RecentFilesMenuTest, ListKeepsTheEightMostRecent) {
    startProgram();
    QStringList saved;
    for (int i = 1; i <= 9; ++i)
        saved.prepend(saveAs(QStringLiteral("f%1.dat").arg(i).toLatin1().constData()));
    saved.removeLast(); // f1.dat, the oldest
    QStringList shown;
    for (const auto& entry : recentShown())
        shown << entry.second;
    EXPECT_EQ(shown, saved);
    EXPECT_EQ(recent(8)->text(), QStringLiteral("&8 f2.dat"));
}

TEST_F(RecentFilesMenuTest, LanguageChangeRelabelsTheClearEntry) {
    startProgram();
    saveAs("a.dat");
    QAction* clear = menuEntry(QStringLiteral("mnuFileClearRecent"));
    EXPECT_EQ(clear->text(), QStringLiteral("Clea&r Recent Files"));
    ctx.languageId = kChinese;
    window->Change_Language();
    EXPECT_EQ(clear->text(), QStringLiteral("清除最近文件列表(&R)"));
    EXPECT_EQ(recent(1)->text(), QStringLiteral("&1 a.dat"));
}

// A settings file that cannot be written never stops a save: the list goes on in memory and
// the reason is said once.
TEST_F(RecentFilesMenuTest, UnwritableSettingsFileIsSaidOnceAndSavesGoOn) {
    startProgram();
    ASSERT_TRUE(QFile::remove(ctx.paths.settingsFile));
    ASSERT_TRUE(QDir().mkpath(ctx.paths.settingsFile)); // a folder in its place
    prompt.shown.clear();
    const QString a = saveAs("a.dat");
    const QString b = saveAs("b.dat");
    EXPECT_EQ(prompt.texts(), QStringList{"The list of recent files could not be stored in the "
                                          "settings file; it is kept until the program ends."});
    EXPECT_EQ(ReadWholeFile(b).size(), DataFileLayout::kFileSize);
    EXPECT_EQ(ctx.doc.currentFilePath, b);
    EXPECT_EQ(window->recentFiles().files(), (QStringList{b, a}));
}

// A drag from a file manager carries the file as a URL.
struct DropCase {
    const char* name;
    QStringList files; // names in the scratch folder; "http:" for a remote address
    bool accepted;
};
// The case by its name, so a failure names it (not the bytes of the struct).
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropTest : public RecentFilesMenuTest, public ::testing::WithParamInterface<DropCase> {
protected:
    // The drop goes where the user lets go: over the editor area, not the main window itself.
    bool dragEnter(QMimeData& data) {
        QWidget* target = window->mdiArea()->viewport();
        QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }
    bool drop(QMimeData& data) {
        QWidget* target = window->mdiArea()->viewport();
        QDropEvent event(QPointF(target->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents(); // the opening follows the drop
        return event.isAccepted();
    }
    QMimeData& mime(const QStringList& names) {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << (name.startsWith(QStringLiteral("http:"))
                         ? QUrl(name)
                         : QUrl::fromLocalFile(install.scratch(name)));
        m_data.setUrls(urls);
        return m_data;
    }
    QMimeData m_data;
};

TEST_P(DropTest, OnlyOneDataFileOrImageIsTaken) {
    startProgram();
    saveWithFrequency("saved.dat", "28.765430");
    ASSERT_TRUE(QFile::copy(install.scratch(QStringLiteral("saved.dat")),
                            install.scratch(QStringLiteral("COPY.DAT"))));
    ASSERT_TRUE(QFile::copy(install.scratch(QStringLiteral("saved.dat")),
                            install.scratch(QStringLiteral("list.csv"))));
    ASSERT_TRUE(WriteWholeFile(install.scratch(QStringLiteral("backup.img")), RandomImage(7)));
    EXPECT_EQ(dragEnter(mime(GetParam().files)), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(DropCase{"DataFile", {"saved.dat"}, true},
                      DropCase{"DataFileInCapitals", {"COPY.DAT"}, true},
                      DropCase{"BackupImage", {"backup.img"}, true},
                      DropCase{"TwoDataFiles", {"saved.dat", "COPY.DAT"}, false},
                      DropCase{"OtherKindOfFile", {"list.csv"}, false},
                      DropCase{"MissingDataFile", {"missing.dat"}, false},
                      DropCase{"RemoteAddress", {"http://example.org/x.dat"}, false},
                      DropCase{"Nothing", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropTest, DroppedDataFileOpensAsFileOpenDoes) {
    startProgram();
    const QString path = saveWithFrequency("dropped.dat", "28.765430");
    saveWithFrequency("other.dat", "29.012340");
    newDocument();
    editDocument();
    prompt.shown.clear();

    prompt.answers << PromptAnswer::No; // the changes of the new document are not kept
    EXPECT_TRUE(dragEnter(mime({QStringLiteral("dropped.dat")})));
    EXPECT_TRUE(drop(m_data));

    EXPECT_EQ(prompt.texts(), QStringList{"File has been modify,save it now?"});
    EXPECT_EQ(ctx.doc.currentFilePath, path);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:dropped.dat]")));
    EXPECT_EQ(firstFrequencyShown(), QStringLiteral("28.765430"));
    EXPECT_EQ(window->recentFiles().files().value(0), path);
}

TEST_F(DropTest, RefusedDropChangesNothing) {
    startProgram();
    saveWithFrequency("saved.dat", "28.765430");
    ASSERT_TRUE(QFile::copy(install.scratch(QStringLiteral("saved.dat")),
                            install.scratch(QStringLiteral("list.csv"))));
    newDocument();
    const RadioDocument before = ctx.doc.document;
    prompt.shown.clear();
    EXPECT_FALSE(drop(mime({QStringLiteral("list.csv")})));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(ctx.doc.document == before);
    EXPECT_NE(firstFrequencyShown(), QStringLiteral("28.765430"));
}

} // namespace
} // namespace qm::test

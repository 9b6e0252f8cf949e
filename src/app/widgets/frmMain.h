#pragma once
// The main window: a multiple-document area over the tiled background picture, the menus and
// the toolbar, the status bar, the tree panel that opens the editor windows, the title, the
// document commands (new, open, save, save as, initial setting, exit) and the window position
// kept between runs. The radio transfers run through RadioTransfers; the undo history and the
// modified state are the DocumentSession's, which the window shows.
#include "app/DocumentSession.h"
#include "app/RecentFiles.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/RadioTransfers.h"
#include "common/PortDirectory.h"
#include "editors/ChannelRows.h"
#include "editors/widgets/ChildWindows.h"
#include "model/AppContext.h"

#include <QImage>
#include <QMainWindow>
#include <functional>

class QLabel;
class QMdiArea;
class QMimeData;
class QMdiSubWindow;
class QTimer;

namespace qm {

class DragBar;
class TreePanel;

// The three editor windows the main window opens.
enum class ChildKind { Channel, Options, Message };

class frmMain : public QMainWindow, public MainWindowServices, public TransferHost {
    Q_OBJECT
public:
    explicit frmMain(AppContext& ctx, QWidget* parent = nullptr);
    ~frmMain() override;

    // MDIForm_Load: position, language, tree, then the new document with its channel window.
    void MDIForm_Load();
    // Re-applies the texts of LanguageId to the main window and rebuilds the tree.
    void Change_Language();
    // MainWindowServices
    void LoadNewDoc_() override;
    void showTitle() override;
    // An editor window's change: one step of the undo history.
    void documentEdited(const TextMessage& name) override;
    // A change of the channel grid: one step that undo and redo show at its group and rows.
    void channelsEdited(const TextMessage& name, int group, const std::vector<int>& rows) override;
    // NewDocumentCommand without question.
    void LoadNewDoc() { NewDocumentCommand(); }
    void LoadBKPic();
    // The information read; on success the viewer opens.
    void ReadRMGDataFromRadio();
    // The radio transfers (read, write, information read) and their link engine.
    RadioTransfers& transfers() { return *m_transfers; }

    // Document commands.
    void NewDocumentCommand();
    void InitialSettingCommand();
    // File > Open after the file dialog: opens path (refused files are reported) and shows
    // the document in its channel window. Also the file named on the command line.
    void openDataFile(const QString& path);

    // The recently opened or saved files of the File menu (frmMainRecent.cpp), kept in the
    // settings file. Choosing one opens it as File > Open would; a file that is gone or
    // cannot be read is reported and leaves the list.
    const RecentFiles& recentFiles() const { return m_recent; }
    void openRecentFile(int index);
    // A data file or backup image dropped on the window opens as File > Open would; empty
    // when the drop is no such single local file.
    static QString droppedFile(const QMimeData* data);

    // Opens an editor window: focuses an open one, or creates it, shows it and cascades.
    QWidget* openChildWindow(ChildKind kind);
    // Every open window except the main window is closed.
    void closeAllChildWindows();
    QList<QWidget*> childWindows() const;
    // Asks every open editor window to commit the value still being edited. Save, Save As,
    // the save question of Open and Exit, New, the language change and the radio commands
    // call it first: leaving an editor for the menu bar is no focus change that commits.
    void validateChildWindows() override;

    // The title the window shows for the current document; it ends with " *" while the
    // document differs from its saved copy, and the status bar then says so.
    QString titleText() const;
    // The save question before the document is replaced or the program ends, asked when the
    // document is modified: true when the caller may go on (unchanged, saved, or not to be
    // saved), false for Cancel, a cancelled Save As dialog or a failed save. Yes saves a
    // document without a file through the Save As dialog. New, Initial Setting, the band
    // change, Open, Open Backup, a recent or dropped file, Read from Radio and Exit ask it.
    bool offerToSaveChanges() override;
    // The folder the file dialogs start in: the current file's, else the last folder used,
    // else the documents folder.
    QString dialogStartFolder() const;
    // Ends the program at once with exit code 0 (another version was started). Tests replace it.
    std::function<void()> endProgramAtOnce;

    // Where the port window and the settings search look for ports (tests: settings only).
    PortScan portScan = PortScan::SystemAndSettings;

    // The port panel of the status bar ("COM" + comPort).
    void showPortPanel() override;
    QMdiArea* mdiArea() const { return m_mdi; }

    // The editing session of the document: the undo history and the modified state. The
    // editor windows tell each change they make (documentEdited), the row commands and the
    // import record theirs. New, Open, Initial Setting, a completed read and a band change
    // start a fresh history (resetHistory).
    const DocumentSession& session() const { return m_session; }
    const DocumentHistory& history() const { return m_session.history(); }
    void resetHistory() { m_session.reset(); }
    // Edit > Undo and Edit > Redo: the editor windows commit what they hold, close, the
    // document goes back (or forward) and they open again on it.
    void undoCommand();
    void redoCommand();
    // File > Import Channels...: the file, then the import window (FrmImportChannels), which
    // shows the plan of the import and asks what OK will do; the plan accepted is applied as
    // one step of the undo history. A file that is no channel list is refused with what was
    // seen of it. File > Export Channels...: the groups (FrmExportChannels), then the file,
    // written safely.
    void importChannelsCommand();
    void exportChannelsCommand();
    // File > Compare with File...: the differences from a chosen data file or backup image
    // to the document, listed in a window. The file is only read; nothing of the document
    // (its modified state, undo history or file name) changes.
    void compareWithFileCommand();
    // Program > Write to Series of Radios...: the series window over the document, modal but
    // without an event loop of its own (the series runs on the program's).
    void writeSeriesCommand();
    MainMenus& menus() { return m_menus; }

    // TransferHost
    QWidget* hostWindow() override { return this; }
    PortScan hostPortScan() const override { return portScan; }
    void documentReplacing() override;
    void documentReplaced() override;
    void endForOtherVersion() override { endProgramAtOnce(); }

    // The row commands of the Edit menu and of the channel grid's context menu, on the rows
    // the channel window offers in the group it shows (ChannelRowsCommands.cpp). Copy and Cut
    // put the rows on the clipboard as tab-separated text with the CSV header; Paste reads
    // such text (also from a spreadsheet) and writes it on consecutive rows from the first
    // chosen row on, after asking when that overwrites channels. Every change is one step of
    // the undo history (with its group and rows), a refusal a message that changes nothing; a
    // removed emergency channel is told with the channel that took its place.
    enum class RowCommand { Copy, Cut, Paste, Delete, InsertRow, MoveUp, MoveDown, SortGroup };
    void channelRowCommand(RowCommand command);
    QList<QAction*> channelRowActions() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWindow();
    void connectCommands();
    void MDIForm_Activate();
    void rebuildTree();
    void rebuildWindowMenu();
    bool treePanelDrag(int dx);
    void setTreePanelVisible(bool visible);
    void applyBackground();
    void endIfRequested();

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuComm_Click();
    void mnuLanguage_Click();
    // Setup > Backup before Write, Verify after Write: ticked from mysetup.ini, stored there.
    void showWriteSafety();
    void storeWriteSafety();
    void mnuHelpAbout_Click();
    void showPrintList();
    void TreeView1_NodeClick(const QString& key);
    // Saves the document for the save question: to CurrentFilePath without a dialog, or
    // through the Save As dialog when the document has no file. False when it was not saved
    // (dialog cancelled, save failed) and the caller must stop.
    bool saveForQuestion();
    // The Save As dialog and the save; false when cancelled or the save failed.
    bool saveThroughDialog();
    // The file dialogs, started in dialogStartFolder() (the open dialog in folder when one is
    // given); the folder of a chosen file becomes the last folder used.
    QString askOpenPath(const QString& filter, const QString& folder = {});
    QString askSavePath(const QString& fileName, const QString& filter);
    // File > Open Backup...: the open dialog in the backup folder, then as File > Open.
    void openBackupCommand();
    // File > New from the menu or the toolbar: the save question, then (menu only) the
    // described confirmation.
    void newCommand(bool confirm);
    void loadWindowPosition();
    void storeWindowPosition();
    // The recent-file entries are created once, before "Clear Recent Files"; they show
    // m_recent, and they and their separator are hidden while it is empty.
    void buildRecentEntries();
    void showRecentFiles();
    // A successful open or save: path goes to the top of the list.
    void noteRecentFile(const QString& path);
    // The settings file could not take the list: said once per run.
    void sayRecentFilesNotStored();
    void openDroppedFile(const QString& path);

    // The stored position and size as read (twips: left, top, width, height) and the pixels
    // they were shown at: a value whose pixels have not changed is stored back as it was
    // read, so that the rounding between twips and pixels never moves the window.
    struct StoredPlacement {
        int twips[4] = {};
        int pixels[4] = {-1, -1, -1, -1};
    };

    AppContext& ctx;
    MainMenus m_menus;
    QMdiArea* m_mdi = nullptr;
    TreePanel* m_tree = nullptr;
    DragBar* m_dragBar = nullptr;
    QLabel* m_panels[3] = {};
    QTimer* TimerReNew = nullptr;
    RadioTransfers* m_transfers = nullptr;
    QImage m_backgroundPicture;
    int m_backgroundLanguage = 0;
    int m_textsLanguage;  // the language the window's texts were last set for
    QString m_fileFilter; // Save As
    QString m_openFilter; // Open: data files and backup images
    StoredPlacement m_placement;
    RecentFiles m_recent;
    QList<QAction*> m_recentEntries;
    QAction* m_recentSeparator = nullptr;

    void connectRowCommands();
    void showRowCommandEntries(); // enabled while the channel window is the active child
    ChannelRowsWindow* activeChannelRows() const;
    ChannelRowsWindow* openChannelRows() const; // the channel window, active or not
    // The document change of command (Cut, Delete, Insert, Move, Sort) on rows of group.
    RowEdit runRowCommand(RowCommand command, int group, const std::vector<int>& rows);
    void showUndoEntries();
    void stepHistory(bool forward);
    QList<ChildKind> openChildKinds() const; // in the order of the Window menu
    int shownGroup() const;                  // the group of the channel window, 0..5
    DocumentSession m_session;
};

} // namespace qm

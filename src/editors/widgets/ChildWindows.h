#pragma once
// The editor windows as the main window sees them.
//
// The main window opens the three editor windows (channel information, optional features,
// embedded message) as single-instance child windows of its multiple-document area. The
// windows themselves live in src/editors/widgets/; this header is the whole contract
// between the two sides:
//  - a factory function per window, implemented in src/editors/widgets/, that builds the
//    window for the current document and language and returns it (not yet shown);
//  - EditorWindow, which every editor window also derives from, so that the commands of the
//    main window can make it commit a value still being edited;
//  - MainWindowServices, what an editor window may ask of the main window, and what it is
//    told of the windows: every change of the user's that a window puts into the document
//    (each window's Qt signal edited(name), which the factory hands to documentEdited).
//
// The main window wraps the returned widget in a QMdiSubWindow (deleted on close), shows it
// and cascades. The widget sets its own objectName ("frmCommChInfo", "FrmOptFeatures",
// "FrmEmbMsg"), window title and size; the sub-window follows the title. An editor closes
// itself with close() on its own widget (for example from CommandClose); the main window
// then closes the sub-window around it. Closing all child windows (new document, open,
// completed read, language change) closes each sub-window, which sends the editor its
// closeEvent and then deletes it, so an editor's clean-up belongs in its closeEvent or
// destructor.
#include "common/TextMessage.h"

#include <QList>
#include <QWidget>

#include <vector>

class QAction;

namespace qm {

struct AppContext;

// What an editor window may ask of the main window.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // Starts the one-shot TimerReNew (200 ms); its tick runs NewDocumentCommand without a
    // question, after the asking window has had time to close (band change of the channel
    // window).
    virtual void LoadNewDoc_() = 0;
    // Sets the main window's title again from the document state.
    virtual void showTitle() = 0;
    // The save question before the document is replaced (the band change): true when the
    // window may go on, false when the user cancelled. Without a main window: go on.
    virtual bool offerToSaveChanges() { return true; }
    // The row commands of the Edit menu (copy, cut, paste, delete, insert, move, sort) with
    // the separators between them, in menu order: the channel window offers them in its
    // context menu and lends its grid to the shortcuts that work only there. The main window
    // runs them on the rows the window offers (ChannelRowsWindow). None without a main window.
    virtual QList<QAction*> channelRowActions() const { return {}; }
    // An editor window has put a value of the user's into the document: the change, with its
    // name for the undo history. The document as it is now holds it.
    virtual void documentEdited(const TextMessage& name) { (void)name; }
};

// What the channel window offers to the row commands of the main window.
class ChannelRowsWindow {
public:
    virtual ~ChannelRowsWindow() = default;
    // The rows the commands act on, ascending: the rows selected by their numbers, or the
    // current row when none is selected. Never empty.
    virtual std::vector<int> chosenRows() const = 0;
    // The document changed under the window: show the grid, the emergency lists and the
    // title again, with rows (the rows holding the result) selected.
    virtual void showChangedRows(const std::vector<int>& rows) = 0;
};

// Implemented by every editor window besides QWidget.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;
    // Commit the value still being edited (an open cell editor, a focused field) into
    // RadioDocument by the window's own rules. The main window calls it before every command
    // that saves, asks to save, reads, writes or changes the language; closing the window
    // does it too.
    virtual void validateEdits() = 0;
};

// Factory functions, implemented in src/editors/widgets/. Each returns a new widget that
// also derives from EditorWindow.
QWidget* createChannelWindow(AppContext& ctx, MainWindowServices& mainWindow);
QWidget* createOptionsWindow(AppContext& ctx, MainWindowServices& mainWindow);
QWidget* createMessageWindow(AppContext& ctx, MainWindowServices& mainWindow);

} // namespace qm

#pragma once
// The channel information window: the channels of one group in a grid of 60 rows (channel
// numbers 1..60) and 9 data columns, cell editors that open over the current cell, the group
// list, the band list and the emergency channel list of each group.
//
// Grid coordinates follow the channel table: row r (1..60) is channel number r, column c
// (1..9) is the field ApplyChannelCell calls column c; column 0 holds the channel numbers and
// row 0 is the header. In the QTableWidget, row r is table row r - 1 and the header row is
// the horizontal header; column 0 is a disabled column that cannot take the cursor.
//
// Controls (object names): MSFlexGrid1 the grid; Text1 the frequency editor of columns 1
// and 2; Combo8_1..Combo8_7 the list editors of columns 3..9; Combo1 the group list with
// Label1; Combo2_0..Combo2_5 the emergency lists with Label2_0..Label2_5; Combo3 the band
// list with Label3; CommandClose; the timers TimerFocus and ScrollTimer.
//
// Every committed cell goes through CheckChannelCell, whose findings the window tells
// ("Frequency is out of range.", "Not IsNumeric"), then to ApplyChannelCell; the window then
// shows the row again (and the emergency lists, when the group's channels changed) and tells
// the change (edited). A damaged stored frequency in the grid is told as it is shown.
//
// Rows are selected by their numbers in column 0 (click, Shift+click, Ctrl+click, a drag) or
// by the keyboard (Shift+Space the current row, Shift+Up/Down from the current row on, Ctrl+A
// every row); the selection ends when a cell editor opens. The row commands of the main
// window act on the selected rows, or on the current row when none is selected
// (ChannelRowsWindow); the grid's context menu mnuChannelRows offers them.
//
// Keyboard: the current cell carries a frame; Tab and Shift+Tab go from cell to cell (past
// an empty row's other cells) and leave the grid after its last cell or before its first;
// Esc closes an open cell editor unchanged and leaves the focus on the grid, whose keys then
// act on rows. Ctrl+Z in a cell editor whose text was changed puts the cell's value back
// (Ctrl+Y brings the typed text again); otherwise both keys are the main window's undo and
// redo, which show the change at its group and rows.
#include "editors/ChannelStore.h"
#include "editors/widgets/ChildWindows.h"
#include "model/AppContext.h"

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTableWidget;
class QTimer;

namespace qm {

class frmCommChInfo : public QWidget, public EditorWindow, public ChannelRowsWindow {
    Q_OBJECT
public:
    static constexpr int kRows = 60;                 // channel rows 1..60
    static constexpr int kColumns = kColumnLast + 1; // column 0 channel number, 1..9 fields

    frmCommChInfo(AppContext& ctx, MainWindowServices& mainWindow, QWidget* parent = nullptr);
    ~frmCommChInfo() override;

    // Shows row (1..60) of the grid again from the document, and the emergency lists.
    void reShowGrid(int row);
    // Fills the emergency lists from the channels of each group.
    void InitComboList();
    // EditorWindow: commits the value still open in a cell editor.
    void validateEdits() override;
    // ChannelRowsWindow
    std::vector<int> chosenRows() const override;
    void showChangedRows(const std::vector<int>& rows) override;

    // Texts of the current language, then the grid again.
    void ReShowChInfoByLanguage();

    // The shown text of grid cell (row, column), row 1..60, column 0..9.
    QString cellText(int row, int column) const;

signals:
    // A value of the user's went into the document (see ChildWindows.h).
    void edited(const qm::TextMessage& name);
    // A change of the grid, made in group on rows: undo and redo show it there.
    void rowsEdited(const qm::TextMessage& name, int group, const std::vector<int>& rows);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell {
        int column = 0;
        int row = 0;
    };

    void buildControls();
    void InitShowGrid();
    void ChangShowByLanguage();
    void SetGridData();
    void ShowChIfoData(const ChannelRecord& record);
    // The display text of a stored frequency; a damaged one is told ("Not IsNumeric").
    QString shownFrequency(const FixedText<8>& stored);
    void showEmergencyLists();
    void showTitle();
    void SetEditNoVisable();
    bool editorOpen() const;
    bool FlexConcludeRx();
    void SetGridFocus(int column);
    void EnterGridEdit();
    void GridNextLine();
    void GridNextCol();
    void SaveShowGridData();
    void commitTextEditor(bool writeCell);
    void commitListEditor(int column);
    // A checked cell into the document through ApplyChannelCell, shown again and told.
    void applyCell(const ChannelCellEdit& edit);

    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_Scroll();
    void TimerFocus_Timer();
    void Combo1_Click(int index);
    void Combo2_Click(int group, int index);
    void Combo3_Click(int index);
    void editorEnterPressed(int column);

    // Keyboard of the grid and its editors (frmCommChInfoKeys.cpp).
    bool isCellEditor(const QObject* watched) const;
    bool gridKeyEvent(QObject* watched, QEvent* event);
    bool historyKey(QObject* watched, QKeyEvent* key, bool override);
    bool rowKey(QKeyEvent* key);
    bool editorChanged() const;
    void takeBackEdit();
    void closeEditorUnchanged();
    void tabToCell(bool forward);
    void leaveGrid(bool forward);
    int currentRow() const;

    // Row selection (frmCommChInfoRows.cpp).
    void buildRowMenu();
    bool rowSelectionEvent(QObject* watched, QEvent* event);
    bool rowMousePress(QMouseEvent* mouse);
    bool rowMouseMove(QMouseEvent* mouse);
    bool rowMouseRelease();
    bool gridContextMenu(QContextMenuEvent* menuEvent);
    bool menuKeyOnGrid();
    void clickRowNumber(int row, Qt::KeyboardModifiers modifiers);
    void extendRowSelection(int toRow);
    void selectRows(std::vector<int> rows, int cursorRow);
    void clearRowSelection();
    void paintRowSelection();
    void placeCursorQuietly(int row);
    bool overOpenEditor(const QPoint& viewportPos) const;
    void showRowMenu(const QPoint& globalPos);

    // Cursor position in grid coordinates (0 when there is none).
    int gridRow() const;
    int gridCol() const;
    void moveCursor(int row, int column);
    int topRow() const;
    void setCell(int row, int column, const QString& text);
    QComboBox* listEditor(int column) const { return Combo8[column - kColumnFirstSwitch]; }
    int group() const;

    AppContext& ctx;
    MainWindowServices& mainWindow;

    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QComboBox*, kChannelSwitchCount> Combo8{};
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QComboBox*, kGroupCount> Combo2{};
    std::array<QLabel*, kGroupCount> Label2{};
    QComboBox* Combo3 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CommandClose = nullptr;
    QTimer* TimerFocus = nullptr;
    QTimer* ScrollTimer = nullptr;
    QMenu* rowMenu = nullptr; // mnuChannelRows; none without the main window's row commands

    int CurrentChannel = 1;
    Cell EditCell;
    int focusColumn = 0;
    int editTopRow = 1;
    bool loaded = false;
    bool firstActivation = false;
    bool skipRxCheck = false;
    bool skipNextEntry = false;
    bool selectOnFocus = false; // select the editor's text once it has the focus
    bool movingCursor = false;  // the window itself moves the cursor or scrolls
    bool quietCursor = false;   // the cursor moves without entering the cell (row selection)

    std::vector<int> m_selectedRows; // ascending
    int selectionAnchor = 0;         // where Shift+click and Shift+Up/Down extend from
    int selectionEnd = 0;            // the row Shift+Up/Down moves
    bool draggingRows = false;       // the left button went down on a row number
    // The text Ctrl+Z took back from the editor of cancelledCell, for Ctrl+Y.
    Cell cancelledCell;
    QString cancelledText;
};

} // namespace qm

// The channel window's row selection: rows chosen by their numbers in column 0, shown
// highlighted, extended with Shift, toggled with Ctrl, and the context menu of the row
// commands. The commands themselves belong to the main window, which asks the window for the
// chosen rows and shows their result here (ChannelRowsWindow).
#include "editors/widgets/frmCommChInfo.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace qm {
namespace {

// Rows from..to (either order), ascending.
std::vector<int> rowRange(int from, int to) {
    std::vector<int> rows;
    for (int r = std::min(from, to); r <= std::max(from, to); ++r)
        rows.push_back(r);
    return rows;
}

bool holds(const std::vector<int>& rows, int row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

} // namespace

void frmCommChInfo::buildRowMenu() {
    const QList<QAction*> actions = mainWindow.channelRowActions();
    if (actions.isEmpty())
        return;
    rowMenu = new QMenu(this);
    rowMenu->setObjectName(QStringLiteral("mnuChannelRows"));
    rowMenu->addActions(actions);
    // The grid holds the actions too: their grid-only shortcuts (copy, cut, paste, delete)
    // work while the grid itself has the focus, never in a cell editor.
    MSFlexGrid1->addActions(actions);
}

std::vector<int> frmCommChInfo::chosenRows() const {
    if (!m_selectedRows.empty())
        return m_selectedRows;
    const int row = gridRow();
    return {row >= 1 ? row : CurrentChannel};
}

void frmCommChInfo::showChangedRows(const std::vector<int>& rows) {
    TimerFocus->stop();
    SetEditNoVisable();
    EditCell = {};
    InitComboList();
    SetGridData();
    std::vector<int> shown;
    for (int row : rows)
        if (row >= 1 && row <= kRows)
            shown.push_back(row);
    if (shown.empty()) {
        clearRowSelection();
        showTitle();
        return;
    }
    selectRows(shown, shown.front());
    selectionAnchor = shown.front();
    selectionEnd = shown.back();
    // As much of the result in view as fits, its first row always.
    movingCursor = true;
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(shown.back() - 1, 0));
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(shown.front() - 1, 0));
    movingCursor = false;
}

bool frmCommChInfo::overOpenEditor(const QPoint& viewportPos) const {
    if (!Text1->isHidden() && Text1->geometry().contains(viewportPos))
        return true;
    return std::any_of(Combo8.begin(), Combo8.end(), [&](QComboBox* combo) {
        return !combo->isHidden() && combo->geometry().contains(viewportPos);
    });
}

void frmCommChInfo::showRowMenu(const QPoint& globalPos) {
    if (rowMenu)
        rowMenu->popup(globalPos);
}

// Mouse on the row numbers and the context menu; true when the event was taken. Everything
// else goes on as before.
bool frmCommChInfo::rowSelectionEvent(QObject* watched, QEvent* event) {
    if (watched == MSFlexGrid1->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return rowMousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return rowMouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return rowMouseRelease();
        case QEvent::ContextMenu:
            return gridContextMenu(static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }
    if (watched != MSFlexGrid1)
        return false;
    if (event->type() == QEvent::ContextMenu)
        return menuKeyOnGrid();
    return false;
}

// A button goes down on the grid: the left one on a row number chooses rows and starts a
// drag; the right one chooses the row it falls on for the menu (a row already chosen keeps
// the choice) and never moves the cursor into an editor.
bool frmCommChInfo::rowMousePress(QMouseEvent* mouse) {
    const QPoint pos = mouse->position().toPoint();
    const int row = MSFlexGrid1->rowAt(pos.y()) + 1;
    const int column = MSFlexGrid1->columnAt(pos.x());
    if (row < 1 || column < 0)
        return false;
    if (mouse->button() == Qt::LeftButton && column == 0) {
        clickRowNumber(row, mouse->modifiers());
        draggingRows = true;
        return true;
    }
    if (mouse->button() == Qt::RightButton && rowMenu) {
        if (!holds(chosenRows(), row))
            clickRowNumber(row, Qt::NoModifier);
        return true;
    }
    return false;
}

// A drag that began on a row number extends the selection to the row under the mouse.
bool frmCommChInfo::rowMouseMove(QMouseEvent* mouse) {
    if (!draggingRows || !(mouse->buttons() & Qt::LeftButton))
        return false;
    const int row = MSFlexGrid1->rowAt(mouse->position().toPoint().y()) + 1;
    if (row >= 1 && row != selectionEnd)
        extendRowSelection(row);
    return true;
}

bool frmCommChInfo::rowMouseRelease() {
    if (!draggingRows)
        return false;
    draggingRows = false;
    return true;
}

// The mouse's context menu on the grid. An open cell editor keeps its own behaviour: the
// text editor has no context menu, and none appears over it.
bool frmCommChInfo::gridContextMenu(QContextMenuEvent* menuEvent) {
    if (!rowMenu)
        return false;
    if (!overOpenEditor(menuEvent->pos()))
        showRowMenu(menuEvent->globalPos());
    return true;
}

// The keyboard's menu key on the grid: the menu opens at the current row.
bool frmCommChInfo::menuKeyOnGrid() {
    if (!rowMenu)
        return false;
    const int row = chosenRows().front();
    const QRect rect = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(row - 1, 0));
    showRowMenu(MSFlexGrid1->viewport()->mapToGlobal(rect.center()));
    return true;
}

void frmCommChInfo::clickRowNumber(int row, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier) {
        if (selectionAnchor < 1)
            selectionAnchor = m_selectedRows.empty() ? chosenRows().front() : row;
        selectRows(rowRange(selectionAnchor, row), row);
        selectionEnd = row;
        return;
    }
    std::vector<int> rows = m_selectedRows;
    if (modifiers & Qt::ControlModifier) {
        if (holds(rows, row))
            rows.erase(std::find(rows.begin(), rows.end(), row));
        else
            rows.push_back(row);
    } else {
        rows = {row};
    }
    selectionAnchor = row;
    selectionEnd = row;
    selectRows(rows, row);
}

void frmCommChInfo::extendRowSelection(int toRow) {
    if (selectionAnchor < 1)
        selectionAnchor = toRow;
    selectionEnd = toRow;
    selectRows(rowRange(selectionAnchor, toRow), toRow);
}

// Commits and closes an open cell editor, selects rows and puts the cursor on cursorRow
// without entering the cell; the grid takes the focus, so that its keys act on the rows.
void frmCommChInfo::selectRows(std::vector<int> rows, int cursorRow) {
    if (EditCell.row > 0)
        validateEdits();
    TimerFocus->stop();
    SetEditNoVisable();
    EditCell = {};
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    m_selectedRows = std::move(rows);
    placeCursorQuietly(cursorRow);
    paintRowSelection();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void frmCommChInfo::clearRowSelection() {
    draggingRows = false;
    selectionAnchor = 0;
    selectionEnd = 0;
    if (m_selectedRows.empty())
        return;
    m_selectedRows.clear();
    paintRowSelection();
}

void frmCommChInfo::placeCursorQuietly(int row) {
    if (row < 1 || row > kRows)
        return;
    const int column = std::max(gridCol(), 1);
    quietCursor = true;
    MSFlexGrid1->selectionModel()->setCurrentIndex(MSFlexGrid1->model()->index(row - 1, column),
                                                   QItemSelectionModel::Clear);
    quietCursor = false;
    movingCursor = true;
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(row - 1, column));
    movingCursor = false;
    CurrentChannel = row;
    showTitle();
}

void frmCommChInfo::paintRowSelection() {
    const QPalette& colours = palette();
    QColor tint = colours.highlight().color();
    tint.setAlpha(70);
    for (int r = 1; r <= kRows; ++r) {
        const bool selected = holds(m_selectedRows, r);
        QTableWidgetItem* number = MSFlexGrid1->item(r - 1, 0);
        number->setBackground(selected ? colours.highlight() : colours.button());
        number->setForeground(selected ? colours.highlightedText() : colours.buttonText());
        for (int c = 1; c < kColumns; ++c)
            MSFlexGrid1->item(r - 1, c)->setBackground(selected ? QBrush(tint) : QBrush());
    }
}

} // namespace qm

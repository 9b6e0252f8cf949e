// The channel window's keyboard: Tab and Shift+Tab from cell to cell, Esc closing a cell
// editor unchanged, the row selection keys (Shift+Space, Shift+Up/Down, Ctrl+A), and Ctrl+Z /
// Ctrl+Y in a cell editor: first the editor's own change, then the main window's undo and redo.
#include "editors/widgets/frmCommChInfo.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace qm {
namespace {

bool isUndoKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo);
}

bool isRedoKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
}

Qt::KeyboardModifiers withoutKeypad(const QKeyEvent* key) {
    return key->modifiers() & ~Qt::KeypadModifier;
}

} // namespace

bool frmCommChInfo::isCellEditor(const QObject* watched) const {
    return watched == Text1 || std::find(Combo8.begin(), Combo8.end(), watched) != Combo8.end();
}

int frmCommChInfo::currentRow() const {
    const int row = gridRow();
    return row >= 1 ? row : CurrentChannel;
}

// Keys of the grid and of its cell editors; true when the event was taken.
bool frmCommChInfo::gridKeyEvent(QObject* watched, QEvent* event) {
    const bool editor = isCellEditor(watched);
    if (!editor && watched != MSFlexGrid1)
        return false;
    if (event->type() == QEvent::FocusIn && watched == MSFlexGrid1) {
        // Reached by Tab from the controls around it: the current cell opens for typing, as
        // every cell Tab reaches inside the grid does.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (loaded && !editorOpen() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            if (gridRow() < 1 || gridCol() < 1)
                moveCursor(reason == Qt::TabFocusReason ? 1 : kRows, 1);
            else
                EnterGridEdit();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (editor && (isUndoKey(key) || isRedoKey(key)))
        return historyKey(watched, key, event->type() == QEvent::ShortcutOverride);
    if (event->type() != QEvent::KeyPress)
        return false;
    if (editor && key->key() == Qt::Key_Escape && withoutKeypad(key) == Qt::NoModifier) {
        closeEditorUnchanged();
        return true;
    }
    if (key->key() == Qt::Key_Tab && withoutKeypad(key) == Qt::NoModifier) {
        tabToCell(true);
        return true;
    }
    if (key->key() == Qt::Key_Backtab && (withoutKeypad(key) & ~Qt::ShiftModifier) == 0) {
        tabToCell(false);
        return true;
    }
    return rowKey(key);
}

// Ctrl+Z and Ctrl+Y in an open cell editor. The editor keeps the key (override) only for its
// own change: Ctrl+Z takes back a changed value, Ctrl+Y brings back a taken-back one (and is
// held back while a typed value is pending, since a redo would commit it and lose the redo
// steps). Otherwise the key goes on to the main window's Undo or Redo.
bool frmCommChInfo::historyKey(QObject* watched, QKeyEvent* key, bool override) {
    const bool undoKey = isUndoKey(key);
    const bool own =
        editorChanged() || (!undoKey && cancelledCell.row == EditCell.row &&
                            cancelledCell.column == EditCell.column && EditCell.row > 0);
    if (override) {
        if (own)
            key->accept();
        else
            key->ignore();
        return true;
    }
    if (!own)
        return true;
    if (undoKey) {
        takeBackEdit();
    } else if (!editorChanged()) {
        if (watched == Text1) {
            Text1->setText(cancelledText);
        } else if (EditCell.column >= kColumnFirstSwitch) {
            QComboBox* combo = listEditor(EditCell.column);
            combo->setCurrentIndex(combo->findText(cancelledText));
        }
        cancelledCell = {};
    }
    return true;
}

// The open editor holds a value other than its cell's.
bool frmCommChInfo::editorChanged() const {
    if (EditCell.row < 1 || EditCell.column < 1)
        return false;
    const QString shown = cellText(EditCell.row, EditCell.column);
    if (EditCell.column <= kColumnTxFreq)
        return !Text1->isHidden() && Text1->text() != shown;
    const QComboBox* combo = listEditor(EditCell.column);
    return !combo->isHidden() && combo->currentText() != shown;
}

// Ctrl+Z in a changed editor: the cell's value is back in it, still open.
void frmCommChInfo::takeBackEdit() {
    cancelledCell = EditCell;
    const QString shown = cellText(EditCell.row, EditCell.column);
    if (EditCell.column <= kColumnTxFreq) {
        cancelledText = Text1->text();
        Text1->setText(shown);
        Text1->selectAll();
    } else {
        QComboBox* combo = listEditor(EditCell.column);
        cancelledText = combo->currentText();
        combo->setCurrentIndex(combo->findText(shown));
    }
}

// Esc: the editor closes without committing; the grid keeps the cursor and the focus.
void frmCommChInfo::closeEditorUnchanged() {
    TimerFocus->stop();
    // No edit cell first, so that the editor losing the focus commits nothing.
    EditCell = {};
    cancelledCell = {};
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    SetEditNoVisable();
    MSFlexGrid1->viewport()->update();
}

// Tab goes to the next cell, from the last switch of a row to the receive frequency of the
// next, and from an empty row's receive frequency (nothing typed) straight to the next row;
// Shift+Tab goes back the same way. Past the last or the first cell the focus leaves the grid.
void frmCommChInfo::tabToCell(bool forward) {
    const int row = gridRow();
    const int column = gridCol();
    if (row < 1 || column < 1) {
        moveCursor(forward ? 1 : kRows, 1);
        return;
    }
    int toRow = row;
    int toColumn = column;
    if (forward) {
        const bool typed = EditCell.row == row && EditCell.column == kColumnRxFreq &&
                           !Text1->isHidden() && !Text1->text().isEmpty();
        const bool emptyRow = cellText(row, kColumnRxFreq).isEmpty() && !typed;
        if (column < kColumnLast && !(column == kColumnRxFreq && emptyRow)) {
            ++toColumn;
        } else {
            ++toRow;
            toColumn = kColumnRxFreq;
        }
    } else if (column > kColumnRxFreq) {
        --toColumn;
    } else {
        --toRow;
        toColumn =
            toRow >= 1 && !cellText(toRow, kColumnRxFreq).isEmpty() ? kColumnLast : kColumnRxFreq;
    }
    if (toRow < 1 || toRow > kRows) {
        leaveGrid(forward);
        return;
    }
    moveCursor(toRow, toColumn);
    // The cursor was already there (a closed editor): open it.
    if (!editorOpen() && gridRow() == toRow && gridCol() == toColumn)
        MSFlexGrid1_EnterCell();
}

// The value still open is committed, the editor closes and the focus goes on to the control
// after (before) the grid.
void frmCommChInfo::leaveGrid(bool forward) {
    validateEdits();
    TimerFocus->stop();
    EditCell = {};
    cancelledCell = {};
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    SetEditNoVisable();
    focusNextPrevChild(forward);
}

// Shift+Space selects the current row, Shift+Up/Down start a selection at the current row or
// move the end of the selection, Ctrl+A selects every row of the group.
bool frmCommChInfo::rowKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = withoutKeypad(key);
    if (key->key() == Qt::Key_Space && modifiers == Qt::ShiftModifier) {
        const int row = currentRow();
        selectionAnchor = row;
        selectionEnd = row;
        selectRows({row}, row);
        return true;
    }
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
        modifiers == Qt::ShiftModifier) {
        if (m_selectedRows.empty()) {
            selectionAnchor = currentRow();
            selectionEnd = selectionAnchor;
        }
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        extendRowSelection(std::clamp(selectionEnd + step, 1, kRows));
        return true;
    }
    if (key->key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        std::vector<int> all;
        for (int r = 1; r <= kRows; ++r)
            all.push_back(r);
        selectionAnchor = 1;
        selectionEnd = kRows;
        selectRows(all, currentRow());
        return true;
    }
    return false;
}

} // namespace qm

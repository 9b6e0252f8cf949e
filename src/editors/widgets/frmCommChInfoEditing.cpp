// The channel window's cell editing: the cursor in the grid, the editors that open over the
// current cell, committing their values to the channel operations, moving on with Enter, and
// the cursor following a scroll under an open editor.
#include "editors/widgets/frmCommChInfo.h"

#include "editors/ChannelRows.h"
#include "editors/ChannelStore.h"
#include "model/Frequency.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace qm {
namespace {

// "#0.000000" of a typed text when it is a number; other texts unchanged.
QString formatTyped(const QString& text) {
    const auto value = TypedMHz::parse(text);
    return value ? value->toMHzText() : text;
}

} // namespace

bool frmCommChInfo::editorOpen() const {
    return !Text1->isHidden() ||
           std::any_of(Combo8.begin(), Combo8.end(), [](QComboBox* c) { return !c->isHidden(); });
}

void frmCommChInfo::SetEditNoVisable() {
    Text1->hide();
    for (QComboBox* combo : Combo8)
        combo->hide();
}

int frmCommChInfo::gridRow() const {
    const int r = MSFlexGrid1->currentRow();
    return r >= 0 ? r + 1 : 0;
}

int frmCommChInfo::gridCol() const {
    return std::max(MSFlexGrid1->currentColumn(), 0);
}

int frmCommChInfo::topRow() const {
    const int r = MSFlexGrid1->rowAt(0);
    return r >= 0 ? r + 1 : 1;
}

void frmCommChInfo::moveCursor(int row, int column) {
    if (row < 1 || column < 1) {
        MSFlexGrid1->setCurrentIndex(QModelIndex());
        return;
    }
    MSFlexGrid1->setCurrentCell(row - 1, column);
}

bool frmCommChInfo::FlexConcludeRx() {
    const int row = gridRow();
    if (!cellText(row, 1).isEmpty())
        return true;
    EditCell = {1, row};
    skipRxCheck = true;
    moveCursor(row, 1);
    return false;
}

void frmCommChInfo::SetGridFocus(int column) {
    focusColumn = column;
    TimerFocus->start();
}

void frmCommChInfo::TimerFocus_Timer() {
    TimerFocus->stop();
    QWidget* editor = nullptr;
    if (focusColumn == kColumnRxFreq || focusColumn == kColumnTxFreq)
        editor = Text1;
    else if (focusColumn >= kColumnFirstSwitch && focusColumn <= kColumnLast)
        editor = listEditor(focusColumn);
    if (editor && !editor->isHidden() && editor->isEnabled()) {
        editor->setFocus(Qt::OtherFocusReason);
        // Taking the focus drops the selection made when the editor opened.
        if (editor == Text1 && selectOnFocus)
            Text1->selectAll();
    }
    selectOnFocus = false;
    if (editor != Text1)
        Text1->hide();
    for (QComboBox* combo : Combo8)
        if (combo != editor)
            combo->hide();
}

void frmCommChInfo::EnterGridEdit() {
    const int row = gridRow();
    const int column = gridCol();
    if (row < 1 || column < 1)
        return;
    // An open editor ends the row selection: the keys are the editor's again.
    clearRowSelection();
    // Bring the cell into view; this scroll is the window's own, not the user's.
    movingCursor = true;
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(row - 1, column));
    movingCursor = false;
    editTopRow = topRow();
    EditCell = {column, row};
    cancelledCell = {};
    const QRect rect = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(row - 1, column));
    const QString text = cellText(row, column);
    if (column <= kColumnTxFreq) {
        Text1->setGeometry(rect);
        Text1->setText(text);
        Text1->show();
        Text1->raise();
        SetGridFocus(column);
        selectOnFocus = !text.isEmpty();
        if (selectOnFocus)
            Text1->selectAll();
    } else {
        QComboBox* combo = listEditor(column);
        combo->setGeometry(rect);
        combo->setCurrentIndex(combo->findText(text));
        combo->show();
        combo->raise();
        SetGridFocus(column);
    }
}

void frmCommChInfo::MSFlexGrid1_EnterCell() {
    if (!loaded || quietCursor)
        return;
    const int row = gridRow();
    const int column = gridCol();
    if (row < 1 || column < 1)
        return;
    if (skipNextEntry) {
        skipNextEntry = false;
        return;
    }
    CurrentChannel = row;
    showTitle();
    if (column == 1 && skipRxCheck) {
        skipRxCheck = false;
    } else {
        if (EditCell.row > 0 && EditCell.column > 0)
            SaveShowGridData();
        // The commit may have moved the cursor (a warning box, a forced move): go on from
        // where it is now.
        if (gridRow() != row || gridCol() != column)
            return;
        if (column >= 2 && !FlexConcludeRx())
            return;
    }
    EnterGridEdit();
}

void frmCommChInfo::GridNextLine() {
    const int row = gridRow();
    moveCursor(row >= kRows ? 1 : row + 1, gridCol());
}

void frmCommChInfo::GridNextCol() {
    const int column = gridCol();
    if (column >= kColumnLast) {
        skipNextEntry = true;
        moveCursor(gridRow(), 1);
        // The cursor was already in column 1: no entry took the switch.
        skipNextEntry = false;
        GridNextLine();
    } else {
        moveCursor(gridRow(), column + 1);
    }
}

void frmCommChInfo::SaveShowGridData() {
    if (EditCell.row < 1)
        return;
    if (EditCell.column == 1 || EditCell.column == 2)
        commitTextEditor(true);
    else if (EditCell.column >= kColumnFirstSwitch && EditCell.column <= kColumnLast)
        commitListEditor(EditCell.column);
}

// The text editor's value goes to the channel operations; writeCell also puts the typed
// text into the cell (the operations then show the value they kept).
void frmCommChInfo::commitTextEditor(bool writeCell) {
    if (Text1->isHidden() || (EditCell.column != 1 && EditCell.column != 2))
        return;
    const Cell cell = EditCell;
    const QString value = Text1->text();
    Text1->hide();
    if (writeCell)
        setCell(cell.row, cell.column, formatTyped(value));
    // What the typing rules have to say comes first, then the document changes.
    const ChannelCellEdit edit = CheckChannelCell(ctx.doc, cell.row, cell.column, value);
    if (edit.outOfRange)
        ctx.ask(TextId::MsgOutOfRange, PromptIcon::Warning, PromptButtons::Ok);
    if (edit.notNumeric)
        ctx.ask(TextId::MsgNotIsNumeric, PromptIcon::None, PromptButtons::Ok);
    applyCell(edit);
}

void frmCommChInfo::commitListEditor(int column) {
    QComboBox* combo = listEditor(column);
    if (combo->isHidden() || !combo->isEnabled() || EditCell.column != column)
        return;
    const Cell cell = EditCell;
    setCell(cell.row, cell.column, combo->currentText());
    if (combo->currentIndex() >= 0)
        applyCell(CheckChannelCell(ctx.doc, cell.row, cell.column,
                                   QString::number(combo->currentIndex())));
}

void frmCommChInfo::applyCell(const ChannelCellEdit& edit) {
    // A refused value leaves the document, and so the undo history, as it was: the cell shows
    // the channel's values again.
    if (edit.refused) {
        reShowGrid(edit.channelNo);
        return;
    }
    const RadioDocument before = ctx.doc.document;
    ApplyChannelCell(ctx, edit);
    // A channel made or removed changes the choices of the emergency lists.
    if (ctx.doc.document.channels.ChannelCount != before.channels.ChannelCount)
        InitComboList();
    reShowGrid(edit.channelNo);
    emit rowsEdited(Message(TextId::ChangeEditChannel, {QString::number(edit.channelNo)}), group(),
                    {edit.channelNo});
    // An emptied receive frequency removed the group's emergency channel: say where it went.
    TellEmergencyMoves(ctx, EmergencyMovesBetween(before, ctx.doc.document));
}

void frmCommChInfo::validateEdits() {
    if (EditCell.row < 1)
        return;
    if (EditCell.column <= 2)
        commitTextEditor(false);
    else
        commitListEditor(EditCell.column);
}

void frmCommChInfo::editorEnterPressed(int column) {
    if (column == 1 && Text1->text().isEmpty())
        GridNextLine();
    else if (column >= kColumnRxFreq && column <= kColumnLast)
        GridNextCol();
}

void frmCommChInfo::MSFlexGrid1_Scroll() {
    if (movingCursor || ScrollTimer->isActive() || EditCell.row < 1)
        return;
    ScrollTimer->start();
    const int row = gridRow() + (topRow() - editTopRow);
    if (row < 1 || row > kRows || row == gridRow())
        return;
    // The cursor follows the rows under the open editor; entering the new row commits the
    // edited cell and opens the editor there.
    moveCursor(row, gridCol());
}

bool frmCommChInfo::eventFilter(QObject* watched, QEvent* event) {
    if (rowSelectionEvent(watched, event) || gridKeyEvent(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == MSFlexGrid1) {
            EnterGridEdit();
            return true;
        }
        for (int column = kColumnFirstSwitch; column <= kColumnLast; ++column) {
            if (enter && watched == listEditor(column)) {
                editorEnterPressed(column);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving an editor for another control validates it; a box or another program
        // taking the focus does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Text1)
                commitTextEditor(false);
            for (int column = kColumnFirstSwitch; column <= kColumnLast; ++column)
                if (watched == listEditor(column))
                    commitListEditor(column);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qm

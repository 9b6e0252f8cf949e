// The row commands of the real main and channel windows: rows selected by their numbers
// (click, Shift+click, Ctrl+click, Shift+Up/Down), copy and paste through the real clipboard
// (also rows from a spreadsheet), refusals that change nothing, moves that carry the
// emergency mark, the grid's context menu and the Edit menu in both languages, and the cell
// editors' keys as they were.
#include "ChannelWindowFixture.h"

#include "interchange/ChannelCsv.h"
#include "model/DataFile.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

namespace qm::test {
namespace {

// Starts the program on chosen channels and reaches the channel window's grid, menus and combo
// lists by name; the row numbers these helpers take or return count from 1, as the grid's number
// column shows them, while groups count from 0.
class ChannelRowsWindowTest : public ChannelWindowFixture {
public:
    // The program with the channels of group A replaced by rows (the document is changed
    // behind the windows, then the channel window opens on it) and a fresh history.
    void startWith(const std::vector<ChannelRow>& rows, int emergencyRowOfA = 0) {
        startProgram();
        // The windows close before the document changes, so the channel window opened below reads
        // the replaced groups rather than showing rows it loaded earlier.
        window->closeAllChildWindows();
        // An empty vector keeps the program's own channels, which the tests that pass {} work on.
        if (!rows.empty()) {
            ASSERT_FALSE(ReplaceGroups(ctx.doc, rows).refused());
        }
        // The row counts from 1 and 0 leaves the mark alone; it is stored from 0, so a mark on row
        // 5 is stored as 4.
        if (emergencyRowOfA > 0)
            ctx.doc.document.options().emergencyChannel(0) = int16_t(emergencyRowOfA - 1);
        showChannelWindow();
        // The history starts empty after the setup, so canUndo() and the undo text reflect only
        // the commands of the test itself.
        window->resetHistory();
    }
    ChannelRowsWindow* rowsWindow() const {
        // The cast gives null if the child is not a ChannelRowsWindow, and selected() then fails
        // at once rather than reading a wrong window.
        return dynamic_cast<ChannelRowsWindow*>(channelWindow());
    }
    // The right button on a cell, then the context menu event the platform sends after it
    // (QTest hands the mouse events straight to the widget, without the platform's part).
    void rightClick(int row, int column) {
        const QPoint at = cellCentre(row, column);
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, at);
        // The event carries the point in viewport coordinates and the same point on the screen, as
        // a real right click would give.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid()->viewport(), &event);
        QApplication::processEvents();
    }
    // A key pressed while the grid has the focus (after a click on the row numbers).
    void gridKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // A failed ASSERT here returns from gridKey only: the key is not sent and the test goes on
        // to its next check.
        ASSERT_TRUE(grid()->hasFocus());
        QTest::keyClick(grid(), key, modifiers);
        settle();
    }
    void chooseGroup(int group) {
        auto* list = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo1"));
        list->setCurrentIndex(group);
        // setCurrentIndex alone does not emit activated, which QComboBox sends only for a user's
        // choice, so it is emitted here for the window to switch groups as it would after a click.
        emit list->activated(group);
        settle();
    }
    QAction* entry(const char* name) const {
        return window->menus().action(QString::fromLatin1(name));
    }
    std::vector<int> selected() const { return rowsWindow()->chosenRows(); }
    // The channels of group without their group, to compare groups.
    std::vector<ChannelRow> channelsOf(int group) const {
        // Setting the group to 0 lets rows of two different groups compare equal with == when
        // their channels match.
        std::vector<ChannelRow> rows = GroupRows(ctx.doc, group);
        for (ChannelRow& row : rows)
            row.group = 0;
        return rows;
    }
    // The grid's items count from 0 and column 0 holds the row numbers, so cell(3, 1) reads item
    // (2, 1), the receive frequency of row 3.
    QString cell(int row, int column) const { return grid()->item(row - 1, column)->text(); }
    QString undoText() const { return withoutAccessKey(undo()->text()); }
};

// A transmit frequency of 0 means the same as the receive one, so channel(5, 29100000, 0, false)
// sends and receives on 29.1 MHz with scanning off, which the grid shows as Del in column 9.
ChannelRow channel(int row, long long rxHz, long long txHz = 0, bool scan = true) {
    ChannelRow out;
    out.channel = row;
    out.rx = Frequency::fromHz(rxHz);
    out.tx = Frequency::fromHz(txHz ? txHz : rxHz);
    out.switches[ChannelSwitch::Scan] = scan;
    return out;
}

TEST_F(ChannelRowsWindowTest, RowsAreSelectedByClickShiftCtrlAndShiftArrows) {
    startWith({});
    ASSERT_TRUE(text1()->isVisible()); // the editor of cell (1, 1), as the window opens
    clickNumber(3);
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_TRUE(channelWindow()->windowTitle().contains(QStringLiteral("Channel - 3]")));
    clickNumber(6, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{3, 4, 5, 6}));
    clickNumber(4, Qt::ControlModifier);
    clickNumber(8, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::vector<int>{3, 5, 6, 8}));
    clickNumber(10);
    // The anchor stays on row 10 and each Shift+Down moves the other end, giving 10 to 12; three
    // Shift+Up then move that end from 12 to 9, so rows 9 and 10 remain.
    gridKey(Qt::Key_Down, Qt::ShiftModifier);
    gridKey(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{10, 11, 12}));
    for (int i = 0; i < 3; ++i)
        gridKey(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{9, 10}));
    // A drag along the numbers selects the rows it passes.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, cellCentre(14, 0));
    QTest::mouseMove(grid()->viewport(), cellCentre(16, 0));
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, cellCentre(16, 0));
    EXPECT_EQ(selected(), (std::vector<int>{14, 15, 16}));
    clickNumber(10);
    clickNumber(9, Qt::ShiftModifier);
    // The selected rows are shown highlighted, the others not.
    EXPECT_EQ(grid()->item(8, 0)->background(), grid()->palette().highlight());
    EXPECT_NE(grid()->item(10, 0)->background(), grid()->palette().highlight());

    // Entering a data cell opens its editor and ends the selection: the current row is chosen.
    clickCell(1, 1);
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    EXPECT_NE(grid()->item(8, 0)->background(), grid()->palette().highlight());
}

TEST_F(ChannelRowsWindowTest, CopyThenPasteIntoAnotherGroupGivesTheSameChannels) {
    startWith(
        {channel(2, 28500000, 28600000), channel(5, 29100000, 0, false), channel(9, 28010000)});
    chooseGroup(2);
    // Group C is read before the paste so its channels can be told apart from the pasted ones
    // afterwards.
    const std::vector<ChannelRow> groupCBefore = channelsOf(2);
    chooseGroup(0);
    clickNumber(1);
    clickNumber(12, Qt::ShiftModifier);
    gridKey(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // The copy starts with a header line of the column names joined by tabs, the layout a
    // spreadsheet reads.
    EXPECT_TRUE(copied.startsWith(ChannelColumns().join(QLatin1Char('\t')) + QLatin1Char('\n')))
        << copied.toStdString();
    EXPECT_FALSE(window->history().canUndo()); // copying changes nothing

    chooseGroup(2);
    clickNumber(2);
    gridKey(Qt::Key_V, Qt::ControlModifier);
    // The channels land on consecutive rows from row 2, in their order.
    std::vector<ChannelRow> expected = channelsOf(0);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i].channel = 2 + int(i);
    std::vector<ChannelRow> pasted;
    // A channel already on row 1 of group C is not part of the paste and is left out of the
    // comparison, unless group C had no channels before.
    for (const ChannelRow& row : channelsOf(2))
        if (row.channel != 1 || groupCBefore.empty())
            pasted.push_back(row);
    EXPECT_EQ(pasted, expected);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
    // Row 3 holds the second copied channel, 29.1 MHz with scanning off.
    EXPECT_EQ(cell(3, 1), QStringLiteral("29.100000"));
    EXPECT_EQ(cell(3, 9), QStringLiteral("Del"));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Paste 3 channels"));
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
}

TEST_F(ChannelRowsWindowTest, CutPutsTheRowsOnTheClipboardUnlessItIsRefused) {
    startWith({channel(1, 28015000), channel(3, 28300000), channel(4, 28400000)});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    clickNumber(2);
    // Rows 2 to 4 are selected but only 3 and 4 hold channels, so two rows go to the clipboard and
    // the undo text counts 2.
    clickNumber(4, Qt::ShiftModifier);
    gridKey(Qt::Key_X, Qt::ControlModifier);
    const ChannelTextRead onClipboard =
        ChannelRowsFromClipboard(QGuiApplication::clipboard()->text(), ctx.doc, 0);
    ASSERT_TRUE(onClipboard.ok());
    ASSERT_EQ(onClipboard.rows.size(), 2u);
    EXPECT_EQ(onClipboard.rows[0].channel, 3);
    EXPECT_EQ(onClipboard.rows[1].rx.hz(), 28400000);
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(cell(4, 1), QString());
    EXPECT_EQ(undoText(), QStringLiteral("Undo Cut 2 channels"));

    // The group's last channel stays, and the clipboard keeps what it held.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const QByteArray before = bytes();
    clickNumber(1);
    // The answer is queued before the key, because the prompt is shown while the cut command runs.
    prompt.answers << PromptAnswer::Ok;
    gridKey(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.last().text,
              QStringLiteral("A group keeps at least one channel. Nothing was deleted."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(bytes(), before);
}

// One paste that must be refused: the clipboard text, the row clicked before the paste, and the
// texts the message must show.
struct RefusedPaste {
    const char* what;
    QString clipboard;
    int atRow;
    const char* message; // the start of the message shown
    // An empty detail is contained in any detail, so such a case checks only the message.
    const char* detail;  // a part of its detail, or ""
};

// gtest prints a parameter with PrintTo when a case fails; only the case's name is printed.
void PrintTo(const RefusedPaste& c, std::ostream* out) {
    *out << c.what;
}

class RefusedPasteTest : public ChannelRowsWindowTest,
                         public ::testing::WithParamInterface<RefusedPaste> {};

TEST_P(RefusedPasteTest, ShowsWhyAndChangesNothing) {
    startWith({channel(1, 28015000), channel(3, 28300000)});
    QGuiApplication::clipboard()->setText(GetParam().clipboard);
    clickNumber(GetParam().atRow);
    const QByteArray before = bytes();
    QStringList shownBefore;
    // Column 1 of all 60 rows is kept to show that no row of the grid changed, not only the
    // document's bytes.
    for (int r = 1; r <= 60; ++r)
        shownBefore << cell(r, 1);
    prompt.answers << PromptAnswer::Ok;
    entry("mnuEditPasteRows")->trigger();
    settle();
    ASSERT_EQ(prompt.shown.size(), 1) << GetParam().what;
    EXPECT_TRUE(prompt.shown.last().text.startsWith(QString::fromUtf8(GetParam().message)))
        << prompt.shown.last().text.toStdString();
    EXPECT_TRUE(prompt.shown.last().detail.contains(QString::fromUtf8(GetParam().detail)))
        << prompt.shown.last().detail.toStdString();
    EXPECT_EQ(bytes(), before);
    QStringList shownAfter;
    for (int r = 1; r <= 60; ++r)
        shownAfter << cell(r, 1);
    EXPECT_EQ(shownAfter, shownBefore);
    EXPECT_FALSE(window->history().canUndo());
}

// The header line a copy writes; alone on the clipboard it gives no rows, so that case expects the
// message of an empty paste.
const QString kHeader = ChannelColumns().join(QLatin1Char('\t')) + QLatin1Char('\n');

// Three rows pasted at row 59 would need rows 59, 60 and 61, whatever locations 1, 8 and 9 the
// clipboard gives them; row 61 lies past the group's end, so the whole paste is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPasteTest,
    ::testing::Values(
        RefusedPaste{"beyond row 60",
                     QStringLiteral("Location\tFrequency\n1\t28.1\n8\t28.2\n9\t28.3\n"), 59,
                     "The channels need rows 59 to 61, but a group ends at row 60.", ""},
        RefusedPaste{"outside the band", QStringLiteral("Location\tFrequency\n1\t27.5\n"), 2,
                     "Nothing was pasted:", "27.500000 MHz is outside the band"},
        RefusedPaste{"empty clipboard", QString(), 2, "There are no channels to paste.", ""},
        RefusedPaste{"a header only", kHeader, 2, "There are no channels to paste.", ""},
        RefusedPaste{"words", QStringLiteral("shopping list\tmilk"), 2,
                     "There are no channels to paste.", ""},
        RefusedPaste{"not a frequency", QStringLiteral("Location\tFrequency\n1\t28.1\n2\tabc\n"), 2,
                     "Nothing was pasted:", "line 3, Frequency"}),
    [](const auto& info) {
        // Test names may hold only letters and digits, so "beyond row 60" becomes "beyondrow60".
        QString name = QString::fromUtf8(info.param.what);
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        return name.toStdString();
    });

TEST_F(ChannelRowsWindowTest, RowsCopiedFromASpreadsheetPasteOnConsecutiveRows) {
    startWith({channel(1, 28015000)});
    // Columns in a spreadsheet's own order, some left out, quoted cells, CRLF line ends.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Skip\tFrequency\tLocation\tDuplex\tOffset\r\n"
                       "S\t28.1\t4\t\"+\"\t0.1\r\n"
                       "\t\"28.25\"\t6\t\t\r\n"));
    // The clipboard's Location column says 4 and 6, yet the rows land on 10 and 11 from the
    // clicked row on.
    clickNumber(10);
    entry("mnuEditPasteRows")->trigger();
    settle();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(cell(10, 1), QStringLiteral("28.100000"));
    // Row 10 receives on 28.1 MHz with a + offset of 0.1, so it transmits on 28.2 MHz; its S in
    // Skip shows as Del, while the empty Skip of row 11 shows as Add.
    EXPECT_EQ(cell(10, 2), QStringLiteral("28.200000"));
    EXPECT_EQ(cell(10, 9), QStringLiteral("Del"));
    EXPECT_EQ(cell(11, 1), QStringLiteral("28.250000"));
    EXPECT_EQ(cell(11, 9), QStringLiteral("Add"));
    EXPECT_EQ(cell(12, 1), QString());
    EXPECT_EQ(selected(), (std::vector<int>{10, 11}));
    // The emergency list of the group offers the new channels.
    auto* emergency = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo2_0"));
    // findText gives -1 when no entry has that text.
    EXPECT_NE(emergency->findText(QStringLiteral("11")), -1);
}

TEST_F(ChannelRowsWindowTest, MovesCarryTheEmergencyMark) {
    // The emergency mark starts on row 5, stored as 4 after startWith.
    startWith({channel(1, 28015000), channel(5, 28500000)}, 5);
    auto* emergency = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo2_0"));
    ASSERT_EQ(emergency->currentText(), QStringLiteral("5"));
    clickNumber(5);
    gridKey(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(cell(6, 1), QStringLiteral("28.500000"));
    EXPECT_EQ(cell(5, 1), QString());
    // The move takes the mark along: row 6 is stored as 5 and the list shows 6.
    EXPECT_EQ(ctx.doc.document.options().emergencyChannel(0), 5);
    EXPECT_EQ(emergency->currentText(), QStringLiteral("6"));
    EXPECT_EQ(selected(), (std::vector<int>{6}));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Move 1 row down"));

    entry("mnuEditMoveUp")->trigger();
    // Two moves up take the channel from row 6 to row 4, and the mark to the stored value 3.
    entry("mnuEditMoveUp")->trigger();
    settle();
    EXPECT_EQ(cell(4, 1), QStringLiteral("28.500000"));
    EXPECT_EQ(ctx.doc.document.options().emergencyChannel(0), 3);
    EXPECT_EQ(emergency->currentText(), QStringLiteral("4"));
    EXPECT_EQ(selected(), (std::vector<int>{4}));

    // Row 1 does not move up: said, and nothing moves.
    clickNumber(1);
    // Rows 1 and 4 are selected; since row 1 cannot move up, row 4 stays as well and the bytes are
    // unchanged.
    clickNumber(4, Qt::ControlModifier);
    const QByteArray before = bytes();
    prompt.answers << PromptAnswer::Ok;
    entry("mnuEditMoveUp")->trigger();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.last().text, QStringLiteral("Row 1 cannot move up."));
    EXPECT_EQ(bytes(), before);
}

TEST_F(ChannelRowsWindowTest, TheGridsContextMenuOffersTheRowCommandsInBothLanguages) {
    startWith({channel(1, 28015000), channel(3, 28300000)});
    rightClick(3, 0);
    auto* menu = channelWindow()->findChild<QMenu*>(QStringLiteral("mnuChannelRows"));
    ASSERT_NE(menu, nullptr);
    // The menu is waited for because it may only show once events run after the right click.
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << withoutAccessKey(action->text());
    EXPECT_EQ(captions, (QStringList{"Copy channels", "Cut channels", "Paste channels",
                                     "Delete channels", "Insert empty row", "Move up", "Move down",
                                     "Sort group by receive frequency"}));
    QAction* insert = nullptr;
    // The Insert action is found by object name, which does not change with the language of its
    // caption.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("mnuEditInsertRow"))
            insert = action;
    ASSERT_NE(insert, nullptr);
    insert->trigger();
    // Triggering an action directly leaves its popup open, so the menu is hidden before the grid
    // is read.
    menu->hide();
    settle();
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(cell(4, 1), QStringLiteral("28.300000"));
    // The empty row goes in at row 3 and pushes its channel down to row 4.
    EXPECT_EQ(undoText(), QStringLiteral("Undo Insert empty row 3"));

    // A right click on a data cell chooses its row as well.
    rightClick(7, 4);
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(selected(), (std::vector<int>{7}));
    menu->hide();

    ctx.languageId = kChinese;
    // The language changes on the menu the window already has, which is looked up again and read
    // once more.
    window->Change_Language();
    captions.clear();
    for (QAction* action :
         channelWindow()->findChild<QMenu*>(QStringLiteral("mnuChannelRows"))->actions())
        if (!action->isSeparator())
            captions << withoutAccessKey(action->text());
    EXPECT_EQ(captions, (QStringList{"复制信道", "剪切信道", "粘贴信道", "删除信道", "插入空行",
                                     "上移", "下移", "按接收频率排序本组"}));
}

TEST_F(ChannelRowsWindowTest, NoContextMenuOverAnOpenCellEditor) {
    startWith({channel(1, 28015000)});
    clickCell(1, 1);
    ASSERT_TRUE(text1()->isVisible());
    QTest::mouseClick(text1(), Qt::RightButton, {}, text1()->rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, text1()->rect().center(),
                            text1()->mapToGlobal(text1()->rect().center()));
    QApplication::sendEvent(text1(), &event);
    QApplication::processEvents();
    auto* menu = channelWindow()->findChild<QMenu*>(QStringLiteral("mnuChannelRows"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(text1()->isVisible());
    // The editor has no context menu of its own either, so a right click there shows nothing at
    // all.
    EXPECT_EQ(text1()->contextMenuPolicy(), Qt::NoContextMenu);
    // Beside the editor the same event opens the menu.
    rightClick(5, 3);
    EXPECT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    menu->hide();
}

TEST_F(ChannelRowsWindowTest,
       TheEditMenuListsTheRowCommandsAfterRedoWhileTheChannelWindowIsActive) {
    startWith({});
    QStringList names;
    bool separatorBeforeCopy = false;
    const QList<QAction*> actions = window->menus().menu(QStringLiteral("mnuEdit"))->actions();
    // Separators are left out of the names, but the check for one before Copy looks at the entry
    // just ahead in the full list.
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator())
            continue;
        names << actions[i]->objectName();
        if (actions[i]->objectName() == QLatin1String("mnuEditCopyRows"))
            separatorBeforeCopy = i > 0 && actions[i - 1]->isSeparator();
    }
    EXPECT_EQ(names, (QStringList{"mnuChannelInfo", "mnuOptFeature", "mnuEmbeddedMsg", "mnuEMG",
                                  "mnuEditUndo", "mnuEditRedo", "mnuEditCopyRows", "mnuEditCutRows",
                                  "mnuEditPasteRows", "mnuEditDeleteRows", "mnuEditInsertRow",
                                  "mnuEditMoveUp", "mnuEditMoveDown", "mnuEditSortGroup"}));
    EXPECT_TRUE(separatorBeforeCopy);
    EXPECT_EQ(entry("mnuEditMoveUp")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Up")));
    EXPECT_EQ(entry("mnuEditMoveDown")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Down")));
    // Copy, cut, paste and delete keys work only in the grid itself, never in a cell editor.
    for (const char* name :
         {"mnuEditCopyRows", "mnuEditCutRows", "mnuEditPasteRows", "mnuEditDeleteRows"})
        EXPECT_EQ(entry(name)->shortcutContext(), Qt::WidgetShortcut) << name;

    EXPECT_TRUE(entry("mnuEditSortGroup")->isEnabled());
    // With the Options window in front the row commands are disabled, and they come back when the
    // channel window is active again.
    window->openChildWindow(ChildKind::Options);
    QApplication::processEvents();
    EXPECT_FALSE(entry("mnuEditSortGroup")->isEnabled());
    EXPECT_FALSE(entry("mnuEditCopyRows")->isEnabled());
    window->openChildWindow(ChildKind::Channel);
    QApplication::processEvents();
    EXPECT_TRUE(entry("mnuEditCopyRows")->isEnabled());
}

TEST_F(ChannelRowsWindowTest, TheCellEditorsKeepTheirKeys) {
    startWith({channel(1, 28015000), channel(2, 28020000)});
    QGuiApplication::clipboard()->setText(QStringLiteral("29.5"));
    const QByteArray before = bytes();
    clickCell(2, 1);
    ASSERT_TRUE(text1()->hasFocus());
    text1()->setText(QStringLiteral("28.3"));
    // The cursor goes to the end with no text selected, so Ctrl+C has nothing of the editor's to
    // copy.
    text1()->end(false);
    // None of the three keys reaches the grid's row commands: the text, the clipboard and the
    // document all stay as they were.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_X})
        QTest::keyClick(text1(), key, Qt::ControlModifier);
    EXPECT_EQ(text1()->text(), QStringLiteral("28.3"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("29.5"));
    QTest::keyClick(text1(), Qt::Key_Home);
    // Home then Delete removes the first character of the editor's text, 28.3 becoming 8.3, and
    // deletes no channel.
    QTest::keyClick(text1(), Qt::Key_Delete);
    EXPECT_EQ(text1()->text(), QStringLiteral("8.3"));
    EXPECT_EQ(bytes(), before); // nothing committed, no channel deleted
    // Backspace at the start of the text removes nothing, and the text is set back to 28.3 before
    // the commit.
    QTest::keyClick(text1(), Qt::Key_Backspace);
    text1()->setText(QStringLiteral("28.3"));
    // Return commits the value and moves the current cell on to column 2 of the same row.
    QTest::keyClick(text1(), Qt::Key_Return);
    settle();
    EXPECT_EQ(grid()->currentColumn(), 2);
    EXPECT_EQ(cell(2, 1), QStringLiteral("28.300000"));

    // A list editor: Delete and Ctrl+X leave the channel alone.
    clickCell(2, 4);
    auto* list = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo8_2"));
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cell(2, 1), QStringLiteral("28.300000"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("29.5"));
}

} // namespace
} // namespace qm::test

// The channel window driven as a user drives it: clicks into the grid, typing into the cell
// editors, Enter, the group, band and emergency lists.
#include "editors/ChannelStore.h"
#include "editors/widgets/frmCommChInfo.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

// Stands in for the main window so the band test can count requests for a new document; title
// updates are ignored.
class RecordingMainWindow : public MainWindowServices {
public:
    // Read by the band test: it stays 0 when the warning is cancelled and becomes 1 after one
    // confirmed change.
    int newDocumentRequests = 0;
    void LoadNewDoc_() override { ++newDocumentRequests; }
    void showTitle() override {}
};

// Each test drives a real frmCommChInfo on the fixture's context, so every edit made through the
// widgets lands at once in ctx.doc.document, where the assertions read it.
class ChannelWindowTest : public test::AppFixture {
protected:
    // The tests rely on the fresh document holding channel 1 of group A at 28.015000 and channel 1
    // of group B at 28.145000.
    void SetUp() override { InitialiseNewDocument(ctx, QDate(2026, 3, 5)); }

    // Opens the window and lets its first activation open the editor of cell (1, 1).
    void open() {
        // The window keeps mainWindow, which is declared before window, so the window is destroyed
        // first.
        window = std::make_unique<frmCommChInfo>(ctx, mainWindow);
        window->show();
        window->activateWindow();
        // An ASSERT in a void helper only leaves the helper, so the calling test goes on with a
        // window that may not be exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }
    // Lets the focus timer and queued calls run.
    void settle() {
        // The timer is looked up afresh each time because tests replace the window. Pending events
        // run first so a timer started by the last input is already active when it is polled. The
        // second processEvents runs calls queued when it fired.
        auto* timer = window->findChild<QTimer*>(QStringLiteral("TimerFocus"));
        QCoreApplication::processEvents();
        QTRY_VERIFY(!timer->isActive());
        QCoreApplication::processEvents();
    }

    // findChild returns nullptr when no child has that name, so every helper below depends on
    // these object names.
    QTableWidget* grid() const {
        return window->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    }
    QLineEdit* text1() const { return window->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QComboBox* combo(const QString& name) const { return window->findChild<QComboBox*>(name); }
    // Grid columns 3 to 9 map to Combo8_1 to Combo8_7, so column 3 gives "Combo8_1".
    QComboBox* listEditor(int column) const {
        return combo(QStringLiteral("Combo8_%1").arg(column - 2));
    }
    // cellText takes a 1-based row, so cell(60, 0) is the last row.
    QString cell(int row, int column) const { return window->cellText(row, column); }
    // Cursor in grid coordinates.
    int cursorRow() const { return grid()->currentRow() + 1; }
    // Rows are offset by one because QTableWidget counts rows from zero while the window counts
    // from one; columns already agree.
    int cursorColumn() const { return grid()->currentColumn(); }

    void clickCell(int row, int column) {
        // The row is made zero-based. Scrolling first matters for rows such as 60, whose rectangle
        // would otherwise lie outside the viewport and the click would miss.
        QTableWidgetItem* item = grid()->item(row - 1, column);
        grid()->scrollToItem(item);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(item).center());
        settle();
    }
    // Keys go straight to Text1 whether or not it has focus, so a test may type before clicking.
    void typeText(const QString& text) { QTest::keyClicks(text1(), text); }
    void clearText() {
        // Select-all plus Backspace empties the editor through its key handling, as a user would,
        // instead of setting the text directly.
        text1()->selectAll();
        QTest::keyClick(text1(), Qt::Key_Backspace);
    }
    void pressEnter(QWidget* editor) {
        // settle() then lets the window move the cursor and reposition the editor before anything
        // is checked.
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // The user picks entry index of a drop-down list with the keyboard.
    void choose(QComboBox* list, int index) {
        // Arrow keys step one entry at a time, so each intermediate index is passed through just
        // as with the keyboard; from index 0 to 1 this is a single Down.
        list->setFocus();
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
        settle();
    }
    QStringList entries(QComboBox* list) const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    // This returns a reference to the live document rather than a copy, so checks made after an
    // edit see its result.
    const ChannelTable& table() const { return ctx.doc.document.channels; }
    // Index 0 is group A and 1 is group B, matching the title suffixes "---A" and "---B".
    int count(int group) const { return table().ChannelCount[group]; }
    void addChannel(int channelNo, const QString& frequency, int group = 0) {
        // Channels are added to the document before open(), so the window shows them when it
        // opens.
        ASSERT_TRUE(AddChannel(ctx.doc.document.channels, channelNo, group, frequency));
    }

    RecordingMainWindow mainWindow;
    std::unique_ptr<frmCommChInfo> window;
};

TEST_F(ChannelWindowTest, OpensWithTheEditorOnTheFirstCell) {
    open();
    EXPECT_EQ(window->objectName(), "frmCommChInfo");
    EXPECT_EQ(window->windowTitle(), "Channel Information[Channel - 1]---A");
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->text(), "28.015000");
    EXPECT_EQ(text1()->selectedText(), "28.015000");
    EXPECT_TRUE(text1()->hasFocus());
    // Rows 1 to 60 are always present whether or not a channel exists; column 0 holds the row
    // number.
    EXPECT_EQ(grid()->rowCount(), 60);
    EXPECT_EQ(grid()->columnCount(), 10);
    EXPECT_EQ(cell(60, 0), "60");
}

TEST_F(ChannelWindowTest, TypingIntoAnEmptyRowCreatesTheChannelWithItsDefaults) {
    // Channel 5 leaves row 3 empty between channels 1 and 5.
    addChannel(5, "28.050000");
    open();
    clickCell(3, 1);
    ASSERT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->text(), "");
    typeText("28.1");
    pressEnter(text1());

    // The 28.1 typed is shown with six decimals, and the transmit frequency takes the same value.
    EXPECT_EQ(cell(3, 1), "28.100000");
    EXPECT_EQ(cell(3, 2), "28.100000");
    const QStringList switches = {"Disable", "Enable",  "Disable", "Disable",
                                  "Disable", "Disable", "Add"};
    for (int column = 3; column <= 9; ++column)
        EXPECT_EQ(cell(3, column), switches[column - 3]) << "column " << column;
    // Channels 1, 3 and 5 make three. records[0][2] being channel 3 shows that records are kept in
    // channel-number order.
    EXPECT_EQ(count(0), 3);
    EXPECT_EQ(table().records[0][2].ChannelNo, 3);
    // The new channel joins the emergency list in numeric order.
    EXPECT_EQ(entries(combo("Combo2_0")), QStringList({"1", "3", "5"}));
    // Enter went on to the transmit frequency of the new channel.
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorColumn(), 2);
    EXPECT_EQ(text1()->text(), "28.100000");
    EXPECT_EQ(window->windowTitle(), "Channel Information[Channel - 3]---A");
}

TEST_F(ChannelWindowTest, EnteringColumnsTwoToNineOfAnEmptyRowGoesToColumnOne) {
    open();
    // Columns 2, 3, 6 and 9 cover the second frequency, both ends of the switch columns and one in
    // the middle.
    for (int column : {2, 3, 6, 9}) {
        SCOPED_TRACE(column);
        clickCell(7, column);
        EXPECT_EQ(cursorRow(), 7);
        EXPECT_EQ(cursorColumn(), 1);
        EXPECT_TRUE(text1()->isVisible());
        for (int c = 3; c <= 9; ++c)
            EXPECT_FALSE(listEditor(c)->isVisible());
    }
    // Entering an empty row without typing creates no channel.
    EXPECT_EQ(count(0), 1);
}

TEST_F(ChannelWindowTest, EnterWalksThroughTheRowAndWrapsAtTheEnds) {
    open();
    // From column 1 across the list editors to column 9, then to column 1 of row 2.
    pressEnter(text1());
    EXPECT_EQ(cursorColumn(), 2);
    pressEnter(text1());
    for (int column = 3; column <= 9; ++column) {
        ASSERT_EQ(cursorColumn(), column);
        ASSERT_TRUE(listEditor(column)->isVisible());
        EXPECT_EQ(listEditor(column)->currentText(), cell(1, column));
        pressEnter(listEditor(column));
    }
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(count(0), 1); // walking through changed nothing

    // Enter with an empty text in column 1 of row 60 goes to row 1.
    clickCell(60, 1);
    ASSERT_EQ(cursorRow(), 60);
    pressEnter(text1());
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(text1()->text(), "28.015000");
}

TEST_F(ChannelWindowTest, AListEditorCommitsItsChoiceWhenEnterMovesOn) {
    open();
    clickCell(1, 3);
    ASSERT_TRUE(listEditor(3)->isVisible());
    EXPECT_TRUE(listEditor(3)->hasFocus());
    // One Down moves the list from Disable to Enable, which is stored as Busy 1.
    QTest::keyClick(listEditor(3), Qt::Key_Down);
    pressEnter(listEditor(3));
    EXPECT_EQ(table().records[0][0].Busy, 1);
    EXPECT_EQ(cell(1, 3), "Enable");
    EXPECT_EQ(cursorColumn(), 4);
}

TEST_F(ChannelWindowTest, ClearingTheReceiveFrequencyRemovesAChannelButNotTheLastOne) {
    struct Case {
        bool secondChannel;
        int countAfter;
        QString row1After;
    };
    // Alone, channel 1 survives with its frequency shown again. With channel 4 present it is
    // removed, so row 1 empties and the count stays 1.
    for (const Case& c : {Case{false, 1, "28.015000"}, Case{true, 1, ""}}) {
        SCOPED_TRACE(c.secondChannel);
        // Each case starts from a fresh document because the loop reuses one fixture.
        InitialiseNewDocument(ctx, QDate(2026, 3, 5));
        if (c.secondChannel)
            addChannel(4, "28.040000");
        ctx.doc.document.options().emergencyChannel(0) = 0; // channel 1
        open();
        clearText();
        pressEnter(text1());
        EXPECT_EQ(count(0), c.countAfter);
        EXPECT_EQ(cell(1, 1), c.row1After);
        EXPECT_EQ(cursorRow(), 2);
        EXPECT_EQ(cursorColumn(), 1);
        if (c.secondChannel) {
            // The emergency channel moves to the group's remaining channel.
            EXPECT_EQ(ctx.doc.document.options().emergencyChannel(0), 3);
            EXPECT_EQ(combo("Combo2_0")->currentText(), "4");
            EXPECT_EQ(entries(combo("Combo2_0")), QStringList({"4"}));
        }
        // The window is destroyed before the next case opens a new one over the reset document.
        window.reset();
    }
}

TEST_F(ChannelWindowTest, ClearingTheTransmitFrequencyCopiesTheReceiveFrequency) {
    // The stored frequency is eight digits, shown with a point after the first two: "28500000"
    // becomes 28.500000.
    ctx.doc.document.channels.records[0][0].TxFreq = FixedText<8>::fromBytes("28500000");
    open();
    EXPECT_EQ(cell(1, 2), "28.500000");
    clickCell(1, 2);
    clearText();
    pressEnter(text1());
    EXPECT_EQ(cell(1, 2), "28.015000");
    EXPECT_EQ(table().records[0][0].TxFreq, table().records[0][0].RxFreq);
}

TEST_F(ChannelWindowTest, FrequenciesOutsideTheBandAreWarnedAndRefused) {
    struct Case {
        int row;
        int column;
        QString typed;
        QString shown; // the cell afterwards
        int countAfter;
        bool warned;
    };
    addChannel(2, "28.020000");
    open();
    // The band's upper limit 29.7 is accepted. 28.0123456 becomes 28.012340, cut to five decimals
    // and not rounded, since rounding would give 28.012350.
    const Case cases[] = {
        {5, 1, "27.5", "", 2, true},                 // a new channel is not created
        {1, 2, "30", "28.015000", 2, true},          // transmit above the band: the old value
        {1, 2, "27", "28.015000", 2, true},          // and below it
        {1, 2, "2a", "28.015000", 2, true},          // a typo in the transmit frequency
        {2, 1, "31", "28.020000", 2, true},          // an existing channel stays as it was
        {2, 1, "29.95x", "28.020000", 2, true},      // also for a typo
        {1, 1, "29.7", "29.700000", 2, false},       // the upper limit is inside the band
        {1, 1, "28.0123456", "28.012340", 2, false}, // cut to a 10 Hz step
    };
    for (const Case& c : cases) {
        // A copy of the whole table lets each refused case be checked for leaving everything
        // unchanged.
        const ChannelTable before = table();
        SCOPED_TRACE(c.typed.toStdString());
        // Earlier prompts are cleared so the size check counts only this case's warnings.
        prompt.shown.clear();
        clickCell(c.row, c.column);
        clearText();
        typeText(c.typed);
        // Clicking another cell commits by leaving the cell, not by Enter.
        clickCell(10, 1); // leave the cell
        EXPECT_EQ(cell(c.row, c.column), c.shown);
        EXPECT_EQ(count(0), c.countAfter);
        if (c.warned) {
            // A refused value changes nothing, so there is no step to undo either.
            EXPECT_EQ(table(), before);
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.lastText(), "Frequency is out of range.");
            EXPECT_EQ(prompt.shown.last().icon, PromptIcon::Warning);
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty());
        }
    }
    EXPECT_EQ(table().records[0][1].RxFreq, FixedText<8>::fromBytes("28020000"));
    // Changing channel 1's receive frequency in the last two cases left its transmit frequency at
    // the old value; only an empty transmit frequency copies the receive frequency.
    EXPECT_EQ(table().records[0][0].TxFreq, FixedText<8>::fromBytes("28015000"));
}

TEST_F(ChannelWindowTest, TheWarningIsInTheInterfaceLanguage) {
    ctx.languageId = kChinese;
    open();
    clickCell(1, 2);
    clearText();
    typeText("27");
    pressEnter(text1());
    ASSERT_EQ(prompt.shown.size(), 1);
    // Only the text is localised; the refusal itself behaves as in English.
    EXPECT_EQ(prompt.lastText(), QString::fromUtf8("频率超出范围。"));
    EXPECT_EQ(cell(1, 2), "28.015000");
    EXPECT_EQ(table().records[0][0].TxFreq.text(), "28015000");
}

TEST_F(ChannelWindowTest, ADamagedStoredFrequencyIsToldAndShownAsTheLowerLimit) {
    addChannel(2, "28.500000");
    // The letter in the stored receive frequency makes it non-numeric.
    ctx.doc.document.channels.records[0][1].RxFreq = FixedText<8>::fromBytes("28A15000");
    open();
    EXPECT_EQ(prompt.texts(), QStringList{"Not IsNumeric"});
    EXPECT_EQ(prompt.shown.last().icon, PromptIcon::None);
    // The damaged value is shown as the band's lower limit, while the valid transmit frequency is
    // shown as stored.
    EXPECT_EQ(cell(2, 1), "28.000000");
    EXPECT_EQ(cell(2, 2), "28.500000");

    // An empty transmit frequency takes the receive frequency as shown: the box for the
    // value taken, then the box for the row shown again.
    prompt.shown.clear();
    clickCell(2, 2);
    clearText();
    pressEnter(text1());
    EXPECT_EQ(prompt.texts(), (QStringList{"Not IsNumeric", "Not IsNumeric"}));
    EXPECT_EQ(cell(2, 2), "28.000000");
    EXPECT_EQ(table().records[0][1].TxFreq.text(), "28000000");
    // The transmit frequency takes the shown lower limit, while the damaged receive bytes stay
    // untouched in the document.
    EXPECT_EQ(table().records[0][1].RxFreq.text(), "28A15000");
}

TEST_F(ChannelWindowTest, TheFrequencyEditorTakesOnlyDigitsAndThePoint) {
    open();
    clickCell(2, 1);
    // Only digits and the point pass the filter, so "2a8,.x1 5" leaves "28.15".
    QTest::keyClicks(text1(), "2a8,.x1 5");
    EXPECT_EQ(text1()->text(), "28.15");
    QApplication::clipboard()->setText("29.5");
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text1(), Qt::Key_Insert, Qt::ShiftModifier);
    // Neither Ctrl+V nor Shift+Insert pastes, and with no context menu there is no menu paste
    // either.
    EXPECT_EQ(text1()->text(), "28.15");
    QTest::keyClick(text1(), Qt::Key_Backspace);
    EXPECT_EQ(text1()->text(), "28.1");
    EXPECT_EQ(text1()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(ChannelWindowTest, ChoosingAGroupShowsItsChannelsAndItsEmergencyList) {
    addChannel(9, "28.090000", 1);
    open();
    typeText("28.2"); // left open in group A: the group change commits it
    // Index 1 of Combo1 is group B.
    choose(combo("Combo1"), 1);
    EXPECT_EQ(table().records[0][0].RxFreq.text(), "28200000");
    EXPECT_EQ(table().CurrentGroup, 1);
    EXPECT_EQ(cell(1, 1), "28.145000");
    EXPECT_EQ(cell(9, 1), "28.090000");
    // Group B starts with only its channel 1, so channel 9 is the one added and row 2 is empty.
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_FALSE(text1()->isVisible());
    // Only the selected group's emergency list and label are visible.
    for (int k = 0; k < kGroupCount; ++k) {
        EXPECT_EQ(combo(QStringLiteral("Combo2_%1").arg(k))->isVisible(), k == 1) << k;
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label2_%1").arg(k))->isVisible(),
                  k == 1);
    }
    EXPECT_EQ(window->findChild<QLabel*>("Label2_1")->text(), "Emergency Channel B");
    EXPECT_EQ(entries(combo("Combo2_1")), QStringList({"1", "9"}));
    EXPECT_TRUE(window->windowTitle().endsWith("---B"));

    // Edits now go to group B.
    clickCell(9, 1);
    clearText();
    typeText("28.3");
    pressEnter(text1());
    // records[1][1] is group B's second record, channel 9, after channel 1.
    EXPECT_EQ(table().records[1][1].RxFreq.text(), "28300000");
}

TEST_F(ChannelWindowTest, ChoosingAnEmergencyChannelStoresItsNumberLessOne) {
    addChannel(12, "28.120000");
    open();
    // The list holds channels 1 and 12, so index 1 is channel 12, stored as 11.
    choose(combo("Combo2_0"), 1);
    EXPECT_EQ(ctx.doc.document.options().emergencyChannel(0), 11);
}

TEST_F(ChannelWindowTest, ChangingTheBandAsksAndRequestsANewDocument) {
    open();
    QComboBox* band = combo("Combo3");
    EXPECT_EQ(band->currentText(), kBand0Text);

    // Queued answers are consumed by the prompts in order.
    prompt.answers = {PromptAnswer::Cancel};
    band->setFocus();
    QTest::keyClick(band, Qt::Key_Down); // one choice of the other band, answered Cancel
    settle();
    EXPECT_EQ(prompt.texts(), QStringList({"All data will be cleared."}));
    EXPECT_EQ(prompt.shown.last().icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.shown.last().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(ctx.doc.bandText, kBand0Text);
    EXPECT_EQ(band->currentText(), kBand0Text); // the list shows the band in force again
    EXPECT_EQ(mainWindow.newDocumentRequests, 0);

    // The band already in force asks nothing.
    prompt.shown.clear();
    // Index 0 is the band already in force, so nothing is asked.
    choose(band, 0);
    EXPECT_TRUE(prompt.shown.isEmpty());

    prompt.answers = {PromptAnswer::Ok};
    choose(band, 1);
    EXPECT_EQ(ctx.doc.bandText, kBand1Text);
    // The confirmed band sets new limits in the context before the main window is asked for a new
    // document.
    EXPECT_EQ(ctx.doc.bandLower.hz(), 25'615'000);
    EXPECT_EQ(ctx.doc.bandUpper.hz(), 30'105'000);
    EXPECT_EQ(mainWindow.newDocumentRequests, 1);
}

TEST_F(ChannelWindowTest, ScrollingMovesTheCursorWithTheRowsUnderTheEditor) {
    open();
    typeText("28.25"); // replaces the selected text, not yet committed
    // Scrolling three rows moves the cursor from row 1 to row 4. The typed text is committed
    // first, and the editor is placed over zero-based item 3.
    grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->value() + 3);
    settle();
    EXPECT_EQ(cursorRow(), 4);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(table().records[0][0].RxFreq.text(), "28250000");
    EXPECT_TRUE(window->findChild<QTimer*>("ScrollTimer")->isActive());
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->geometry(), grid()->visualItemRect(grid()->item(3, 1)));
}

TEST_F(ChannelWindowTest, ValidationCommitsTheValueStillBeingTyped) {
    open();
    typeText("29.1");
    // validateEdits is reached through the EditorWindow interface that the window implements, and
    // commits the text still open in the editor.
    auto* editor = dynamic_cast<EditorWindow*>(window.get());
    ASSERT_NE(editor, nullptr);
    editor->validateEdits();
    EXPECT_EQ(table().records[0][0].RxFreq.text(), "29100000");
    EXPECT_EQ(cell(1, 1), "29.100000");
}

TEST_F(ChannelWindowTest, ShowsTheChineseTexts) {
    ctx.languageId = kChinese;
    open();
    // The window title and grid headers follow ctx.languageId, set before the window is built.
    EXPECT_EQ(window->windowTitle(), "信道信息[信道 - 1]---A");
    QStringList headers;
    for (int c = 0; c < 10; ++c)
        headers << grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"信道", "接收频率", "发射频率", "BUSY", "ECHO", "HI-CUT",
                                    "+10KHz", "NB/ANL", "RB", "扫描"}));
    EXPECT_EQ(cell(1, 3), "不使用");
    EXPECT_EQ(cell(1, 4), "使用");
    EXPECT_EQ(cell(1, 9), "添加");
    EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "频段选择");
    EXPECT_EQ(window->findChild<QLabel*>("Label2_0")->text(), "紧急信道 A");
}

// Every column is wide enough for its header, every list editor for its entries.
TEST_F(ChannelWindowTest, ColumnsFitTheirHeadersAndEditorsInBothLanguages) {
    // The window is rebuilt for each language, so widths are measured on the texts actually shown.
    for (int language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language);
        ctx.languageId = language;
        open();
        const QFontMetrics metrics(grid()->horizontalHeader()->font());
        for (int c = 0; c < 10; ++c) {
            const QString header = grid()->horizontalHeaderItem(c)->text();
            // The header text needs strictly less than the column width, while a list editor may
            // fill the column exactly.
            EXPECT_GT(grid()->columnWidth(c), metrics.horizontalAdvance(header)) << c;
            if (c >= 3) {
                EXPECT_GE(grid()->columnWidth(c), listEditor(c)->sizeHint().width()) << c;
            }
        }
        // The window is destroyed before the next language is opened.
        window.reset();
    }
}

} // namespace
} // namespace qm

// The channel grid of the real main and channel windows as a user meets it: a removed
// emergency channel is told and one undo brings both back; paste lands on consecutive rows
// and asks before it overwrites channels; undo shows a change in its own group with its rows
// selected; Ctrl+Z / Ctrl+Y with a cell editor open; and the grid's keyboard (the current
// cell's frame, Tab, Esc, Shift+Space, Shift+Up/Down, Ctrl+A). Where data is involved, the
// file saved afterwards is read back.
#include "ChannelWindowFixture.h"

#include "interchange/ChannelCsv.h"
#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace qm::test {
namespace {

ChannelRow gridChannel(int row, long long rxHz) {
    ChannelRow out;
    out.channel = row;
    out.rx = Frequency::fromHz(rxHz);
    out.tx = out.rx;
    out.switches[ChannelSwitch::Scan] = true;
    return out;
}

class ChannelGridTest : public ChannelWindowFixture {
public:
    using MainWindowFixture::install;
    // The program with group A holding rows (and group C, when given, cRows), the emergency
    // channel of group A on row emergencyOfA, the channel window open and a fresh history.
    void startWith(const std::vector<ChannelRow>& rows, int emergencyOfA,
                   std::vector<ChannelRow> cRows = {}) {
        startProgram();
        window->closeAllChildWindows();
        for (ChannelRow& row : cRows)
            row.group = 2;
        std::vector<ChannelRow> all = rows;
        all.insert(all.end(), cRows.begin(), cRows.end());
        ASSERT_FALSE(ReplaceGroups(ctx.doc, all).refused());
        ctx.doc.document.options().emergencyChannel(0) = int16_t(emergencyOfA - 1);
        showChannelWindow();
        window->resetHistory();
    }
    ChannelRowsWindow* rowsWindow() const {
        return dynamic_cast<ChannelRowsWindow*>(channelWindow());
    }
    std::vector<int> selected() const { return rowsWindow()->chosenRows(); }
    QString cell(int row, int column) const { return grid()->item(row - 1, column)->text(); }
    QComboBox* emergencyList(int group) const {
        return channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo2_%1").arg(group));
    }
    QComboBox* groupList() const {
        return channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo1"));
    }
    void chooseGroup(int group) {
        groupList()->setCurrentIndex(group);
        emit groupList()->activated(group);
        settle();
    }
    // A key pressed wherever the focus is, as a user presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        settle();
    }
    // Types value over the receive frequency of row and presses Enter.
    void typeReceive(int row, const QString& value) {
        clickCell(row, 1);
        ASSERT_TRUE(text1()->hasFocus());
        text1()->selectAll();
        if (value.isEmpty())
            QTest::keyClick(text1(), Qt::Key_Backspace);
        else
            QTest::keyClicks(text1(), value);
        QTest::keyClick(text1(), Qt::Key_Return);
        settle();
    }
    // The document as the data file saved through File > Save As holds it.
    DocumentState savedAndReadBack(const QString& name) {
        QFile file(saveAs(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<RadioDocument> read = ParseDocument(file.readAll());
        EXPECT_TRUE(read.has_value());
        DocumentState state = ctx.doc;
        state.document = read.value_or(RadioDocument{});
        return state;
    }
};

// One way of removing the emergency channel (row 5 of group A).
struct Removal {
    const char* name;
    int languageId;
    std::function<void(ChannelGridTest&)> remove;
    const char* told;
    std::vector<int> selectedAfterUndo; // the rows chosen once undo has shown the change
};

void PrintTo(const Removal& c, std::ostream* out) {
    *out << c.name;
}

class EmergencyRemovalTest : public ChannelGridTest,
                             public ::testing::WithParamInterface<Removal> {};

TEST_P(EmergencyRemovalTest, IsToldAndOneUndoBringsBothBack) {
    startWith({gridChannel(2, 28200000), gridChannel(5, 28500000), gridChannel(7, 28700000)}, 5);
    ctx.languageId = GetParam().languageId;
    window->Change_Language();
    settle();
    ASSERT_EQ(emergencyList(0)->currentText(), QStringLiteral("5"));

    GetParam().remove(*this);
    settle();
    EXPECT_EQ(prompt.kinds().count(PromptKind(TextId::RowsEmergencyMoved)), 1)
        << prompt.texts().join(QLatin1Char('|')).toStdString();
    const PromptRecord* told = prompt.find(TextId::RowsEmergencyMoved);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text, QString::fromUtf8(GetParam().told));
    EXPECT_EQ(cell(5, 1), QString());
    EXPECT_EQ(emergencyList(0)->currentText(), QStringLiteral("2"));
    const DocumentState removed = savedAndReadBack(QStringLiteral("removed.dat"));
    EXPECT_EQ(removed.document.options().emergencyChannel(0), 1);

    // One undo: the channel and the emergency channel together.
    undo()->trigger();
    settle();
    EXPECT_EQ(cell(5, 1), QStringLiteral("28.500000"));
    EXPECT_EQ(emergencyList(0)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(selected(), GetParam().selectedAfterUndo);
    const DocumentState restored = savedAndReadBack(QStringLiteral("restored.dat"));
    EXPECT_EQ(restored.document.options().emergencyChannel(0), 4);
    EXPECT_EQ(CopyRows(restored, 0, {5}).size(), 1u);
    // Undo itself tells nothing.
    EXPECT_EQ(prompt.kinds().count(PromptKind(TextId::RowsEmergencyMoved)), 1);
}

const char* const kToldEnglish = "Channel 5, the emergency channel of group A, was removed: the "
                                 "emergency channel of group A is now channel 2.";
const char* const kToldChinese =
    "信道 5 是组 A 的紧急信道，已被删除：组 A 的紧急信道现在是信道 2。";

INSTANTIATE_TEST_SUITE_P(
    Ways, EmergencyRemovalTest,
    ::testing::Values(
        Removal{"DeleteKey",
                kEnglish,
                [](ChannelGridTest& t) {
                    t.clickNumber(5);
                    t.press(Qt::Key_Delete);
                },
                kToldEnglish,
                {5}},
        Removal{"CutInChinese",
                kChinese,
                [](ChannelGridTest& t) {
                    t.clickNumber(5);
                    t.press(Qt::Key_X, Qt::ControlModifier);
                },
                kToldChinese,
                {5}},
        Removal{"EmptiedReceiveFrequency",
                kEnglish,
                [](ChannelGridTest& t) { t.typeReceive(5, QString()); },
                kToldEnglish,
                {5}},
        Removal{"ImportIntoTheGroup",
                kEnglish,
                [](ChannelGridTest& t) {
                    const QString path = t.install.scratch(QStringLiteral("two.csv"));
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write("Location,Frequency\r\n2,28.2\r\n7,28.7\r\n");
                    file.close();
                    t.prompt.openFiles << path;
                    // Into group A, the group shown: OK, and Yes to the question.
                    whenModal(t.window.get(), QStringLiteral("FrmImportChannels"), [](QWidget* w) {
                        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                                          Qt::LeftButton);
                    });
                    t.prompt.answers << PromptAnswer::Yes;
                    t.window->importChannelsCommand();
                },
                kToldEnglish,
                {1}}), // the import names no rows: the cursor's row, as the window opens
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelGridTest, PasteLandsOnConsecutiveRowsAndAsksBeforeOverwriting) {
    startWith({gridChannel(1, 28100000), gridChannel(3, 28300000), gridChannel(6, 28600000),
               gridChannel(7, 28700000), gridChannel(9, 28900000)},
              1);
    // Rows 1 and 3, chosen apart, are copied.
    clickNumber(1);
    clickNumber(3, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);

    // Onto the empty rows 4 and 5: no question, consecutive rows.
    clickNumber(4);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(4, 1), QStringLiteral("28.100000"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("28.300000"));
    EXPECT_EQ(selected(), (std::vector<int>{4, 5}));

    // Onto rows 6 and 7, which hold channels: asked first; No keeps everything.
    const QByteArray before = bytes();
    clickNumber(6);
    prompt.answers << PromptAnswer::No;
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.last().text,
              QStringLiteral("Pasting will overwrite 2 channels on rows 6 to 7. Overwrite them?"));
    EXPECT_EQ(prompt.shown.last().buttons, PromptButtons::YesNo);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(cell(6, 1), QStringLiteral("28.600000"));

    // Onto rows 8 and 9, one channel under them, in Chinese; Yes overwrites.
    ctx.languageId = kChinese;
    window->Change_Language();
    settle();
    clickNumber(8);
    prompt.answers << PromptAnswer::Yes;
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown.last().text,
              QStringLiteral("粘贴将覆盖第 8 至 9 行的 1 个信道。要覆盖吗？"));
    EXPECT_EQ(cell(8, 1), QStringLiteral("28.100000"));
    EXPECT_EQ(cell(9, 1), QStringLiteral("28.300000"));

    const DocumentState saved = savedAndReadBack(QStringLiteral("pasted.dat"));
    std::vector<long long> rx;
    for (const ChannelRow& row : GroupRows(saved, 0))
        rx.push_back(row.channel * 1000000000LL + row.rx.hz());
    EXPECT_EQ(rx, (std::vector<long long>{1028100000, 3028300000, 4028100000, 5028300000,
                                          6028600000, 7028700000, 8028100000, 9028300000}));
}

TEST_F(ChannelGridTest, UndoShowsAChangeInAnotherGroupWithItsRowsSelected) {
    startWith({gridChannel(1, 28100000)}, 1, {gridChannel(1, 29100000)});
    chooseGroup(2);
    typeReceive(7, QStringLiteral("29.7"));
    clickNumber(1);
    press(Qt::Key_C, Qt::ControlModifier);
    clickNumber(11);
    press(Qt::Key_V, Qt::ControlModifier);
    chooseGroup(0);
    ASSERT_EQ(cell(11, 1), QString());

    undo()->trigger(); // the paste in group C
    settle();
    EXPECT_EQ(groupList()->currentText(), QStringLiteral("C"));
    EXPECT_TRUE(channelWindow()->windowTitle().endsWith(QStringLiteral("---C")));
    EXPECT_EQ(cell(11, 1), QString());
    EXPECT_EQ(selected(), (std::vector<int>{11}));

    chooseGroup(0);
    undo()->trigger(); // the typed channel 7 of group C
    settle();
    EXPECT_EQ(groupList()->currentText(), QStringLiteral("C"));
    EXPECT_EQ(cell(7, 1), QString());
    EXPECT_EQ(selected(), (std::vector<int>{7}));

    chooseGroup(0);
    redo()->trigger();
    settle();
    EXPECT_EQ(groupList()->currentText(), QStringLiteral("C"));
    EXPECT_EQ(cell(7, 1), QStringLiteral("29.700000"));
    EXPECT_EQ(selected(), (std::vector<int>{7}));
}

TEST_F(ChannelGridTest, CtrlZInAnOpenEditorFirstTakesBackItsTextThenKeepsUndoing) {
    startWith({gridChannel(1, 28100000), gridChannel(2, 28200000), gridChannel(3, 28300000)}, 1);
    typeReceive(2, QStringLiteral("29.2"));
    typeReceive(3, QStringLiteral("29.3"));
    const QByteArray twoSteps = bytes();

    clickCell(1, 1);
    ASSERT_TRUE(text1()->hasFocus());
    text1()->selectAll();
    QTest::keyClicks(text1(), QStringLiteral("29.1"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->text(), QStringLiteral("28.100000"));
    EXPECT_EQ(bytes(), twoSteps);
    press(Qt::Key_Y, Qt::ControlModifier); // the typed text again
    EXPECT_EQ(text1()->text(), QStringLiteral("29.1"));
    EXPECT_EQ(bytes(), twoSteps);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text1()->text(), QStringLiteral("28.100000"));

    // The editor holds its cell's value: Ctrl+Z is the undo of the last step, and again.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(3, 1), QStringLiteral("28.300000"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("29.200000"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(2, 1), QStringLiteral("28.200000"));
    EXPECT_FALSE(undo()->isEnabled());
    press(Qt::Key_Y, Qt::ControlModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bytes(), twoSteps);

    // A list editor: the same.
    clickCell(1, 4);
    auto* list = channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo8_2"));
    ASSERT_TRUE(list->hasFocus());
    const QString shown = cell(1, 4);
    list->setCurrentIndex(1 - list->currentIndex());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list->currentText(), shown);
    EXPECT_EQ(bytes(), twoSteps);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(3, 1), QStringLiteral("28.300000"));
}

// The current cell's frame: a pixel just inside the cell's top edge, above its text, has the
// text colour (neither a plain nor a selected cell's background has it).
bool framed(QTableWidget* grid, int row, int column) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect rect = grid->visualItemRect(grid->item(row - 1, column));
    const QPoint inside(rect.center().x(), rect.top() + 1);
    return image.pixelColor(inside * image.devicePixelRatio()) ==
           grid->palette().color(QPalette::Text);
}

TEST_F(ChannelGridTest, TheKeyboardReachesEveryCellAndTheRows) {
    startWith({gridChannel(1, 28100000), gridChannel(2, 28200000), gridChannel(60, 29600000)}, 1);
    clickCell(2, 8);
    ASSERT_TRUE(channelWindow()->findChild<QComboBox*>(QStringLiteral("Combo8_6"))->hasFocus());

    // Tab: cell to cell, on to the next row; an empty row is passed at its first cell.
    press(Qt::Key_Tab);
    EXPECT_EQ(grid()->currentColumn(), 9);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid()->currentRow() + 1, 3);
    EXPECT_EQ(grid()->currentColumn(), 1);
    EXPECT_TRUE(text1()->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(grid()->currentRow() + 1, 4);
    EXPECT_EQ(grid()->currentColumn(), 1);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    EXPECT_EQ(grid()->currentRow() + 1, 2);
    EXPECT_EQ(grid()->currentColumn(), 9);
    const QByteArray unchanged = bytes();

    // After the last cell the focus leaves the grid for the window's next control.
    clickCell(60, 9);
    press(Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, grid());
    EXPECT_FALSE(grid()->isAncestorOf(focus)) << focus->objectName().toStdString();
    EXPECT_TRUE(channelWindow()->isAncestorOf(focus)) << focus->objectName().toStdString();
    EXPECT_TRUE(focus->isVisible());
    EXPECT_EQ(bytes(), unchanged);

    // Esc closes the editor unchanged; the grid keeps the focus and shows the current cell.
    clickCell(2, 1);
    text1()->selectAll();
    QTest::keyClicks(text1(), QStringLiteral("29.5"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(cell(2, 1), QStringLiteral("28.200000"));
    EXPECT_EQ(bytes(), unchanged);
    EXPECT_TRUE(framed(grid(), 2, 1));
    EXPECT_FALSE(framed(grid(), 3, 1));

    // There Ctrl+C and Del act on the current row.
    press(Qt::Key_C, Qt::ControlModifier);
    const ChannelTextRead copied =
        ChannelRowsFromClipboard(QGuiApplication::clipboard()->text(), ctx.doc, 0);
    ASSERT_EQ(copied.rows.size(), 1u);
    EXPECT_EQ(copied.rows[0].rx.hz(), 28200000);
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(2, 1), QString());
    undo()->trigger();
    settle();
    EXPECT_EQ(cell(2, 1), QStringLiteral("28.200000"));

    // Shift+Space, Shift+Up/Down from the current cell, Ctrl+A: rows, from an editor too.
    clickCell(5, 3);
    ASSERT_TRUE(text1()->isVisible());
    press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{5}));
    EXPECT_FALSE(text1()->isVisible());
    clickCell(10, 1);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{10, 11, 12}));
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{10, 11}));
    press(Qt::Key_A, Qt::ControlModifier);
    std::vector<int> all;
    for (int r = 1; r <= 60; ++r)
        all.push_back(r);
    EXPECT_EQ(selected(), all);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(
        ChannelRowsFromClipboard(QGuiApplication::clipboard()->text(), ctx.doc, 0).rows.size(), 3u);

    // The context-menu key on the grid opens the row menu.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              grid()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(grid(), &menuKey);
    auto* menu = channelWindow()->findChild<QMenu*>(QStringLiteral("mnuChannelRows"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    menu->hide();
    EXPECT_EQ(bytes(), unchanged);
}

} // namespace
} // namespace qm::test

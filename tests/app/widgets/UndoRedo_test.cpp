// Edit > Undo and Edit > Redo over changes made in the real editor windows and by the row
// commands of the channel window: a sequence of edits undone in full gives back the starting
// document byte for byte, redone in full the edited one; the entries name the change; undoing
// back to the saved state makes the document unmodified; New starts a fresh history.
#include "MainWindowFixture.h"

#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

namespace qm::test {
namespace {

// One edit a user makes in an editor window.
enum class Step {
    RxChannel3,  // channel window: 28.5 typed into the empty channel 3, Enter
    RxChannel1,  // channel window: 29.1 typed over channel 1, Enter
    Message,     // message window: "HELLO" typed into the first line
    OptionBox,   // options window: the first check box clicked
    MessageMore, // message window: " THERE" typed after the first line's text
    // Row commands on rows chosen by their numbers in the channel window:
    CopyRow1PasteAt20, // row 1 copied, pasted at row 20
    CutRow3,           // row 3 cut
    DeleteRow20,       // row 20 deleted
    InsertRow1,        // an empty row inserted at row 1
    MoveRow1Down,      // row 1 moved down
    SortGroup,         // the group sorted by receive frequency
};

class UndoRedoTest : public MainWindowFixture {
public:
    using MainWindowFixture::ctx;
    using MainWindowFixture::window;

    QWidget* channelWindow() const { return child(QStringLiteral("frmCommChInfo")); }
    QTableWidget* grid() const {
        return channelWindow()->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    }
    void settle() {
        auto* timer = channelWindow()->findChild<QTimer*>(QStringLiteral("TimerFocus"));
        QTest::qWait(20);
        ASSERT_TRUE(WaitFor([&] { return !timer->isActive(); }));
        QApplication::processEvents();
    }
    void typeFrequency(int row, const QString& value) {
        window->openChildWindow(ChildKind::Channel);
        settle();
        QTableWidgetItem* item = grid()->item(row - 1, 1);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(item).center());
        settle();
        auto* text = channelWindow()->findChild<QLineEdit*>(QStringLiteral("Text1"));
        ASSERT_TRUE(text->isVisible());
        text->selectAll();
        QTest::keyClicks(text, value);
        QTest::keyClick(text, Qt::Key_Return);
        settle();
    }
    void rowCommand(int row, const char* command) {
        window->openChildWindow(ChildKind::Channel);
        settle();
        QTableWidgetItem* number = grid()->item(row - 1, 0);
        grid()->scrollToItem(number);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(number).center());
        settle();
        window->menus().action(QString::fromLatin1(command))->trigger();
        settle();
    }
    void typeMessage(const QString& value) {
        QWidget* message = window->openChildWindow(ChildKind::Message);
        auto* field = message->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
        field->setFocus();
        field->end(false);
        QTest::keyClicks(field, value);
        // Leaving the field stores it.
        message->findChild<QLineEdit*>(QStringLiteral("Text1_1"))->setFocus();
        QApplication::processEvents();
    }
    void run(Step step) {
        switch (step) {
        case Step::RxChannel3:
            typeFrequency(3, QStringLiteral("28.5"));
            break;
        case Step::RxChannel1:
            typeFrequency(1, QStringLiteral("29.1"));
            break;
        case Step::Message:
            typeMessage(QStringLiteral("HELLO"));
            break;
        case Step::MessageMore:
            typeMessage(QStringLiteral(" THERE"));
            break;
        case Step::CopyRow1PasteAt20:
            rowCommand(1, "mnuEditCopyRows");
            rowCommand(20, "mnuEditPasteRows");
            break;
        case Step::CutRow3:
            rowCommand(3, "mnuEditCutRows");
            break;
        case Step::DeleteRow20:
            rowCommand(20, "mnuEditDeleteRows");
            break;
        case Step::InsertRow1:
            rowCommand(1, "mnuEditInsertRow");
            break;
        case Step::MoveRow1Down:
            rowCommand(1, "mnuEditMoveDown");
            break;
        case Step::SortGroup:
            rowCommand(1, "mnuEditSortGroup");
            break;
        case Step::OptionBox: {
            QWidget* options = window->openChildWindow(ChildKind::Options);
            auto* box = options->findChild<QCheckBox*>(QStringLiteral("Check1_0"));
            ASSERT_TRUE(box->isEnabled());
            QTest::mouseClick(box, Qt::LeftButton);
            break;
        }
        }
    }
    QAction* undo() const { return window->menus().action(QStringLiteral("mnuEditUndo")); }
    QAction* redo() const { return window->menus().action(QStringLiteral("mnuEditRedo")); }
    QByteArray bytes() const { return SerializeDocument(ctx.doc.document); }
};

class UndoSequenceTest : public UndoRedoTest,
                         public ::testing::WithParamInterface<std::vector<Step>> {};

TEST_P(UndoSequenceTest, UndoneInFullGivesBackTheStartAndRedoneInFullTheEdits) {
    startProgram();
    // Every window the sequence uses is open before the start is taken: opening the options
    // window stores the values it shows.
    for (Step step : GetParam())
        window->openChildWindow(step == Step::OptionBox ? ChildKind::Options
                                : step == Step::Message || step == Step::MessageMore
                                    ? ChildKind::Message
                                    : ChildKind::Channel);
    window->resetHistory();
    const QByteArray start = bytes();
    ASSERT_FALSE(undo()->isEnabled());

    std::vector<QByteArray> after;
    for (Step step : GetParam()) {
        run(step);
        after.push_back(bytes());
        ASSERT_NE(after.back(), after.size() > 1 ? after[after.size() - 2] : start)
            << "step " << after.size() << " changed nothing";
    }
    const QByteArray edited = bytes();

    int undone = 0;
    while (undo()->isEnabled()) {
        undo()->trigger();
        ++undone;
        ASSERT_LE(undone, 50);
    }
    EXPECT_EQ(undone, static_cast<int>(GetParam().size()));
    EXPECT_EQ(bytes(), start);
    EXPECT_TRUE(redo()->isEnabled());

    for (std::size_t i = 0; i < after.size(); ++i) {
        redo()->trigger();
        EXPECT_EQ(bytes(), after[i]) << "redo " << i + 1;
    }
    EXPECT_FALSE(redo()->isEnabled());
    EXPECT_EQ(bytes(), edited);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoSequenceTest,
    ::testing::Values(
        std::vector<Step>{Step::RxChannel3}, std::vector<Step>{Step::RxChannel3, Step::RxChannel1},
        std::vector<Step>{Step::Message, Step::MessageMore}, std::vector<Step>{Step::OptionBox},
        std::vector<Step>{Step::RxChannel1, Step::Message, Step::OptionBox, Step::RxChannel3},
        std::vector<Step>{Step::CopyRow1PasteAt20},
        std::vector<Step>{Step::RxChannel3, Step::RxChannel1, Step::SortGroup},
        std::vector<Step>{Step::RxChannel3, Step::CutRow3, Step::CopyRow1PasteAt20,
                          Step::InsertRow1, Step::MoveRow1Down, Step::DeleteRow20, Step::Message}));

TEST_F(UndoRedoTest, EntriesNameTheChangeInBothLanguages) {
    startProgram();
    window->resetHistory();
    EXPECT_EQ(withoutAccessKey(undo()->text()), QStringLiteral("Undo"));
    run(Step::RxChannel3);
    EXPECT_EQ(withoutAccessKey(undo()->text()), QStringLiteral("Undo Edit channel 3"));
    undo()->trigger();
    EXPECT_EQ(withoutAccessKey(redo()->text()), QStringLiteral("Redo Edit channel 3"));
    ctx.languageId = kChinese;
    window->Change_Language();
    EXPECT_EQ(withoutAccessKey(redo()->text()), QStringLiteral("重做 编辑信道 3"));
    EXPECT_EQ(undo()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_TRUE(redo()->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(redo()->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
}

TEST_F(UndoRedoTest, UndoBackToTheSavedStateMakesTheDocumentUnmodified) {
    startProgram();
    const QString path = install.scratch(QStringLiteral("saved.dat"));
    prompt.saveFiles << path;
    window->menus().action(QStringLiteral("mnuFileSaveAs"))->trigger();
    ASSERT_FALSE(IsDocumentModified(ctx.doc));
    run(Step::RxChannel3);
    ASSERT_TRUE(IsDocumentModified(ctx.doc));
    undo()->trigger();
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    redo()->trigger();
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
}

TEST_F(UndoRedoTest, NewDocumentStartsAFreshHistory) {
    startProgram();
    run(Step::RxChannel3);
    ASSERT_TRUE(undo()->isEnabled());
    window->NewDocumentCommand();
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_FALSE(redo()->isEnabled());
}

TEST_F(UndoRedoTest, OpenWindowsShowTheRestoredDocument) {
    startProgram();
    window->resetHistory();
    window->openChildWindow(ChildKind::Channel);
    auto shown = [&] { return grid()->item(2, 1)->text(); };
    const QString before = shown();
    run(Step::RxChannel3);
    const QString edited = shown();
    ASSERT_NE(edited, before);
    undo()->trigger();
    EXPECT_EQ(shown(), before);
    redo()->trigger();
    EXPECT_EQ(shown(), edited);
}

} // namespace
} // namespace qm::test

// Edit > Undo and Edit > Redo over changes made in the real editor windows and by the row
// commands of the channel window: a sequence of edits undone in full gives back the starting
// document byte for byte, redone in full the edited one; the entries name the change; undoing
// back to the saved state makes the document unmodified; New starts a fresh history.
#include "ChannelWindowFixture.h"

#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

class UndoRedoTest : public ChannelWindowFixture {
public:
    // Commands of the Edit menu, each on the row chosen before it by its number.
    void rowCommands(const std::vector<std::pair<int, const char*>>& commands) {
        for (const auto& [row, command] : commands) {
            showChannelWindow();
            clickNumber(row);
            window->menus().action(QString::fromLatin1(command))->trigger();
            settle();
        }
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
    void clickFirstOption() {
        QWidget* options = window->openChildWindow(ChildKind::Options);
        auto* box = options->findChild<QCheckBox*>(QStringLiteral("Check1_0"));
        ASSERT_TRUE(box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton);
    }
};

// One edit a user makes in an editor window.
struct Step {
    const char* name; // names the step in the names of the tests
    ChildKind window; // the editor window it is made in
    std::function<void(UndoRedoTest&)> make;
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.name;
}

// Channel window: value typed into the receive frequency of row, Enter.
Step TypedFrequency(const char* name, int row, const char* value) {
    return {name, ChildKind::Channel,
            [=](UndoRedoTest& t) { t.typeFrequency(row, QString::fromLatin1(value)); }};
}
// Message window: value typed after the first line's text.
Step TypedMessage(const char* name, const char* value) {
    return {name, ChildKind::Message,
            [=](UndoRedoTest& t) { t.typeMessage(QString::fromLatin1(value)); }};
}
// Channel window: commands of the Edit menu, each on the row chosen before it by its number.
Step RowCommands(const char* name, std::vector<std::pair<int, const char*>> commands) {
    return {name, ChildKind::Channel, [=](UndoRedoTest& t) { t.rowCommands(commands); }};
}

const Step kRxChannel3 = TypedFrequency("RxChannel3", 3, "28.5"); // into the empty channel 3
const Step kRxChannel1 = TypedFrequency("RxChannel1", 1, "29.1"); // over channel 1
const Step kMessage = TypedMessage("Message", "HELLO");
const Step kMessageMore = TypedMessage("MessageMore", " THERE");
// Options window: the first check box clicked.
const Step kOptionBox{"OptionBox", ChildKind::Options,
                      [](UndoRedoTest& t) { t.clickFirstOption(); }};
const Step kCopyRow1PasteAt20 =
    RowCommands("CopyRow1PasteAt20", {{1, "mnuEditCopyRows"}, {20, "mnuEditPasteRows"}});
const Step kCutRow3 = RowCommands("CutRow3", {{3, "mnuEditCutRows"}});
const Step kDeleteRow20 = RowCommands("DeleteRow20", {{20, "mnuEditDeleteRows"}});
const Step kInsertRow1 = RowCommands("InsertRow1", {{1, "mnuEditInsertRow"}}); // an empty row
const Step kMoveRow1Down = RowCommands("MoveRow1Down", {{1, "mnuEditMoveDown"}});
// The group sorted by receive frequency.
const Step kSortGroup = RowCommands("SortGroup", {{1, "mnuEditSortGroup"}});

class UndoSequenceTest : public UndoRedoTest,
                         public ::testing::WithParamInterface<std::vector<Step>> {};

TEST_P(UndoSequenceTest, UndoneInFullGivesBackTheStartAndRedoneInFullTheEdits) {
    startProgram();
    // Every window the sequence uses is open before the start is taken: opening the options
    // window stores the values it shows.
    for (const Step& step : GetParam())
        window->openChildWindow(step.window);
    window->resetHistory();
    const QByteArray start = bytes();
    ASSERT_FALSE(undo()->isEnabled());

    std::vector<QByteArray> after;
    for (const Step& step : GetParam()) {
        step.make(*this);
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

// A sequence is named by its steps, joined by "_".
std::string SequenceName(const ::testing::TestParamInfo<std::vector<Step>>& info) {
    std::string name;
    for (const Step& step : info.param) {
        // Appended piece by piece: a temporary string put in front of the name makes GCC 12
        // at -O3 warn of overlapping copies (-Wrestrict) in its own string code.
        if (!name.empty())
            name += '_';
        name += step.name;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoSequenceTest,
    ::testing::Values(std::vector<Step>{kRxChannel3}, std::vector<Step>{kRxChannel3, kRxChannel1},
                      std::vector<Step>{kMessage, kMessageMore}, std::vector<Step>{kOptionBox},
                      std::vector<Step>{kRxChannel1, kMessage, kOptionBox, kRxChannel3},
                      std::vector<Step>{kCopyRow1PasteAt20},
                      std::vector<Step>{kRxChannel3, kRxChannel1, kSortGroup},
                      std::vector<Step>{kRxChannel3, kCutRow3, kCopyRow1PasteAt20, kInsertRow1,
                                        kMoveRow1Down, kDeleteRow20, kMessage}),
    SequenceName);

TEST_F(UndoRedoTest, EntriesNameTheChangeInBothLanguages) {
    startProgram();
    window->resetHistory();
    EXPECT_EQ(withoutAccessKey(undo()->text()), QStringLiteral("Undo"));
    kRxChannel3.make(*this);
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
    saveAs(QStringLiteral("saved.dat"));
    ASSERT_FALSE(IsDocumentModified(ctx.doc));
    kRxChannel3.make(*this);
    ASSERT_TRUE(IsDocumentModified(ctx.doc));
    undo()->trigger();
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    redo()->trigger();
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
}

TEST_F(UndoRedoTest, NewDocumentStartsAFreshHistory) {
    startProgram();
    kRxChannel3.make(*this);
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
    kRxChannel3.make(*this);
    const QString edited = shown();
    ASSERT_NE(edited, before);
    undo()->trigger();
    EXPECT_EQ(shown(), before);
    redo()->trigger();
    EXPECT_EQ(shown(), edited);
}

} // namespace
} // namespace qm::test

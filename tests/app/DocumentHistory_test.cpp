/*
 * Checks that DocumentHistory, given the document before and after each edit and a name for it,
 * undoes and redoes those edits exactly. Each Edit is a lambda that changes ctx.doc as the windows
 * do and returns the name to record. run() copies the document, applies one edit and records the
 * pair, so a test is a sequence of run, undo, redo and reset calls followed by byte comparisons
 * through SerializeDocument. SetUp copies the starting document into ctx.doc.saved, so
 * IsDocumentModified starts false. The tests also cover the depth limit, step names in two
 * languages, and the group and rows kept with a step.
 */
#include "app/DocumentHistory.h"

#include "editors/ChannelRowsFixture.h"
#include "editors/ChannelStore.h"
#include "editors/OptionRules.h"
#include "interchange/ChannelCsv.h"
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "model/MessageImage.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using test::Flipped;
using test::Row;
using test::SetGroup;

using test::A;
using test::B;

// One edit as the windows make it: it changes ctx.doc and names the change.
struct Edit {
    // Used only to name a sequence in failure traces.
    const char* what;
    // Row edits return the name their call produced. The other edits return a fixed header
    // message.
    std::function<TextMessage(AppContext&)> apply;
};

const Edit kPaste{"paste", [](AppContext& c) {
                      return PasteRows(
                                 c.doc, A, 10,
                                 {Row(B, 1, 28100000), Flipped(Row(B, 3, 28300000, 28400000))})
                          .name;
                  }};
// Pasting two rows at row 60 is refused. run() still records it, with before equal to after.
const Edit kPasteRefused{
    "paste beyond row 60", [](AppContext& c) {
        return PasteRows(c.doc, A, 60, {Row(B, 1, 28000000), Row(B, 2, 28000000)}).name;
    }};
const Edit kDelete{"delete", [](AppContext& c) { return DeleteRows(c.doc, A, {1, 7}).name; }};
const Edit kInsert{"insert", [](AppContext& c) { return InsertEmptyRow(c.doc, A, 1).name; }};
const Edit kMoveUp{"move up",
                   [](AppContext& c) { return MoveRows(c.doc, A, {7}, MoveDirection::Up).name; }};
const Edit kMoveDown{"move down", [](AppContext& c) {
                         return MoveRows(c.doc, A, {1, 2}, MoveDirection::Down).name;
                     }};
const Edit kSort{"sort", [](AppContext& c) { return SortGroupByReceive(c.doc, A).name; }};
// Two CSV rows at locations 2 and 4, in groups B and C.
const Edit kImport{"import", [](AppContext& c) {
                       return ImportChannelsCsv(c.doc,
                                                "Location,Frequency,Group\n2,29.1,B\n4,29.2,C\n",
                                                std::nullopt)
                           .edit.name;
                   }};
const Edit kTypeRx{"type a receive frequency", [](AppContext& c) {
                       ApplyChannelCell(c, 12, kColumnRxFreq, "28.7777");
                       return Message(TextId::ChHeaderRx);
                   }};
// CurrentGroup is part of the document, so undo must also restore the group that was selected.
const Edit kSwitchGroup{"switch to group B and type there", [](AppContext& c) {
                            c.doc.document.channels.CurrentGroup = B;
                            ApplyChannelCell(c, 1, SwitchColumn(ChannelSwitch::Echo), "0");
                            return Message(TextId::ChHeaderEcho);
                        }};
const Edit kOption{"choose an option", [](AppContext& c) {
                       SaveOptFeat(c.doc.document.options(), 0, 5);
                       return Message(TextId::ChHeaderScan);
                   }};
const Edit kMessage{"type a message", [](AppContext& c) {
                        c.doc.document.MessageLine2 = StoreMessageLine("QRV 28.5");
                        return Message(TextId::ChHeaderRb);
                    }};

class DocumentHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.doc = test::EmptyBand0();
        SetGroup(ctx.doc, A,
                 {Row(A, 7, 29620000, 29520000), Flipped(Row(A, 1, 28015000)), Row(A, 2, 28900000)},
                 7);
        SetGroup(ctx.doc, B, {Row(B, 1, 28500000)}, 1);
        // Set directly rather than through an editor, and then copied into saved. A start that no
        // edit made must still come back byte for byte.
        ctx.doc.document.channels.records[0][1].RxOffset = 30; // as read from a radio
        ctx.doc.saved = ctx.doc.document;
    }

    // Runs the edit and records it as the windows do.
    void run(const Edit& e) {
        // record receives whole copies of the document, before and after.
        const RadioDocument before = ctx.doc.document;
        const TextMessage name = e.apply(ctx);
        history.record(name, before, ctx.doc.document);
    }

    test::ScriptedPrompt prompt;
    AppContext ctx{prompt};
    DocumentHistory history;
};

TEST_F(DocumentHistoryTest, UndoingEverythingGivesBackTheStartByteForByte) {
    // Sorts, imports and inserts are repeated, and a refused paste is included, so some runs leave
    // the document as it was.
    const std::vector<std::vector<Edit>> sequences = {
        {kPaste},
        {kPaste, kDelete, kInsert},
        {kMoveUp, kMoveDown, kSort, kMoveUp},
        {kImport, kPasteRefused, kSort, kDelete},
        {kTypeRx, kSwitchGroup, kOption, kMessage, kPaste},
        {kSort, kSort, kImport, kImport, kMessage, kInsert, kInsert},
    };
    for (const auto& sequence : sequences) {
        QStringList names;
        for (const Edit& e : sequence)
            names << e.what;
        SCOPED_TRACE(names.join(", ").toStdString());
        // Restores the starting document. reset drops the steps left by the previous sequence.
        SetUp();
        history.reset();
        const QByteArray start = SerializeDocument(ctx.doc.document);

        std::vector<QByteArray> states{start};
        for (const Edit& e : sequence) {
            run(e);
            // A run that changes nothing adds no state. So the number of undos expected is the
            // number of real changes, which holds only if the history ignores unchanged pairs.
            if (SerializeDocument(ctx.doc.document) != states.back())
                states.push_back(SerializeDocument(ctx.doc.document));
        }
        ASSERT_GT(states.size(), 1u) << "the sequence changed nothing";

        // Every undo steps back exactly one state.
        for (size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(history.undo(ctx.doc.document));
            EXPECT_EQ(SerializeDocument(ctx.doc.document), states[i - 1]);
        }
        EXPECT_FALSE(history.canUndo());
        EXPECT_FALSE(history.undo(ctx.doc.document));
        EXPECT_EQ(SerializeDocument(ctx.doc.document), start);
        // Unmodified, because saved equals the start.
        EXPECT_FALSE(IsDocumentModified(ctx.doc));

        for (size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(history.redo(ctx.doc.document));
            EXPECT_EQ(SerializeDocument(ctx.doc.document), states[i]);
        }
        EXPECT_FALSE(history.canRedo());
    }
}

TEST_F(DocumentHistoryTest, NamesFollowTheChangesAndTheLanguage) {
    run(kPaste);
    // Rows {1, 7} are deleted, which is where "Delete 2 channels" comes from.
    run(kPasteRefused); // refused: nothing to record
    run(kDelete);
    EXPECT_EQ(history.undoName().text(kEnglish), "Delete 2 channels");
    EXPECT_EQ(history.redoName(), TextMessage{});
    history.undo(ctx.doc.document);
    EXPECT_EQ(history.undoName().text(kEnglish), "Paste 2 channels");
    // The same step, rendered in Chinese when it is read.
    EXPECT_EQ(history.undoName().text(kChinese), QStringLiteral("粘贴 2 个信道"));
    EXPECT_EQ(history.redoName().text(kEnglish), "Delete 2 channels");
    history.undo(ctx.doc.document);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoName(), TextMessage{});
}

// Modified means "differs from the saved copy": undoing back to it makes the document
// unmodified, whatever happened in between.
TEST_F(DocumentHistoryTest, ModifiedIsTheComparisonWithTheSavedCopy) {
    run(kPaste);
    // The saved copy moves to the middle of the history.
    ctx.doc.saved = ctx.doc.document; // saved here
    run(kSort);
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
    history.undo(ctx.doc.document);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    history.undo(ctx.doc.document);
    // Back at the history's start, but saved now differs, so the document is modified again.
    EXPECT_TRUE(IsDocumentModified(ctx.doc));
    history.redo(ctx.doc.document);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

TEST_F(DocumentHistoryTest, ANewChangeDropsTheRedoAndResetForgetsAll) {
    run(kPaste);
    run(kSort);
    history.undo(ctx.doc.document);
    // A record after an undo drops the redo of the sort.
    run(kDelete);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoName().text(kEnglish), "Delete 2 channels");
    history.undo(ctx.doc.document);
    EXPECT_EQ(history.undoName().text(kEnglish), "Paste 2 channels");

    const RadioDocument now = ctx.doc.document;
    history.reset();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.undo(ctx.doc.document));
    // reset forgets the steps and leaves the document as it is.
    EXPECT_TRUE(ctx.doc.document == now);
}

TEST_F(DocumentHistoryTest, KeepsTheLatestChangesOnly) {
    const RadioDocument start = ctx.doc.document;
    // Makes kDepth + 3 changes, numbered 0 upward. If only the last kDepth are kept (3 to kDepth +
    // 2), undoing them all stops at the state after change 2, with message "2".
    for (std::size_t i = 0; i < DocumentHistory::kDepth + 3; ++i) {
        const RadioDocument before = ctx.doc.document;
        ctx.doc.document.MessageLine1 = StoreMessageLine(QString::number(i));
        history.record(Message(TextId::ChHeaderRx), before, ctx.doc.document);
    }
    std::size_t undone = 0;
    while (history.undo(ctx.doc.document))
        ++undone;
    EXPECT_EQ(undone, DocumentHistory::kDepth);
    EXPECT_EQ(ShowMessageLine(ctx.doc.document.MessageLine1), "2"); // the state after change 2
    EXPECT_FALSE(ctx.doc.document == start);
}

// Each step keeps where it was made; undo and redo offer the place of the step they act on.
TEST_F(DocumentHistoryTest, EachStepKeepsItsGroupAndRows) {
    const RadioDocument start = ctx.doc.document;
    // Pastes two rows at row 4 of group B. pasted.rows is {4, 5}, and that is recorded as the
    // step's place.
    const RowEdit pasted = PasteRows(ctx.doc, B, 4, {Row(A, 9, 28100000), Row(A, 1, 28200000)});
    const RadioDocument afterPaste = ctx.doc.document;
    history.record(pasted.name, start, afterPaste, {B, pasted.rows});
    SaveOptFeat(ctx.doc.document.options(), 0, 5);
    history.record(Message(TextId::ChHeaderScan), afterPaste, ctx.doc.document);

    // The top step is the option change, which was recorded without a place.
    EXPECT_EQ(history.undoPlace(), EditPlace{});
    ASSERT_TRUE(history.undo(ctx.doc.document));
    // The next undo acts on the paste. The redo acts on the option change, which has no place.
    EXPECT_EQ(history.undoPlace(), (EditPlace{B, {4, 5}}));
    EXPECT_EQ(history.redoPlace(), EditPlace{});
    ASSERT_TRUE(history.undo(ctx.doc.document));
    // With both undone, redo acts on the paste.
    EXPECT_EQ(history.redoPlace(), (EditPlace{B, {4, 5}}));
    EXPECT_EQ(history.undoPlace(), EditPlace{});
}

} // namespace
} // namespace qm

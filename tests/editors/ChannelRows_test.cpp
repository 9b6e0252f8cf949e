/*
 * Tests the row operations on a group's channels: copy, paste, delete and cut, insert, move, sort
 * by receive frequency, and replacing groups from imported rows. Each test builds the emptied
 * band-0 document, fills groups with SetGroup, runs one operation and checks the group's rows, its
 * emergency channel and the returned RowEdit: refusal, change, rows written, emergency moves, name
 * and refusal text. A refused operation must leave the document equal to a copy taken before it.
 * Row numbers are channel numbers, 1 to 60.
 */
#include "editors/ChannelRows.h"

#include "editors/ChannelRowsFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::Emergency;
using test::EmptyBand0;
using test::Flipped;
using test::RecordOrder;
using test::Row;
using test::SetGroup;

using test::A;
using test::B;

// Selected rows may come in any order, repeat, be empty or lie beyond 60. {9, 1, 2, 2, 61, 5}
// yields the channels on rows 2, 5 and 9 once each, in row order, with all their fields. Copying
// leaves the group as it was, and an empty group gives nothing.
TEST(ChannelRowsCopy, RowsOfTheGivenRowsInRowOrder) {
    DocumentState s = EmptyBand0();
    const ChannelRow odd = Flipped(Row(A, 2, 28100000, 28200000));
    SetGroup(s, A, {Row(A, 9, 28900000), odd, Row(A, 5, 28500000)});
    EXPECT_EQ(CopyRows(s, A, {9, 1, 2, 2, 61, 5}),
              (std::vector<ChannelRow>{odd, Row(A, 5, 28500000), Row(A, 9, 28900000)}));
    EXPECT_EQ(GroupRows(s, A).size(), 3u);
    EXPECT_TRUE(CopyRows(s, B, {1, 2}).empty());
}

struct PasteCase {
    const char* name;
    std::vector<ChannelRow> before; // group A, emergency channel 5
    int atRow;
    std::vector<ChannelRow> pasted; // their group does not matter
    std::vector<ChannelRow> after;  // empty: refused
    std::vector<int> rows;
};

// Pasted rows go to consecutive rows from atRow in their given order, taking group A and the new
// row number and replacing any channel already there. Any row past 60, any frequency outside the
// band or an empty list refuses the whole paste. Frequencies are cut down, not rounded: 28000015
// Hz becomes 28000010 and 28100019 becomes 28100010.
TEST(ChannelRowsPaste, WritesFromTheRowOnOrRefusesWhole) {
    const ChannelRow c5 = Row(A, 5, 28500000);
    const PasteCase cases[] = {
        {"rows copied apart land on consecutive rows",
         {c5},
         10,
         {Row(B, 3, 28030000), Row(B, 4, 28040000), Row(B, 7, 28070000)},
         {c5, Row(A, 10, 28030000), Row(A, 11, 28040000), Row(A, 12, 28070000)},
         {10, 11, 12}},
        {"a pasted channel replaces the channel on its row",
         {c5, Row(A, 6, 28600000)},
         5,
         {Flipped(Row(B, 1, 29000000, 29100000))},
         {Flipped(Row(A, 5, 29000000, 29100000)), Row(A, 6, 28600000)},
         {5}},
        {"rows land in their order, whatever their numbers",
         {c5},
         1,
         {Row(A, 9, 28010000), Row(B, 1, 28020000)},
         {Row(A, 1, 28010000), Row(A, 2, 28020000), c5},
         {1, 2}},
        {"frequencies are cut to the 10 Hz step",
         {c5},
         2,
         {Row(B, 1, 28000015, 28100019)},
         {Row(A, 2, 28000010, 28100010), c5},
         {2}},
        {"a row beyond row 60 refuses the paste",
         {c5},
         59,
         {Row(B, 1, 28000000), Row(B, 2, 28000000), Row(B, 3, 28000000)},
         {},
         {}},
        {"a receive frequency outside the band refuses the paste",
         {c5},
         1,
         {Row(B, 1, 28100000), Row(B, 2, 27500000)},
         {},
         {}},
        {"a transmit frequency outside the band refuses the paste",
         {c5},
         1,
         {Row(B, 1, 29600000, 29800000)},
         {},
         {}},
        {"nothing to paste", {c5}, 1, {}, {}, {}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentState s = EmptyBand0();
        SetGroup(s, A, c.before, 5);
        const RadioDocument before = s.document;
        const RowEdit edit = PasteRows(s, A, c.atRow, c.pasted);
        if (c.after.empty()) {
            EXPECT_TRUE(edit.refused());
            EXPECT_FALSE(edit.changed);
            EXPECT_TRUE(s.document == before);
            continue;
        }
        EXPECT_FALSE(edit.refused()) << qPrintable(edit.refusalText(kEnglish));
        EXPECT_TRUE(edit.changed);
        EXPECT_EQ(GroupRows(s, A), c.after);
        EXPECT_EQ(edit.rows, c.rows);
        // The emergency mark set to 5 stays on 5 in every accepted case, even when channel 5
        // itself is overwritten.
        EXPECT_EQ(Emergency(s, A), 5);
    }
}

// The out-of-band lines name the rows the channels would land on, channels 7 and 8 of group A, not
// their source numbers. Four channels at row 58 would need rows 58 to 61.
TEST(ChannelRowsPaste, RefusalsSayWhy) {
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {Row(A, 1, 28000000)});
    EXPECT_EQ(PasteRows(s, A, 58,
                        {Row(B, 1, 28000000), Row(B, 4, 28000000), Row(B, 5, 28000000),
                         Row(B, 9, 28000000)})
                  .refusalText(kEnglish),
              "The channels need rows 58 to 61, but a group ends at row 60. Nothing was pasted.");
    EXPECT_EQ(PasteRows(s, A, 7, {Row(B, 1, 27500000), Row(B, 2, 28000000, 30000000)})
                  .refusalText(kEnglish),
              "Nothing was pasted:\n"
              "group A channel 7: receive frequency 27.500000 MHz is outside the band "
              "28.000000 - 29.700000 MHz\n"
              "group A channel 8: transmit frequency 30.000000 MHz is outside the band "
              "28.000000 - 29.700000 MHz");
    EXPECT_EQ(PasteRows(s, A, 1, {Row(B, 1, 28000000), Row(B, 2, 28000000)}).name.text(kChinese),
              QStringLiteral("粘贴 2 个信道"));
}

// An overwritten channel stays where it was in the group's records and keeps its fine
// offsets; a channel new to its row is appended as typing appends it.
TEST(ChannelRowsPaste, OverwrittenRecordsKeepTheirPlace) {
    // records[0][1] is channel 2. Pasting two rows at row 2 overwrites it in place, keeping its
    // RxOffset of 50, and appends channel 3 as a new record.
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {Row(A, 8, 28800000), Row(A, 2, 28200000)});
    s.document.channels.records[0][1].RxOffset = 50;
    PasteRows(s, A, 2, {Row(B, 1, 29000000), Row(B, 2, 29100000)});
    EXPECT_EQ(RecordOrder(s, A), (std::vector<int>{8, 2, 3}));
    EXPECT_EQ(s.document.channels.records[0][1].RxOffset, 50);
}

// The values and the order of the copied channels arrive whole; the rows are consecutive.
TEST(ChannelRowsPaste, CopyThenPasteIntoAnEmptyGroupGivesTheSameChannelsInOrder) {
    // Odd channels carry flipped switches and a 29 MHz transmit frequency, so a mixed-up field
    // would show; channel 17, for example, receives on 28170000 Hz. Pasting all 60 copied rows at
    // row 1 of B fills rows 1 to 5.
    DocumentState s = EmptyBand0();
    std::vector<ChannelRow> channels;
    for (int n : {1, 2, 5, 17, 60})
        channels.push_back(n % 2 ? Flipped(Row(A, n, 28000000 + n * 10000, 29000000))
                                 : Row(A, n, 28000000 + n * 10000));
    SetGroup(s, A, channels);
    std::vector<int> all;
    for (int r = 1; r <= 60; ++r)
        all.push_back(r);
    ASSERT_FALSE(PasteRows(s, B, 1, CopyRows(s, A, all)).refused());
    std::vector<ChannelRow> inB = GroupRows(s, B);
    ASSERT_EQ(inB.size(), channels.size());
    for (size_t i = 0; i < inB.size(); ++i) {
        EXPECT_EQ(inB[i].channel, int(i) + 1);
        inB[i].group = A;
        inB[i].channel = channels[i].channel;
    }
    EXPECT_EQ(inB, channels);
}

// ChannelsUnderPaste counts existing channels on count rows from the given row. Rows 2 to 5 hold
// channels 3 and 5, giving 2, and rows 59 to 63 hold only channel 60.
TEST(ChannelRowsPaste, CountsTheChannelsItWouldOverwrite) {
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {Row(A, 3, 28030000), Row(A, 5, 28050000), Row(A, 60, 28600000)});
    EXPECT_EQ(ChannelsUnderPaste(s, A, 1, 2), 0);
    EXPECT_EQ(ChannelsUnderPaste(s, A, 2, 4), 2);
    EXPECT_EQ(ChannelsUnderPaste(s, A, 5, 1), 1);
    EXPECT_EQ(ChannelsUnderPaste(s, A, 59, 5), 1); // rows beyond 60 hold nothing
    EXPECT_EQ(ChannelsUnderPaste(s, B, 1, 60), 0);
}

// channelsAfter gives, for each channel of before in turn, the row it ends on; 0 means deleted,
// and an empty list means the operation must be refused.
struct RowsCase {
    const char* name;
    std::vector<ChannelRow> before; // group A; the emergency channel is `emergency`
    int emergency;
    std::vector<int> selected;
    std::vector<int> channelsAfter; // rows holding the channels of `before`, in that order;
                                    // 0: deleted; empty: refused
    int emergencyAfter;
};

// Renumbers each channel to its row, drops deleted ones and sorts by row, the order GroupRows
// returns.
std::vector<ChannelRow> moved(const std::vector<ChannelRow>& before, const std::vector<int>& to) {
    std::vector<ChannelRow> out;
    for (size_t i = 0; i < before.size(); ++i) {
        if (to[i] == 0)
            continue;
        ChannelRow r = before[i];
        r.channel = to[i];
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(),
              [](const ChannelRow& a, const ChannelRow& b) { return a.channel < b.channel; });
    return out;
}

// Group B, with its own mark, must come out unchanged, so an edit of A may not reach another
// group.
void checkRowsCase(const RowsCase& c, const std::function<RowEdit(DocumentState&)>& op) {
    SCOPED_TRACE(c.name);
    DocumentState s = EmptyBand0();
    SetGroup(s, A, c.before, c.emergency);
    SetGroup(s, B, {Row(B, 1, 28000000)}, 1);
    const RadioDocument before = s.document;
    const RowEdit edit = op(s);
    if (c.channelsAfter.empty()) {
        EXPECT_TRUE(edit.refused());
        EXPECT_TRUE(s.document == before);
        return;
    }
    EXPECT_FALSE(edit.refused()) << qPrintable(edit.refusalText(kEnglish));
    EXPECT_EQ(GroupRows(s, A), moved(c.before, c.channelsAfter));
    EXPECT_EQ(Emergency(s, A), c.emergencyAfter);
    EXPECT_EQ(GroupRows(s, B), (std::vector<ChannelRow>{Row(B, 1, 28000000)}));
}

const ChannelRow k3 = Row(A, 3, 28030000);
const ChannelRow k4 = Flipped(Row(A, 4, 28040000, 28140000));
const ChannelRow k5 = Row(A, 5, 28050000);
const ChannelRow k9 = Row(A, 9, 28090000);

// A removed mark goes to the first channel in record order, not the lowest number. With records 9,
// 3, 4 and channel 4 deleted, the mark goes to 9. Deleting every channel of the group is refused
// as a whole.
TEST(ChannelRowsDelete, DeletesTheChannelsOfTheRows) {
    const RowsCase cases[] = {
        {"the emergency channel goes to the group's first channel",
         {k9, k3, k4},
         4,
         {4, 5},
         {9, 3, 0},
         9},
        {"empty rows are passed over", {k3, k4}, 3, {1, 2, 4}, {3, 0}, 3},
        {"the group's last channel stays", {k3, k4}, 3, {3, 4, 5}, {}, 3},
    };
    for (const RowsCase& c : cases)
        checkRowsCase(c, [&](DocumentState& s) { return DeleteRows(s, A, c.selected); });

    DocumentState s = EmptyBand0();
    SetGroup(s, A, {k3, k4});
    EXPECT_EQ(CutRows(s, A, {4}).name.text(kEnglish), "Cut 1 channel");
    EXPECT_EQ(DeleteRows(s, A, {3}).refusalText(kEnglish),
              "A group keeps at least one channel. Nothing was deleted.");
}

// Only an operation that removes the emergency channel names where the mark went; a move
// carries the mark with its channel, so nothing is removed.
TEST(ChannelRowsEmergency, RemovingTheEmergencyChannelNamesItsSuccessor) {
    // The mark starts on channel 4. Deleting row 3 leaves it, and two moves up carry it from 4 to
    // 3 to 2 with no emergency move. Cutting rows 2 and 5 removes it and records {A, 2, 9}: group,
    // old channel, new channel, with 9 the first record left.
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {k9, k3, k4, k5}, 4);
    SetGroup(s, B, {Row(B, 1, 28000000), Row(B, 2, 28000000)}, 2);
    EXPECT_TRUE(DeleteRows(s, A, {3}).emergencyMoves.empty());
    EXPECT_TRUE(MoveRows(s, A, {4}, MoveDirection::Up).emergencyMoves.empty()); // 4 to 3
    EXPECT_TRUE(MoveRows(s, A, {3}, MoveDirection::Up).emergencyMoves.empty()); // 3 to 2
    ASSERT_EQ(Emergency(s, A), 2);
    const RowEdit cut = CutRows(s, A, {2, 5});
    EXPECT_EQ(cut.emergencyMoves, (std::vector<EmergencyMove>{{A, 2, 9}}));
    EXPECT_EQ(Emergency(s, A), 9);
    EXPECT_EQ(cut.emergencyMoves.front().message().text(kEnglish),
              "Channel 2, the emergency channel of group A, was removed: the emergency channel of "
              "group A is now channel 9.");
    EXPECT_EQ(DeleteRows(s, B, {2}).emergencyMoves, (std::vector<EmergencyMove>{{B, 2, 1}}));
}

// Inserting at row 3 shifts the run 3, 4, 5 down to 4, 5, 6, stopping at the first empty row, so
// channel 9 stays and the mark follows 4 to 5. With rows 58 to 60 all used there is no gap, so the
// insert is refused.
TEST(ChannelRowsInsert, MovesTheRunBelowDownToTheFirstGap) {
    const RowsCase cases[] = {
        {"rows 3..5 move down, 9 stays", {k3, k4, k5, k9}, 4, {3}, {4, 5, 6, 9}, 5},
        {"an empty row needs nothing", {k3, k9}, 9, {4}, {3, 9}, 9},
    };
    for (const RowsCase& c : cases)
        checkRowsCase(c, [&](DocumentState& s) { return InsertEmptyRow(s, A, c.selected[0]); });

    DocumentState s = EmptyBand0();
    std::vector<ChannelRow> full;
    for (int n = 58; n <= 60; ++n)
        full.push_back(Row(A, n, 28000000));
    SetGroup(s, A, full);
    const RadioDocument before = s.document;
    EXPECT_EQ(InsertEmptyRow(s, A, 58).refusalText(kEnglish),
              "Rows 58 to 60 all hold channels: there is no room to insert a row.");
    EXPECT_TRUE(s.document == before);
}

// A block swaps with the row it passes: moving 4 and 5 up puts channel 3 on row 5. Rows apart each
// move by one. If any selected row cannot move, such as row 1 up or row 60 down, nothing moves.
// The mark stays with its channel, including one pushed aside to make room.
TEST(ChannelRowsMove, RowsSwapWithTheRowTheyPassAndCarryTheMark) {
    const RowsCase up[] = {
        {"a block moves up, the row above goes below it", {k3, k4, k5}, 5, {4, 5}, {5, 3, 4}, 4},
        {"into an empty row", {k3, k9}, 9, {9}, {3, 8}, 8},
        {"separate rows each move", {k3, k5, k9}, 3, {3, 5}, {2, 4, 9}, 2},
        {"row 1 cannot move up", {k3}, 3, {1, 3}, {}, 3},
    };
    for (const RowsCase& c : up)
        checkRowsCase(
            c, [&](DocumentState& s) { return MoveRows(s, A, c.selected, MoveDirection::Up); });

    const RowsCase down[] = {
        {"a block moves down", {k3, k4, k5}, 3, {3, 4}, {4, 5, 3}, 4},
        {"the mark stays with the channel that makes room", {k3, k4}, 4, {3}, {4, 3}, 3},
        {"row 60 cannot move down", {k3}, 3, {60}, {}, 3},
    };
    for (const RowsCase& c : down)
        checkRowsCase(
            c, [&](DocumentState& s) { return MoveRows(s, A, c.selected, MoveDirection::Down); });
}

// The channel on row 4 would land on row 5, and the refusal names that row.
TEST(ChannelRowsMove, AChannelOutsideTheBandCannotMove) {
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {k3, Row(A, 4, 26000000)});
    const RadioDocument before = s.document;
    const RowEdit edit = MoveRows(s, A, {4}, MoveDirection::Down);
    EXPECT_EQ(edit.refusalText(kEnglish),
              "Nothing was moved:\ngroup A channel 5: receive frequency 26.000000 MHz is "
              "outside the band 28.000000 - 29.700000 MHz");
    EXPECT_TRUE(s.document == before);
}

// The used rows 2, 7, 30 and 31 are dealt out again by rising receive frequency. Low gets 2, and
// the two 28.8 MHz channels get 7 and 30 in their old channel order. High gets 31 and takes its
// mark along.
TEST(ChannelRowsSort, ChannelsTakeTheUsedRowsInReceiveOrder) {
    const ChannelRow high = Row(A, 2, 29500000);
    const ChannelRow low = Flipped(Row(A, 7, 28100000));
    const ChannelRow mid = Row(A, 30, 28800000);
    const ChannelRow midToo = Row(A, 31, 28800000, 28900000);
    const RowsCase cases[] = {
        {"used rows stay used, equal frequencies keep their order",
         {high, midToo, low, mid},
         2,
         {},
         {31, 30, 2, 7},
         31},
        {"a sorted group stays", {low, mid}, 7, {}, {7, 30}, 7},
    };
    for (const RowsCase& c : cases)
        checkRowsCase(c, [&](DocumentState& s) { return SortGroupByReceive(s, A); });
}

// Rows naming only group A replace A whole and leave B, the message line and the other options
// alone. Channel 3 keeps its TxOffset of 70 and becomes the first record, with new channels after
// it: records 3, 4, 1. Channel 9 is gone, so the mark goes to 3, stored as index 2.
TEST(ChannelRowsReplace, ReplacesTheNamedGroupsOnly) {
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {k9, k3, k4}, 9);
    SetGroup(s, B, {Row(B, 1, 28000000)}, 1);
    s.document.channels.records[0][1].TxOffset = 70; // channel 3
    s.document.MessageLine1 = FixedText<32>::withNul("CQ");
    const OptionRecord options = s.document.options();

    const ChannelRow new4 = Row(A, 4, 29000000);
    const ChannelRow new1 = Flipped(Row(A, 1, 28010000));
    const RowEdit edit = ReplaceGroups(s, {new4, k3, new1});
    ASSERT_FALSE(edit.refused()) << qPrintable(edit.refusalText(kEnglish));
    EXPECT_EQ(GroupRows(s, A), (std::vector<ChannelRow>{new1, k3, new4}));
    EXPECT_EQ(RecordOrder(s, A), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(s.document.channels.records[0][0].TxOffset, 70);
    EXPECT_EQ(Emergency(s, A), 3); // channel 9 went: the group's first channel
    EXPECT_EQ(edit.emergencyMoves, (std::vector<EmergencyMove>{{A, 9, 3}}));
    EXPECT_EQ(GroupRows(s, B), (std::vector<ChannelRow>{Row(B, 1, 28000000)}));
    EXPECT_EQ(s.document.MessageLine1, FixedText<32>::withNul("CQ"));
    OptionRecord expected = options;
    expected.emergencyChannel(A) = 2;
    EXPECT_EQ(s.document.options(), expected);
    EXPECT_EQ(edit.name.text(kEnglish), "Import 3 channels");
}

// One bad row refuses the whole import: a channel given twice (the message names A 4, not B 4),
// channel 61, or a receive frequency above 29.7 MHz.
TEST(ChannelRowsReplace, BadRowsRefuseEverything) {
    struct Case {
        const char* name;
        std::vector<ChannelRow> rows;
        QString message;
    };
    const Case cases[] = {
        {"twice",
         {Row(A, 4, 28000000), Row(B, 4, 28000000), Row(A, 4, 28000000)},
         "group A channel 4 is given twice"},
        {"channel 61", {Row(A, 61, 28000000)}, "group A channel 61 is not a channel of the radio"},
        {"outside the band",
         {Row(B, 2, 29800000)},
         "group B channel 2: receive frequency 29.800000 MHz is outside the band 28.000000 - "
         "29.700000 MHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentState s = EmptyBand0();
        SetGroup(s, A, {k3});
        const RadioDocument before = s.document;
        const RowEdit edit = ReplaceGroups(s, c.rows);
        EXPECT_EQ(edit.refusalText(kEnglish), "Nothing was imported:\n" + c.message);
        EXPECT_TRUE(s.document == before);
    }
}

} // namespace
} // namespace qm

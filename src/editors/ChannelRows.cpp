/*
 * Carries out row edits on one group's channel table: copy, paste, delete or cut, insert a gap,
 * move up or down, sort by receive frequency, and replace whole groups from imported rows. Edits
 * work on ChannelRow values and return a RowEdit that holds either a refusal list or the change's
 * name, the affected rows, whether the document changed, and any emergency channels lost. Every
 * edit that writes frequencies checks each written row against the band first, so a refused edit
 * leaves the document as it was. Moves, inserts and sorts pass a permutation of row numbers to
 * renumber. Deletes, pastes and imports add or remove records directly, and each successful edit
 * ends with RefreshEmergencyChannels and finish.
 */
#include "editors/ChannelRows.h"

#include "editors/ChannelStore.h"
#include "model/ChannelImage.h"
#include "model/Frequency.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace qm {
namespace {

// The rows (1..60) in ascending order, each once; others are dropped.
std::vector<int> cleanRows(const std::vector<int>& rows) {
    // The std::set both sorts and drops duplicates: {5, 3, 5, 61} gives {3, 5}.
    std::set<int> set;
    for (int r : rows)
        if (ValidChannel(r))
            set.insert(r);
    return {set.begin(), set.end()};
}

// The rows of group holding a channel, indexed by row.
std::array<bool, kChannelsPerGroup + 1> usedRows(const ChannelTable& table, int group) {
    // Index 0 stays false so that a channel number indexes the array directly; records with an
    // invalid number mark nothing.
    std::array<bool, kChannelsPerGroup + 1> used{};
    const int count = ChannelCountOf(table, group);
    for (int p = 0; p < count; ++p) {
        const int n = table.records[size_t(group)][size_t(p)].ChannelNo;
        if (ValidChannel(n))
            used[size_t(n)] = true;
    }
    return used;
}

// The typing rules over one row: both frequencies inside the band and cut to their step.
// Returns what is wrong, with the row's group and channel.
std::vector<TextMessage> normalizeRow(const DocumentState& state, ChannelRow& row) {
    std::vector<TextMessage> problems;
    // An in-band result replaces f. Outside the band, the problem carries the group letter,
    // channel, frequency and band text as %1..%4.
    const auto check = [&](Frequency& f, TextId outside) {
        if (const Frequency inBand = FrequencyInBand(state, f); inBand.valid()) {
            f = inBand;
            return true;
        }
        problems.push_back(Message(outside, {GroupLetter(row.group), QString::number(row.channel),
                                             f.toMHzText(), state.bandText}));
        return false;
    };
    // simplex is taken before either frequency changes. When rx is refused in a simplex row, tx is
    // not checked. When rx passes, tx is checked on its own.
    const bool simplex = row.tx == row.rx;
    // A transmit frequency equal to a refused receive frequency needs no line of its own.
    if (check(row.rx, TextId::RowsRxOutsideBand) || !simplex)
        check(row.tx, TextId::RowsTxOutsideBand);
    return problems;
}

// Stores a normalized row into a record through the cell rule of each column.
void storeRow(ChannelRecord& record, const ChannelRow& row) {
    // Values go in as text through SetChannelField, so each column's own cell rule applies as when
    // typed; a switch is written as "1" or "0".
    SetChannelField(record, kColumnRxFreq, row.rx.toMHzText());
    SetChannelField(record, kColumnTxFreq, row.tx.toMHzText());
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        SetChannelField(record, SwitchColumn(s.id),
                        row.switches[s.id] ? QStringLiteral("1") : QStringLiteral("0"));
}

// Writes row into its channel of its group: over the channel when the row holds one, else as
// a new channel appended to the group's records.
void writeRow(ChannelTable& table, const ChannelRow& row) {
    // FindChannelPosition gives 0 when the group has no such channel. The appended record is then
    // the last, so its position is the new count.
    int position = FindChannelPosition(table, row.group, row.channel);
    if (position == 0) {
        // When AddChannel refuses, this row is left out and nothing is stored.
        if (!AddChannel(table, row.channel, row.group, row.rx.toMHzText()))
            return;
        position = ChannelCountOf(table, row.group);
    }
    storeRow(RecordAt(table, row.group, position), row);
}

// Builds a refusal: the headline message first, then one line per problem.
RowEdit refusal(TextMessage first, const std::vector<TextMessage>& details = {}) {
    RowEdit edit;
    edit.refusal.push_back(std::move(first));
    edit.refusal.insert(edit.refusal.end(), details.begin(), details.end());
    return edit;
}

// changed compares the whole document with the copy taken before the edit, so rewriting equal
// values counts as no change. Rows are sorted so callers get them in ascending order.
RowEdit finish(const DocumentState& state, const RadioDocument& before, TextMessage name,
               std::vector<int> rows) {
    RowEdit edit;
    edit.changed = state.document != before;
    edit.emergencyMoves = EmergencyMovesBetween(before, state.document);
    edit.name = std::move(name);
    std::sort(rows.begin(), rows.end());
    edit.rows = std::move(rows);
    return edit;
}

// Gives every channel of group the row newRow[its row] (a permutation of 1..60) and moves the
// group's emergency mark with its channel. The channels that change rows pass the typing
// rules again; when one does not, nothing changes.
RowEdit renumber(DocumentState& state, int group,
                 const std::array<int, kChannelsPerGroup + 1>& newRow, TextMessage name,
                 std::vector<int> resultRows) {
    ChannelTable& table = state.document.channels;
    // The copy serves finish's change check and its emergency comparison.
    const RadioDocument before = state.document;
    const int count = ChannelCountOf(table, group);

    std::vector<std::pair<int, ChannelRow>> moved; // position, row at its new place
    std::vector<TextMessage> problems;
    // Rows that keep their number are skipped, so only moved channels are checked against the band
    // again. Their rows at the new places are held back until every one passes.
    for (int p = 1; p <= count; ++p) {
        const ChannelRecord& r = RecordAt(table, group, p);
        if (!ValidChannel(r.ChannelNo) || newRow[size_t(r.ChannelNo)] == r.ChannelNo)
            continue;
        ChannelRow row = RowOfRecord(state, group, r);
        row.channel = newRow[size_t(r.ChannelNo)];
        const auto rowProblems = normalizeRow(state, row);
        problems.insert(problems.end(), rowProblems.begin(), rowProblems.end());
        moved.emplace_back(p, row);
    }
    if (!problems.empty())
        return refusal(Message(TextId::RowsMoveRefused), problems);

    // The stored mark is the row minus one: a stored 4 marks row 5, and a move of row 5 to row 6
    // stores 5.
    int16_t& emergency = state.document.options().emergencyChannel(group);
    const int marked = emergency + 1;
    // The mark follows only a row that holds a channel; a mark on an empty row stays where it is.
    if (ValidChannel(marked) && FindChannelPosition(table, group, marked) > 0)
        emergency = int16_t(newRow[size_t(marked)] - 1);
    // Records keep their positions and only their channel numbers and fields change, so newRow
    // must be a permutation, or two records would end up sharing a number.
    for (const auto& [position, row] : moved) {
        ChannelRecord& record = RecordAt(table, group, position);
        record.ChannelNo = int16_t(row.channel);
        storeRow(record, row);
    }
    RefreshEmergencyChannels(table, state.document.options());
    RowEdit edit = finish(state, before, std::move(name), std::move(resultRows));
    // The emergency mark went along with its channel: no emergency channel was removed.
    edit.emergencyMoves.clear();
    return edit;
}

// newRow[r] == r for 0..60, the permutation that moves nothing, which callers then edit.
std::array<int, kChannelsPerGroup + 1> identityRows() {
    std::array<int, kChannelsPerGroup + 1> rows{};
    for (int r = 0; r <= kChannelsPerGroup; ++r)
        rows[size_t(r)] = r;
    return rows;
}

RowEdit deleteRows(DocumentState& state, int group, const std::vector<int>& rows, TextId one,
                   TextId many) {
    if (!ValidGroup(group))
        return {};
    ChannelTable& table = state.document.channels;
    // Only selected rows that hold a channel become targets; a selection of empty rows gives an
    // empty edit.
    const auto used = usedRows(table, group);
    std::vector<int> targets;
    for (int r : cleanRows(rows))
        if (used[size_t(r)])
            targets.push_back(r);
    if (targets.empty())
        return {};
    // Removing every channel of a group is refused: with 5 channels and all 5 selected, all stay.
    if (int(targets.size()) >= ChannelCountOf(table, group))
        return refusal(Message(TextId::RowsKeepOneChannel));

    const RadioDocument before = state.document;
    // The position is looked up again for each target, since a delete shifts the records after it.
    for (int r : targets)
        DeleteChannel(table, FindChannelPosition(table, group, r), group);
    RefreshEmergencyChannels(table, state.document.options());
    return finish(state, before, CountMessage(one, many, int(targets.size())), targets);
}

} // namespace

// Fills the group letter, the old row and the new row as %1..%3.
TextMessage EmergencyMove::message() const {
    return Message(TextId::RowsEmergencyMoved,
                   {GroupLetter(group), QString::number(from), QString::number(to)});
}

std::vector<EmergencyMove> EmergencyMovesBetween(const RadioDocument& before,
                                                 const RadioDocument& after) {
    // A move is listed for a group whose marked row held a channel before and holds none after; to
    // is read from the document after the edit.
    std::vector<EmergencyMove> moves;
    for (int g = 0; g < kGroupCount; ++g) {
        const int from = before.options().emergencyChannel(g) + 1;
        if (!ValidChannel(from) || FindChannelPosition(before.channels, g, from) == 0 ||
            FindChannelPosition(after.channels, g, from) > 0)
            continue;
        moves.push_back({g, from, after.options().emergencyChannel(g) + 1});
    }
    return moves;
}

// All moves go into one information box, one line each, in the current interface language; nothing
// is shown when nothing moved.
void TellEmergencyMoves(AppContext& ctx, const std::vector<EmergencyMove>& moves) {
    if (moves.empty())
        return;
    QStringList lines;
    for (const EmergencyMove& move : moves)
        lines << move.message().text(ctx.languageId);
    ctx.prompt.ask(TextId::RowsEmergencyMoved, lines.join(QLatin1Char('\n')),
                   PromptIcon::Information, PromptButtons::Ok);
}

// The headline and problems are put into languageId only now and joined by newlines.
QString RowEdit::refusalText(int languageId) const {
    QStringList lines;
    for (const TextMessage& m : refusal)
        lines << m.text(languageId);
    return lines.join(QLatin1Char('\n'));
}

// A stored frequency that does not parse becomes the band's lower edge. An empty transmit field
// means simplex, so tx copies rx.
ChannelRow RowOfRecord(const DocumentState& state, int group, const ChannelRecord& record) {
    ChannelRow row;
    row.group = group;
    row.channel = record.ChannelNo;
    const auto hertz = [&](const FixedText<8>& stored) {
        const Frequency f = Frequency::fromStored(stored);
        return f.valid() ? f : state.bandLower;
    };
    row.rx = hertz(record.RxFreq);
    row.tx = record.TxFreq.meaningful().isEmpty() ? row.rx : hertz(record.TxFreq);
    // A switch is on only when its stored member is exactly 1.
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        row.switches[s.id] = record.*s.member == 1;
    return row;
}

// Asks for all 60 rows; CopyRows drops the empty ones, so the result is the group's channels in
// row order.
std::vector<ChannelRow> GroupRows(const DocumentState& state, int group) {
    std::vector<int> all;
    for (int r = 1; r <= kChannelsPerGroup; ++r)
        all.push_back(r);
    return CopyRows(state, group, all);
}

// Whatever order rows comes in, the output follows ascending row order with each row once, and
// empty rows give nothing.
std::vector<ChannelRow> CopyRows(const DocumentState& state, int group,
                                 const std::vector<int>& rows) {
    std::vector<ChannelRow> out;
    if (!ValidGroup(group))
        return out;
    const ChannelTable& table = state.document.channels;
    for (int r : cleanRows(rows)) {
        const int position = FindChannelPosition(table, group, r);
        if (position > 0)
            out.push_back(RowOfRecord(state, group, RecordAt(table, group, position)));
    }
    return out;
}

RowEdit PasteRows(DocumentState& state, int group, int atRow, const std::vector<ChannelRow>& rows) {
    // An invalid group or start row gives an empty edit with no message.
    if (!ValidGroup(group) || !ValidChannel(atRow))
        return {};
    if (rows.empty())
        return refusal(Message(TextId::RowsNothingToPaste));

    std::vector<ChannelRow> placed;
    std::vector<int> targets;
    std::vector<TextMessage> problems;
    // Rows are laid down one after another from atRow, whatever group or channel they held before:
    // three rows at row 10 go to rows 10, 11 and 12.
    for (size_t i = 0; i < rows.size(); ++i) {
        ChannelRow row = rows[i];
        row.group = group;
        row.channel = atRow + int(i);
        targets.push_back(row.channel);
        placed.push_back(row);
    }
    // The last target is atRow + count - 1, so 3 rows at row 59 reach row 61 and the whole paste
    // is refused.
    const int last = *std::max_element(targets.begin(), targets.end());
    if (last > kChannelsPerGroup)
        return refusal(
            Message(TextId::RowsPasteNoRoom, {QString::number(atRow), QString::number(last)}));
    // Every row is checked before any is written, so one row out of the band refuses the whole
    // paste.
    for (ChannelRow& row : placed) {
        const auto rowProblems = normalizeRow(state, row);
        problems.insert(problems.end(), rowProblems.begin(), rowProblems.end());
    }
    if (!problems.empty())
        return refusal(Message(TextId::RowsPasteRefused), problems);

    const RadioDocument before = state.document;
    // A row that already holds a channel is overwritten in place; an empty row gets a new record.
    for (const ChannelRow& row : placed)
        writeRow(state.document.channels, row);
    RefreshEmergencyChannels(state.document.channels, state.document.options());
    return finish(state, before,
                  CountMessage(TextId::ChangePasteOne, TextId::ChangePasteMany, int(rows.size())),
                  targets);
}

// Counts the channels that a paste of count rows at atRow would overwrite. Rows below 1 and past
// 60 are not counted, so atRow 58 with count 5 counts rows 58..60 only.
int ChannelsUnderPaste(const DocumentState& state, int group, int atRow, int count) {
    if (!ValidGroup(group))
        return 0;
    const auto used = usedRows(state.document.channels, group);
    int overwritten = 0;
    for (int r = std::max(atRow, 1); r < atRow + count && r <= kChannelsPerGroup; ++r)
        overwritten += used[size_t(r)] ? 1 : 0;
    return overwritten;
}

// Delete and cut differ only in the name of the change.
RowEdit DeleteRows(DocumentState& state, int group, const std::vector<int>& rows) {
    return deleteRows(state, group, rows, TextId::ChangeDeleteOne, TextId::ChangeDeleteMany);
}

RowEdit CutRows(DocumentState& state, int group, const std::vector<int>& rows) {
    return deleteRows(state, group, rows, TextId::ChangeCutOne, TextId::ChangeCutMany);
}

RowEdit InsertEmptyRow(DocumentState& state, int group, int row) {
    if (!ValidGroup(group) || !ValidChannel(row))
        return {};
    const auto used = usedRows(state.document.channels, group);
    // Finds the first empty row at or after row: with row 3 and rows 3..5 used, gap is 6.
    int gap = row;
    while (gap <= kChannelsPerGroup && used[size_t(gap)])
        ++gap;
    // With every row from row to 60 used, nothing can shift down, and the insert is refused.
    if (gap > kChannelsPerGroup)
        return refusal(Message(TextId::RowsInsertNoRoom, {QString::number(row)}));
    auto newRow = identityRows();
    // Rows row..gap-1 each shift down by one, and the empty gap row takes row's number. With row 3
    // and gap 6: 3→4, 4→5, 5→6, 6→3.
    for (int r = row; r < gap; ++r)
        newRow[size_t(r)] = r + 1;
    newRow[size_t(gap)] = row;
    return renumber(state, group, newRow, Message(TextId::ChangeInsertRow, {QString::number(row)}),
                    {row});
}

RowEdit MoveRows(DocumentState& state, int group, const std::vector<int>& rows,
                 MoveDirection direction) {
    const std::vector<int> selected = cleanRows(rows);
    if (!ValidGroup(group) || selected.empty())
        return {};
    const bool up = direction == MoveDirection::Up;
    // A block touching row 1 cannot move up, and one touching row 60 cannot move down.
    if (up && selected.front() == 1)
        return refusal(Message(TextId::RowsFirstCannotMoveUp));
    if (!up && selected.back() == kChannelsPerGroup)
        return refusal(Message(TextId::RowsLastCannotMoveDown));

    // at[r] is the row whose content ends up on row r; each selected row swaps with the row
    // it passes, nearest to the moving edge first, so that a block moves as a whole.
    auto at = identityRows();
    std::vector<int> result;
    const int step = up ? -1 : 1;
    // Moving rows 2 and 3 up swaps 2 with 1 and then 3 with 2, so at[1]=2, at[2]=3, at[3]=1, and
    // result holds 1 and 2.
    const auto swapOne = [&](int r) {
        std::swap(at[size_t(r)], at[size_t(r + step)]);
        result.push_back(r + step);
    };
    if (up)
        std::for_each(selected.begin(), selected.end(), swapOne);
    else
        std::for_each(selected.rbegin(), selected.rend(), swapOne);
    // newRow inverts at: the content of row at[r] goes to row r, so in the example old row 1 goes
    // to row 3.
    std::array<int, kChannelsPerGroup + 1> newRow{};
    for (int r = 0; r <= kChannelsPerGroup; ++r)
        newRow[size_t(at[size_t(r)])] = r;

    const int count = int(selected.size());
    const TextMessage name =
        up ? CountMessage(TextId::ChangeMoveUpOne, TextId::ChangeMoveUpMany, count)
           : CountMessage(TextId::ChangeMoveDownOne, TextId::ChangeMoveDownMany, count);
    return renumber(state, group, newRow, name, result);
}

RowEdit SortGroupByReceive(DocumentState& state, int group) {
    if (!ValidGroup(group))
        return {};
    // Only rows holding a channel are sorted, and they reuse the same row numbers. For example,
    // channels on rows 2, 5 and 9 with rx 450, 440 and 445 end up on 2, 5 and 9 as 440, 445 and
    // 450. stable_sort keeps equal frequencies in row order.
    std::vector<ChannelRow> rows = GroupRows(state, group);
    std::vector<int> used;
    for (const ChannelRow& r : rows)
        used.push_back(r.channel);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ChannelRow& a, const ChannelRow& b) { return a.rx < b.rx; });
    auto newRow = identityRows();
    // Each channel's old row maps to the used row at its sorted index; empty rows map to
    // themselves.
    for (size_t i = 0; i < rows.size(); ++i)
        newRow[size_t(rows[i].channel)] = used[i];
    return renumber(state, group, newRow, Message(TextId::ChangeSortGroup, {GroupLetter(group)}),
                    used);
}

RowEdit ReplaceGroups(DocumentState& state, const std::vector<ChannelRow>& rows) {
    if (rows.empty())
        return {};
    std::map<int, std::map<int, ChannelRow>> groups; // group -> channel -> row
    std::vector<TextMessage> problems;
    // Bad numbers and duplicate channels are reported, then the band check runs; all problems are
    // collected so the refusal lists every one.
    for (ChannelRow row : rows) {
        const QStringList where{GroupLetter(row.group), QString::number(row.channel)};
        if (!ValidGroup(row.group) || !ValidChannel(row.channel)) {
            problems.push_back(Message(TextId::RowsNotAChannel, where));
            continue;
        }
        if (groups[row.group].count(row.channel)) {
            problems.push_back(Message(TextId::RowsChannelTwice, where));
            continue;
        }
        const auto rowProblems = normalizeRow(state, row);
        problems.insert(problems.end(), rowProblems.begin(), rowProblems.end());
        groups[row.group][row.channel] = row;
    }
    if (!problems.empty())
        return refusal(Message(TextId::RowsImportRefused), problems);

    const RadioDocument before = state.document;
    ChannelTable& table = state.document.channels;
    // Only groups named in rows are rewritten; a group absent from the import keeps its channels.
    for (auto& [group, channels] : groups) {
        // The channels that stay keep their positions; the others leave the group.
        std::set<int> written;
        // p advances only when the record is kept, because DeleteChannel shifts the next record
        // into position p. A second record with a channel already written is deleted.
        for (int p = 1; p <= ChannelCountOf(table, group);) {
            ChannelRecord& record = RecordAt(table, group, p);
            const auto it = channels.find(record.ChannelNo);
            if (it != channels.end() && !written.count(record.ChannelNo)) {
                storeRow(record, it->second);
                written.insert(record.ChannelNo);
                ++p;
            } else {
                DeleteChannel(table, p, group);
            }
        }
        // Imported channels the group did not hold are appended in ascending channel order.
        for (const auto& [channel, row] : channels)
            if (!written.count(channel))
                writeRow(table, row);
    }
    RefreshEmergencyChannels(table, state.document.options());
    // The name counts every imported row, and no affected rows are returned.
    return finish(state, before,
                  CountMessage(TextId::ChangeImportOne, TextId::ChangeImportMany, int(rows.size())),
                  {});
}

} // namespace qm

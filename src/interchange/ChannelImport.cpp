/*
 * Plans a channel-list import against the document and applies a finished plan. plan() reads the
 * rows through ReadChannelRows and counts their fates. It then turns the reader's findings into
 * notices and works out what each group gains and loses. When the plan is ok(), it runs
 * ApplyChannelImport on a copy of the state, so refusals and emergency moves are known before
 * anything changes. ApplyChannelImport writes rowsToWrite through ReplaceGroups as one edit.
 * problemReport, noticeLines and summary only format what the plan holds, and LineRanges
 * compresses line numbers for their texts.
 */
#include "interchange/ChannelImport.h"

#include "interchange/ChannelRowReader.h"

#include <QHash>

#include <map>
#include <set>

namespace qm {
namespace {

// The rows the import writes: replace gives the groups the taken rows name exactly those
// rows; merge lays them over the groups' channels.
std::vector<ChannelRow> rowsToWrite(const DocumentState& state, const ChannelImportPlan& plan) {
    // Replace writes the taken rows exactly as they are, in file order.
    std::vector<ChannelRow> taken = plan.takenRows();
    if (!plan.options.merge)
        return taken;
    // With merge, the file's rows are keyed by group and channel, so the rows written come out
    // ordered by group, then channel.
    std::map<int, std::map<int, ChannelRow>> groups; // group -> channel -> row
    for (const ChannelRow& row : taken)
        groups[row.group][row.channel] = row;
    std::vector<ChannelRow> rows;
    for (auto& [group, channels] : groups) {
        // try_emplace never overwrites a row from the file, so the group's current channels only
        // fill the numbers the file leaves free. Example: the file gives B3 and B7 while group B
        // holds B1 and B3; the rows written are B1 (kept), B3 (from the file) and B7.
        for (const ChannelRow& existing : GroupRows(state, group))
            channels.try_emplace(existing.channel, existing);
        for (const auto& [channel, row] : channels)
            rows.push_back(row);
    }
    return rows;
}

void planGroups(const DocumentState& state, ChannelImportPlan& plan) {
    // Only taken rows count here. The std::set counts each channel of a group once, and the
    // std::map keeps plan.groups ascending by group.
    std::map<int, std::set<int>> given; // group -> channels the file gives
    for (const PlannedRow& row : plan.rows)
        if (row.fate == RowFate::Taken)
            given[row.row.group].insert(row.row.channel);
    for (const auto& [group, channels] : given) {
        PlannedGroup g;
        g.group = group;
        g.taken = int(channels.size());
        // Example: a group holding channels 1..5 that the file gives 3, 4 and 7 has taken 3 and
        // replaced 2. Replace removes 1, 2 and 5 (removed 3, countAfter 3); merge keeps them (kept
        // 3, countAfter 6).
        for (const ChannelRow& existing : GroupRows(state, group)) {
            if (channels.count(existing.channel))
                ++g.replaced;
            else if (plan.options.merge)
                ++g.kept;
            else
                ++g.removed;
        }
        g.countAfter = g.taken + g.kept;
        plan.groups.push_back(g);
        // Only replace removes channels, so this notice appears only for replaced groups that lose
        // some.
        if (g.removed > 0)
            plan.notices.push_back(
                {NoticeKind::Removed,
                 CountMessage(TextId::ImportNoticeRemovedOne, TextId::ImportNoticeRemovedMany,
                              g.removed, {GroupLetter(group)}),
                 {},
                 {}});
    }
}

// Tries the import on a copy of the document: what the document's own rules refuse, and the
// emergency channels it would move.
void tryOnCopy(const DocumentState& state, ChannelImportPlan& plan) {
    // The copy takes the edit, so state itself is never touched while planning.
    DocumentState copy = state;
    const AppliedImport applied = ApplyChannelImport(copy, plan);
    // A refusal stored here makes ok() false from then on, so a later real apply is refused and
    // repeats these messages.
    plan.refusal = applied.edit.refusal;
    for (const EmergencyMove& move : applied.emergencyMoves)
        plan.notices.push_back({NoticeKind::EmergencyMoved, move.message(), {}, {}});
}

ChannelImportPlan plan(const QString& text, TextEncoding encoding, const DocumentState& state,
                       const ChannelImportOptions& options) {
    RowReadSettings settings;
    settings.targetGroup = options.targetGroup;
    settings.renumber = options.renumber;
    RowReadResult read = ReadChannelRows(text, encoding, state, settings);

    ChannelImportPlan p;
    p.options = options;
    p.dialect = std::move(read.dialect);
    p.fileErrors = std::move(read.fileErrors);
    p.rows = std::move(read.rows);
    // Empty rows count apart and enter neither taken nor invalid. A file whose rows are all empty
    // locations therefore has both at 0.
    for (const PlannedRow& row : p.rows) {
        p.taken += row.fate == RowFate::Taken ? 1 : 0;
        p.invalid += row.fate == RowFate::Invalid ? 1 : 0;
        p.empty += row.fate == RowFate::Empty ? 1 : 0;
    }
    // A file that read cleanly but holds only empty rows gets the same error as a file with no
    // rows. This keeps ok() false and makes summary call the file unreadable.
    if (p.fileErrors.empty() && p.taken == 0 && p.invalid == 0)
        p.fileErrors.push_back({0, QString(), Message(TextId::CsvNoChannels), {}});
    // Notices keep this order: zero-based, step cut and not stored here, then the removals from
    // planGroups, then the emergency moves from tryOnCopy.
    if (read.zeroBased)
        p.notices.push_back({NoticeKind::ZeroBased,
                             Message(TextId::ImportNoticeZeroBased),
                             {},
                             std::move(read.zeroBasedLines)});
    if (!read.stepCutLines.empty())
        p.notices.push_back({NoticeKind::StepCut, {}, {}, std::move(read.stepCutLines)});
    if (!read.notStoredColumns.isEmpty())
        p.notices.push_back({NoticeKind::NotStored,
                             {},
                             std::move(read.notStoredColumns),
                             std::move(read.notStoredLines)});
    planGroups(state, p);
    // The trial apply runs only for a plan that could be applied. refusal is still empty at this
    // point, so ok() depends on the file alone.
    if (p.ok())
        tryOnCopy(state, p);
    return p;
}

// A line of the report: a cause with the lines it applies to.
struct CauseLines {
    ChannelTextError first; // the fault on its first line
    // File lines in ascending order, each listed once.
    std::vector<int> lines;
};

// What makes two faults one cause: the kind, the column and the values of the cause.
struct CauseKey {
    TextId id;
    QString column;
    QStringList args;

    bool operator==(const CauseKey&) const = default;
};

// Lets CauseKey serve as a QHash key; it hashes the same three members that operator== compares.
size_t qHash(const CauseKey& key, size_t seed = 0) {
    return qHashMulti(seed, int(key.id), key.column, key.args);
}

QString moreLines(int count, int languageId) {
    return CountMessage(TextId::ImportMoreLineOne, TextId::ImportMoreLineMany, count)
        .text(languageId);
}

} // namespace

bool ChannelImportPlan::ok() const {
    // Empty rows never block the import. Invalid rows block it unless skipInvalid is set.
    return fileErrors.empty() && refusal.empty() && taken > 0 &&
           (invalid == 0 || options.skipInvalid);
}

std::vector<ChannelRow> ChannelImportPlan::takenRows() const {
    std::vector<ChannelRow> out;
    out.reserve(size_t(taken));
    for (const PlannedRow& row : rows)
        if (row.fate == RowFate::Taken)
            out.push_back(row.row);
    return out;
}

QStringList ChannelImportPlan::problemReport(int languageId, int maxLines) const {
    std::vector<CauseLines> causes;
    QHash<CauseKey, size_t> index; // the cause's key -> its place in causes
    auto add = [&](const ChannelTextError& e) {
        // A fault without a cause is never grouped and keeps a report line of its own.
        if (e.cause.isEmpty()) {
            causes.push_back({e, {e.line}});
            return;
        }
        const CauseKey key{e.cause.id, e.column, e.cause.args};
        const auto it = index.constFind(key);
        if (it == index.constEnd()) {
            index.insert(key, causes.size());
            causes.push_back({e, {e.line}});
        } else if (causes[*it].lines.back() != e.line) {
            causes[*it].lines.push_back(e.line);
        }
    };
    // File errors come first, then the rows' problems in file order. Causes keep the order in
    // which they first appear.
    for (const ChannelTextError& e : fileErrors)
        add(e);
    for (const PlannedRow& row : rows)
        for (const ChannelTextError& e : row.problems)
            add(e);

    QStringList out;
    int linesLeft = 0; // the lines of the causes that did not fit
    for (size_t k = 0; k < causes.size(); ++k) {
        const CauseLines& c = causes[k];
        const bool lastRoom = out.size() >= maxLines - 1 && k + 1 < causes.size();
        // Once one cause is passed over, every later one is too, so the report shows a prefix of
        // the causes.
        if (linesLeft > 0 || lastRoom) {
            linesLeft += int(c.lines.size());
            continue;
        }
        // A cause of one line shows its full message. A cause of several lines shows the cause
        // text with the line ranges and the count.
        if (c.lines.size() == 1)
            out << c.first.text(languageId);
        else
            out << Message(TextId::ImportCauseLines,
                           {c.first.cause.text(languageId), LineRanges(c.lines, languageId),
                            QString::number(c.lines.size())})
                       .text(languageId);
    }
    if (linesLeft > 0)
        out << moreLines(linesLeft, languageId);
    // The document's refusals follow the limited part and are not counted against maxLines.
    for (const TextMessage& m : refusal)
        out << m.text(languageId);
    return out;
}

QStringList ChannelImportPlan::noticeLines(int languageId) const {
    QStringList out;
    for (const ImportNotice& n : notices)
        out << n.text(languageId);
    return out;
}

QString ImportNotice::text(int languageId) const {
    switch (kind) {
    // StepCut and NotStored build their text from lines and columns when shown. The one-line
    // wording is chosen when exactly one line is listed.
    case NoticeKind::StepCut:
        return Message(lines.size() == 1 ? TextId::ImportNoticeStepCutOne
                                         : TextId::ImportNoticeStepCut,
                       {LineRanges(lines, languageId)})
            .text(languageId);
    case NoticeKind::NotStored:
        return Message(lines.size() == 1 ? TextId::ImportNoticeNotStoredOne
                                         : TextId::ImportNoticeNotStored,
                       {columns.join(QStringLiteral(", ")), LineRanges(lines, languageId)})
            .text(languageId);
    default:
        return message.text(languageId);
    }
}

QString ChannelImportPlan::summary(int languageId) const {
    // total counts only rows that had a frequency; empty rows are left out. The checks run from
    // the gravest case down: unreadable file, refusal by invalid rows, nothing fitting, then
    // taking all or taking some and skipping the rest.
    const QString total = QString::number(taken + invalid);
    if (!fileErrors.empty())
        return Message(TextId::ImportSummaryUnreadable).text(languageId);
    if (invalid > 0 && !options.skipInvalid)
        return Message(TextId::ImportSummaryRefused, {total, QString::number(invalid)})
            .text(languageId);
    if (taken == 0)
        return Message(TextId::ImportSummaryNoneFits, {total}).text(languageId);
    if (invalid == 0)
        return Message(TextId::ImportSummaryTake, {total, QString::number(taken)}).text(languageId);
    return Message(TextId::ImportSummarySkip,
                   {total, QString::number(taken), QString::number(invalid)})
        .text(languageId);
}

ChannelImportPlan PlanChannelImport(const QByteArray& bytes, const DocumentState& state,
                                    const ChannelImportOptions& options) {
    const DecodedText decoded = DecodeChannelListBytes(bytes);
    return plan(decoded.text, decoded.encoding, state, options);
}

ChannelImportPlan PlanChannelImportText(const QString& text, const DocumentState& state,
                                        const ChannelImportOptions& options) {
    // A leading U+FEFF is dropped, so the first header name compares as written.
    const QString body = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return plan(body, TextEncoding::Utf8, state, options);
}

AppliedImport ApplyChannelImport(DocumentState& state, const ChannelImportPlan& plan) {
    AppliedImport applied;
    // A refused apply leaves state as it was. RowsImportRefused heads the refusal, followed by any
    // refusal found in the trial on the copy.
    if (!plan.ok()) {
        // The plan's report says why; the document's own refusals are repeated here.
        applied.edit.refusal = {Message(TextId::RowsImportRefused)};
        applied.edit.refusal.insert(applied.edit.refusal.end(), plan.refusal.begin(),
                                    plan.refusal.end());
        return applied;
    }
    applied.edit = ReplaceGroups(state, rowsToWrite(state, plan));
    if (!applied.edit.refused())
        applied.edit.name =
            CountMessage(TextId::ChangeImportOne, TextId::ChangeImportMany, plan.taken);
    applied.emergencyMoves = applied.edit.emergencyMoves;
    return applied;
}

// Runs of consecutive numbers become "a-b". Once maxRanges ranges are listed, the count that
// follows is of the lines still unlisted, not of ranges. Example: maxRanges 1 and {2, 3, 4, 7, 9}
// give "2-4", then the more-lines text for 2. An empty list gives an empty string.
QString LineRanges(const std::vector<int>& lines, int languageId, int maxRanges) {
    QStringList ranges;
    size_t i = 0;
    while (i < lines.size()) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        if (ranges.size() == maxRanges) {
            ranges << moreLines(int(lines.size() - i), languageId);
            break;
        }
        ranges << (i == j ? QString::number(lines[i])
                          : QStringLiteral("%1-%2").arg(lines[i]).arg(lines[j]));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

} // namespace qm

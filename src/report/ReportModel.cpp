/*
 * Turns the loaded radio document into a Report: a flat list of section, heading, note, table,
 * pairs and fixed-width blocks in print order. BuildReport copies the header fields from the
 * context and calls the add functions for channels, options, message and information in that
 * order. Each of them appends a Section block and then its content to report.blocks. Channel
 * tables also count the frequencies that StoredToDisplay marks as not numeric into
 * report.notNumericFrequencies. ReportTexts flattens the blocks back into their strings, in block
 * order.
 */
#include "report/ReportModel.h"

#include "model/ChannelFields.h"
#include "model/ChannelImage.h"
#include "model/Frequency.h"
#include "model/MessageImage.h"
#include "model/OptionFields.h"
#include "service/InformationFields.h"

#include <QFileInfo>
#include <algorithm>

namespace qm {
namespace {

ReportBlock textBlock(ReportBlock::Kind kind, const QString& text) {
    ReportBlock b;
    b.kind = kind;
    b.text = text;
    return b;
}

// A switch as the channel window's list shows it; a value that is no list position shows
// nothing, as there.
QString switchText(const AppContext& ctx, const ChannelSwitchInfo& s, int value) {
    if (value == 0)
        return ctx.text(s.offText);
    if (value == 1)
        return ctx.text(s.onText);
    return {};
}

// The emergency channel the channel window shows for group: the stored one when the group
// holds it, else the lowest channel number; 0 for an empty group.
int shownEmergencyChannel(const AppContext& ctx, int group) {
    const ChannelTable& table = ctx.doc.document.channels;
    // The stored value is one less than the ChannelNo it stands for, so 0 in the options matches
    // channel 1.
    const int stored = ctx.doc.document.options().emergencyChannel(group) + 1;
    int lowest = 0;
    // Returns at the first record whose number matches; otherwise it keeps the smallest number
    // seen. Channels 5, 2 and 9 with stored 7 give 2.
    for (int p = 0; p < ChannelCountOf(table, group); ++p) {
        const int number = table.records[size_t(group)][size_t(p)].ChannelNo;
        if (number == stored)
            return stored;
        if (lowest == 0 || number < lowest)
            lowest = number;
    }
    return lowest;
}

void addGroup(const AppContext& ctx, int group, Report& report) {
    std::vector<ReportBlock>& out = report.blocks;
    const ChannelTable& table = ctx.doc.document.channels;
    std::vector<const ChannelRecord*> records;
    for (int p = 0; p < ChannelCountOf(table, group); ++p) {
        const ChannelRecord& r = table.records[size_t(group)][size_t(p)];
        // Records whose ChannelNo fails ValidChannel are left out. A group with none left adds no
        // heading, note or table, which addChannels detects by the unchanged block count.
        if (ValidChannel(r.ChannelNo))
            records.push_back(&r);
    }
    if (records.empty())
        return;
    // stable_sort keeps the stored order of records that share a number.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto* a, const auto* b) { return a->ChannelNo < b->ChannelNo; });

    const QString letter = GroupLetter(group);
    out.push_back(textBlock(ReportBlock::Kind::Heading,
                            ctx.text(TextId::ChGroupLabel) + QLatin1Char(' ') + letter));
    // This number feeds both the note and the marking: every row with it is drawn bold on the grey
    // marked fill.
    const int emergency = shownEmergencyChannel(ctx, group);
    out.push_back(
        textBlock(ReportBlock::Kind::Note, QStringLiteral("%1 %2: %3")
                                               .arg(ctx.text(TextId::ChEmergencyLabel), letter)
                                               .arg(emergency)));

    ReportBlock block;
    block.kind = ReportBlock::Kind::Table;
    block.table.centred = true;
    // The channel window's columns: number, receive, transmit, the switches.
    block.table.headers << ctx.text(TextId::ChHeaderNo) << ctx.text(TextId::ChHeaderRx)
                        << ctx.text(TextId::ChHeaderTx);
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        block.table.headers << ctx.text(s.header);
    // Each converted frequency that is not numeric raises report.notNumericFrequencies, so one
    // channel adds 0, 1 or 2.
    const auto frequency = [&](const FixedText<8>& stored) {
        const StoredDisplay shown = StoredToDisplay(ctx.doc, stored);
        report.notNumericFrequencies += shown.notNumeric ? 1 : 0;
        return shown.text;
    };
    for (const ChannelRecord* r : records) {
        QStringList row{QString::number(r->ChannelNo)};
        row << frequency(r->RxFreq);
        row << frequency(r->TxFreq);
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            row << switchText(ctx, s, r->*s.member);
        block.table.rows.push_back(row);
        // marked is kept parallel to rows; the layout takes a missing entry as unmarked.
        block.table.marked.push_back(r->ChannelNo == emergency);
    }
    out.push_back(std::move(block));
}

void addChannels(const AppContext& ctx, const GroupSet& groups, Report& report) {
    std::vector<ReportBlock>& out = report.blocks;
    out.push_back(textBlock(ReportBlock::Kind::Section, ctx.text(TextId::ReportChannels)));
    // Counts the blocks after the Section. When no chosen group adds anything, a note stands in
    // for the tables so the section is not left empty.
    const size_t before = out.size();
    for (int g = 0; g < kGroupCount; ++g)
        if (groups[size_t(g)])
            addGroup(ctx, g, report);
    if (out.size() == before)
        out.push_back(textBlock(ReportBlock::Kind::Note, ctx.text(TextId::ReportNoChannels)));
}

ReportBlock pairs() {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Pairs;
    return b;
}

void addPair(ReportBlock& block, const QString& name, const QString& value) {
    block.table.rows.push_back({name, value});
    // A false entry per pair row keeps marked parallel to rows.
    block.table.marked.push_back(false);
}

// The options window: its lists from top to bottom, then its check boxes, the "Mode Option"
// frame under its title.
void addOptions(const AppContext& ctx, std::vector<ReportBlock>& out) {
    const int language = ctx.languageId;
    const OptionRecord& record = ctx.doc.document.options();
    out.push_back(textBlock(ReportBlock::Kind::Section, ctx.text(TextId::OptTitle)));

    ReportBlock lists = pairs();
    for (int list : optionListWindowOrder())
        addPair(lists, optionListLabel(list, language),
                optionListEntry(list, ShownListPosition(record, list), language));
    out.push_back(std::move(lists));

    // Builds one pairs table from check boxes first..last, both included, skipping boxes that are
    // not shown; each value is the Yes or No text.
    auto boxes = [&](int first, int last) {
        ReportBlock block = pairs();
        for (int box = first; box <= last; ++box) {
            const OptionCheckBoxInfo& info = optionCheckBoxes()[size_t(box)];
            if (!info.shown)
                continue;
            addPair(block, info.caption.text(language),
                    ctx.text(ShownCheckState(record, box) ? TextId::ReportYes : TextId::ReportNo));
        }
        return block;
    };
    // The mode boxes go under the OptModeFrame heading. The boxes from kLastModeBox + 1 to the
    // last one form a second table with no heading of its own.
    out.push_back(textBlock(ReportBlock::Kind::Heading, ctx.text(TextId::OptModeFrame)));
    out.push_back(boxes(kFirstModeBox, kLastModeBox));
    out.push_back(boxes(kLastModeBox + 1, kOptionCheckBoxCount - 1));
}

void addMessage(const AppContext& ctx, std::vector<ReportBlock>& out) {
    out.push_back(textBlock(ReportBlock::Kind::Section, ctx.text(TextId::MsgWinTitle)));
    ReportBlock block;
    block.kind = ReportBlock::Kind::Fixed;
    // The layout sizes the box for this many characters, even when the stored lines are shorter.
    block.fixedWidth = kMessageLineLength;
    const RadioDocument& doc = ctx.doc.document;
    int number = 1;
    for (const FixedText<32>* line : {&doc.MessageLine1, &doc.MessageLine2}) {
        // Labels and lines are appended in step, so labels[i] belongs to lines[i]; the ReportLine
        // text gets 1 or 2 for its first placeholder.
        block.labels << ctx.text(TextId::ReportLine).arg(number++);
        block.lines << ShowMessageLine(*line);
    }
    out.push_back(std::move(block));
}

void addInformation(const AppContext& ctx, std::vector<ReportBlock>& out) {
    out.push_back(textBlock(ReportBlock::Kind::Section, ctx.text(TextId::ViewerTitle)));
    ReportBlock block = pairs();
    for (const InformationFieldInfo& info : informationFields())
        addPair(block, InformationFieldLabel(ctx, info), InformationFieldValue(ctx, info.field));
    out.push_back(std::move(block));
}

} // namespace

QString Report::detailsLine() const {
    // The date is in ISO 8601 form (yyyy-MM-dd), and five blanks separate the three fields.
    return QStringLiteral("%1: %2     %3: %4     %5: %6")
        .arg(text(TextId::ReportBand), band, text(TextId::ReportFile), fileName,
             text(TextId::ReportPrinted), printed.toString(Qt::ISODate));
}

QString Report::pageText(int page, int pageCount) const {
    // The page fills the text's first placeholder and the count its second. LayOutReport also
    // calls this with 999 and 999 to size the page-number field.
    return text(TextId::ReportPage).arg(page).arg(pageCount);
}

Report BuildReport(const AppContext& ctx, const ReportChoice& choice, const QDate& printed) {
    Report report;
    report.languageId = ctx.languageId;
    report.modelName = ctx.doc.modelDisplayName;
    report.band = ctx.doc.bandText;
    // Only the file name, without its folder, goes into the header.
    report.fileName = QFileInfo(ctx.doc.currentFilePath).fileName();
    report.printed = printed;
    // Parts are added in this fixed order whatever order they were chosen in; a choice with
    // nothing set gives a report without blocks.
    if (choice.channels())
        addChannels(ctx, choice.groups, report);
    if (choice.options)
        addOptions(ctx, report.blocks);
    if (choice.message)
        addMessage(ctx, report.blocks);
    if (choice.information)
        addInformation(ctx, report.blocks);
    return report;
}

QStringList ReportTexts(const Report& report) {
    QStringList out;
    for (const ReportBlock& b : report.blocks) {
        switch (b.kind) {
        case ReportBlock::Kind::Section:
        case ReportBlock::Kind::Heading:
        case ReportBlock::Kind::Note:
            out << b.text;
            break;
        case ReportBlock::Kind::Table:
        case ReportBlock::Kind::Pairs:
            // Header texts come before the row texts.
            out << b.table.headers;
            for (const QStringList& row : b.table.rows)
                out << row;
            break;
        case ReportBlock::Kind::Fixed:
            // Each label is followed by its line, and an empty string stands where labels is
            // shorter than lines.
            for (qsizetype i = 0; i < b.lines.size(); ++i)
                out << b.labels.value(i) << b.lines[i];
            break;
        }
    }
    return out;
}

} // namespace qm

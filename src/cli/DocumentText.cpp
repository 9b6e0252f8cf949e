/*
 * Renders the document as a plain-text report for qm8300 show. DocumentToText gathers a
 * DocumentView once, then writes a heading, the band, the model record and the current group.
 * After those come one block per group with a column table of its channels, the option lines and
 * the two message lines, joined by newlines. Column widths are measured with displayWidth so that
 * wide characters still line up on a terminal. All captions come from ctx.text, so the context's
 * language decides the words.
 */
#include "cli/DocumentText.h"

#include "cli/DocumentView.h"
#include "editors/MessageLines.h"
#include "model/ChannelFields.h"

#include <QStringList>

#include <algorithm>

namespace qm::cli {

namespace {

// Converts what meaningful() returns, read as Latin-1, so each byte becomes exactly one character.
template <std::size_t N> QString fieldText(const FixedText<N>& f) {
    return QString::fromLatin1(f.meaningful());
}

// The columns text takes on a terminal: Chinese characters and full-width forms take two.
int displayWidth(const QString& text) {
    // Counts per UTF-16 unit: a character outside the basic plane arrives as two surrogates, which
    // fall in none of the ranges and so count one column each. Example: "中a" gives 2 + 1 = 3.
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                          (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
                          (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

// A table cell: text padded to width columns (a wider text keeps its length).
QString cell(const QString& text, int width) {
    // Example: "ab" at width 5 gets three blanks. A text of display width 7 at width 5 gets none,
    // because std::max clamps the negative count to 0.
    return text + QString(std::max(0, width - displayWidth(text)), QLatin1Char(' '));
}

// The line without the blanks that padding left at its end.
QString trimEnd(QString line) {
    // Only plain blanks are removed; tabs and other white space stay.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// Writes one group: a heading with letter, channel count and emergency channel ("-" when the group
// is empty), then, only when the group has channels, a column header and one line per channel.
void appendGroup(QStringList& out, const AppContext& ctx, const GroupView& g) {
    out << ctx.text(TextId::CliShowGroup)
               .arg(g.letter)
               .arg(g.count)
               .arg(g.count > 0 ? QString::number(g.emergencyChannel) : QStringLiteral("-"));
    if (g.channels.empty())
        return;

    // The switches' columns as wide as their words, at least 7, and a blank; the last column
    // takes what it needs.
    qsizetype widest = 7;
    // The width comes from the on and off words of every switch, not from the headers. Example:
    // words of up to 9 columns make every switch column 10 wide; words of at most 7 keep the floor
    // and give 8.
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        widest = std::max<qsizetype>(
            {widest, displayWidth(ctx.text(s.offText)), displayWidth(ctx.text(s.onText))});
    const int w = static_cast<int>(widest) + 1;
    const auto column = [w](const QString& text, const ChannelSwitchInfo& s) {
        // The last switch column is never padded, so channel lines end without trailing blanks.
        // The address comparison works because the loops pass references into kChannelSwitches
        // itself.
        return &s == &kChannelSwitches.back() ? text : cell(text, w);
    };
    // The number and frequency columns: at least as wide as their values, and their heading
    // and a blank.
    const QString chHead = ctx.text(TextId::CliShowColumnChannel);
    const QString rxHead = ctx.text(TextId::CliShowColumnRx);
    const QString txHead = ctx.text(TextId::CliShowColumnTx);
    // Example: a channel heading of 2 columns gives max(4, 3) = 4 and one of 5 gives 6. The
    // frequency columns have a floor of 11, whatever their headings.
    const int chWidth = std::max(4, displayWidth(chHead) + 1);
    const int rxWidth = std::max(11, displayWidth(rxHead) + 1);
    const int txWidth = std::max(11, displayWidth(txHead) + 1);
    // The header is built from the same cell widths as the channel lines below, so the headings
    // sit over their values.
    QString head = QStringLiteral("  %1%2%3")
                       .arg(cell(chHead, chWidth), cell(rxHead, rxWidth), cell(txHead, txWidth));
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        head += column(ctx.text(s.header), s);
    out << trimEnd(head);

    for (const ChannelLine& c : g.channels) {
        const ChannelRecord& r = *c.record;
        QString line = QStringLiteral("  %1%2%3")
                           .arg(cell(QString::number(r.ChannelNo), chWidth), cell(c.rx, rxWidth),
                                cell(c.tx, txWidth));
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            line += column(ctx.text(r.*s.member == 1 ? s.onText : s.offText), s);
        out << line;
    }
}

} // namespace

// Building the view first means any Not IsNumeric prompt for a damaged frequency is raised before
// this text is assembled.
QString DocumentToText(AppContext& ctx) {
    const DocumentView view = ViewDocument(ctx, ctx.languageId);
    const RadioDocument& doc = ctx.doc.document;
    const ModelRecord& m = doc.model;

    QStringList out;
    out << ctx.text(TextId::CliShowHeading).arg(ctx.doc.modelDisplayName, fieldText(doc.Version));
    out << ctx.text(TextId::CliShowBand).arg(ctx.doc.bandText);
    // Each chained arg fills the lowest remaining place marker, so the call order must follow the
    // order of the fields in the CliShowModelRecord text. The three-string arg fills three markers
    // at once.
    out << ctx.text(TextId::CliShowModelRecord)
               .arg(fieldText(m.ModelCode))
               .arg(m.ModelType)
               .arg(m.BandFlag)
               .arg(fieldText(m.Date), fieldText(m.SoftVersion), fieldText(m.ModelCodeCopy))
               .arg(m.BandFlagCopy)
               .arg(m.Marker);
    out << ctx.text(TextId::CliShowCurrentGroup).arg(GroupLetter(doc.channels.CurrentGroup));

    // An empty line separates each group block from what precedes it.
    for (const GroupView& g : view.groups) {
        out << QString();
        appendGroup(out, ctx, g);
    }

    out << QString() << ctx.text(TextId::CliShowOptions);
    for (const OptionView& o : view.options) {
        // Number right-aligned in 2 columns, name padded to 18, stored value right-aligned in 5.
        // The shown text (padded to 24 so labels align) and the label are added only when present,
        // so plain numeric options end after the value.
        QString line =
            QStringLiteral("  %1 %2 %3").arg(o.number, 2).arg(cell(o.name, 18)).arg(o.value, 5);
        if (!o.shown.isEmpty())
            line += QStringLiteral("  %1").arg(cell(o.shown, 24));
        if (!o.label.isEmpty())
            line += QStringLiteral("  %1").arg(o.label);
        out << trimEnd(line);
    }

    out << QString() << ctx.text(TextId::CliShowMessage);
    // One template serves both lines: %1 takes the line number and %2 the line's text.
    const QString line = QStringLiteral("  ") + ctx.text(TextId::CliShowMessageLine);
    out << line.arg(1).arg(ShowMessageLine(doc.MessageLine1));
    out << line.arg(2).arg(ShowMessageLine(doc.MessageLine2));
    // Joined with newlines and no final newline.
    return out.join(QLatin1Char('\n'));
}

} // namespace qm::cli

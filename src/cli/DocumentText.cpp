#include "cli/DocumentText.h"

#include "cli/DocumentView.h"
#include "editors/MessageLines.h"
#include "model/ChannelFields.h"

#include <QStringList>

#include <algorithm>

namespace qm::cli {

namespace {

template <std::size_t N> QString fieldText(const FixedText<N>& f) {
    return QString::fromLatin1(f.meaningful());
}

// A table cell: text padded to width (a wider text keeps its length).
QString cell(const QString& text, int width) {
    return text.leftJustified(width);
}

// The line without the blanks that padding left at its end.
QString trimEnd(QString line) {
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

void appendGroup(QStringList& out, const AppContext& ctx, const GroupView& g) {
    out << QStringLiteral("Group %1: %2 channel(s), emergency channel %3")
               .arg(g.letter)
               .arg(g.count)
               .arg(g.count > 0 ? QString::number(g.emergencyChannel) : QStringLiteral("-"));
    if (g.channels.empty())
        return;

    // The switches' columns as wide as their words, at least 7, and a blank; the last column
    // takes what it needs.
    qsizetype widest = 7;
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        widest = std::max({widest, ctx.text(s.offText).size(), ctx.text(s.onText).size()});
    const int w = static_cast<int>(widest) + 1;
    const auto column = [w](const QString& text, const ChannelSwitchInfo& s) {
        return &s == &kChannelSwitches.back() ? text : cell(text, w);
    };
    QString head = QStringLiteral("  %1%2%3").arg(cell("CH", 4), cell("RX", 11), cell("TX", 11));
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        head += column(ctx.text(s.header), s);
    out << trimEnd(head);

    for (const ChannelLine& c : g.channels) {
        const ChannelRecord& r = *c.record;
        QString line =
            QStringLiteral("  %1%2%3")
                .arg(cell(QString::number(r.ChannelNo), 4), cell(c.rx, 11), cell(c.tx, 11));
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            line += column(ctx.text(r.*s.member == 1 ? s.onText : s.offText), s);
        out << line;
    }
}

} // namespace

QString DocumentToText(AppContext& ctx) {
    const DocumentView view = ViewDocument(ctx, ctx.languageId);
    const RadioDocument& doc = ctx.doc.document;
    const ModelRecord& m = doc.model;

    QStringList out;
    out << QStringLiteral("%1, data file version %2")
               .arg(ctx.doc.modelDisplayName, fieldText(doc.Version));
    out << QStringLiteral("Band: %1").arg(ctx.doc.bandText);
    out << QStringLiteral("Model record: code %1, type %2, band flag %3, date %4, software %5, "
                          "code copy %6, band flag copy %7, marker %8")
               .arg(fieldText(m.ModelCode))
               .arg(m.ModelType)
               .arg(m.BandFlag)
               .arg(fieldText(m.Date), fieldText(m.SoftVersion), fieldText(m.ModelCodeCopy))
               .arg(m.BandFlagCopy)
               .arg(m.Marker);
    out << QStringLiteral("Current group: %1").arg(GroupLetter(doc.channels.CurrentGroup));

    for (const GroupView& g : view.groups) {
        out << QString();
        appendGroup(out, ctx, g);
    }

    out << QString() << QStringLiteral("Optional features:");
    for (const OptionView& o : view.options) {
        QString line =
            QStringLiteral("  %1 %2 %3").arg(o.number, 2).arg(cell(o.name, 18)).arg(o.value, 5);
        if (!o.shown.isEmpty())
            line += QStringLiteral("  %1").arg(cell(o.shown, 24));
        if (!o.label.isEmpty())
            line += QStringLiteral("  %1").arg(o.label);
        out << trimEnd(line);
    }

    out << QString() << QStringLiteral("Message:");
    out << QStringLiteral("  Line 1: \"%1\"").arg(ShowMessageLine(doc.MessageLine1));
    out << QStringLiteral("  Line 2: \"%1\"").arg(ShowMessageLine(doc.MessageLine2));
    return out.join(QLatin1Char('\n'));
}

} // namespace qm::cli

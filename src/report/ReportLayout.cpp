#include "report/ReportLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

namespace qm {
namespace {

// Font sizes in points.
constexpr double kTitlePt = 14;
constexpr double kSectionPt = 13;
constexpr double kHeadingPt = 11;
constexpr double kBodyPt = 9;
constexpr double kSmallPt = 8;
constexpr double kFixedPt = 10;
// A table or message box never gets a font smaller than this share of its size.
constexpr double kMinScale = 0.5;
// The share of the width the name column of a table of pairs takes when there is room.
constexpr double kNameShare = 0.45;
// A block no higher than this share of a page is not split over two pages.
constexpr double kWholeShare = 0.25;

// The families of the texts, tried in order for every character. Chinese is drawn with Droid
// Sans Fallback where there is one: Noto Sans CJK draws a Kangxi radical and its ideograph
// with one glyph, and a PDF then names the radical for it (文 becomes ⽂), so that searching
// and copying the PDF's text fails.
const QStringList kFamilies = {QStringLiteral("DejaVu Sans"), QStringLiteral("Droid Sans Fallback"),
                               QStringLiteral("Noto Sans CJK SC")};

const QColor kHeaderFill(232, 232, 232);
const QColor kMarkedFill(205, 205, 205);

constexpr int kWrapLeft = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Fonts and measures on the device: points to device units, text sizes from the device's
// own font metrics.
class Measure {
public:
    explicit Measure(const QPaintDevice& device)
        : m_device(device), m_unit(device.logicalDpiY() / 72.0) {}

    double pt(double points) const { return points * m_unit; }

    QFont font(double points, bool bold = false) const {
        QFont f;
        f.setFamilies(kFamilies);
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        // No ligatures: "fi" stays two letters that a search in the PDF finds.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    QFont fixedFont(double points) const {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setPointSizeF(points);
        return f;
    }
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, &m_device); }
    double width(const QFont& f, const QString& text) const {
        return metrics(f).horizontalAdvance(text);
    }
    double lineHeight(const QFont& f) const { return metrics(f).height(); }
    // The height of text laid out at width with flags (never less than one line).
    double height(const QFont& f, const QString& text, double width, int flags) const {
        const QRectF r = metrics(f).boundingRect(QRectF(0, 0, width, 1e9), flags, text);
        return std::max(r.height(), lineHeight(f));
    }
    // The width of the longest part of text that word wrapping cannot break.
    double widestWord(const QFont& f, const QString& text) const {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        double widest = 0;
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
            widest = std::max(widest, width(f, word));
        return widest;
    }

private:
    const QPaintDevice& m_device;
    double m_unit;
};

// A piece of a block that goes onto one page whole: its height and how it is placed at y.
struct Unit {
    double height = 0;
    std::function<void(ReportPage&, double y)> place;
};

// A block made ready for the flow. A lead-in (section title, heading, note) stays on the
// page of what follows it; a table's header unit is placed again on every page it runs onto.
struct Plan {
    bool leadIn = false;
    double before = 0; // space above, left out at the top of a page
    double after = 0;  // space below
    std::optional<Unit> header;
    std::vector<Unit> units;

    double firstHeight() const {
        return (header ? header->height : 0) + (units.empty() ? 0 : units.front().height);
    }
    // What must stand on one page at its start: a small block whole, else its first unit.
    double keptHeight(double pageHeight) const {
        const double total = totalHeight();
        return total <= pageHeight * kWholeShare ? total : firstHeight();
    }
    double totalHeight() const {
        double h = header ? header->height : 0;
        for (const Unit& u : units)
            h += u.height;
        return h;
    }
};

Unit textUnit(const QFont& font, const QString& text, double width, const Measure& m,
              double lineBelow = -1) {
    const double h = m.height(font, text, width, kWrapLeft);
    Unit u;
    u.height = h + (lineBelow >= 0 ? lineBelow : 0);
    u.place = [=](ReportPage& page, double y) {
        page.texts.push_back({QRectF(0, y, width, h), text, font, kWrapLeft});
        if (lineBelow >= 0)
            page.lines.emplace_back(0, y + h + lineBelow / 2, width, y + h + lineBelow / 2);
    };
    return u;
}

Plan leadInPlan(const ReportBlock& block, double width, const Measure& m) {
    Plan plan;
    plan.leadIn = true;
    switch (block.kind) {
    case ReportBlock::Kind::Section:
        plan.before = m.pt(14);
        plan.after = m.pt(4);
        plan.units.push_back(textUnit(m.font(kSectionPt, true), block.text, width, m, m.pt(4)));
        break;
    case ReportBlock::Kind::Heading:
        plan.before = m.pt(8);
        plan.after = m.pt(2);
        plan.units.push_back(textUnit(m.font(kHeadingPt, true), block.text, width, m));
        break;
    default:
        plan.before = m.pt(1);
        plan.after = m.pt(3);
        plan.units.push_back(textUnit(m.font(kBodyPt), block.text, width, m));
        break;
    }
    return plan;
}

// Column widths that fill width: each column at least as wide as its longest word, wider up
// to its longest text as far as the room allows; what is left goes to every column alike
// (tables) or to the value column (pairs).
std::vector<double> columnWidths(const std::vector<double>& least,
                                 const std::vector<double>& natural, double width, bool pairs) {
    const double sumLeast = std::accumulate(least.begin(), least.end(), 0.0);
    const double sumNatural = std::accumulate(natural.begin(), natural.end(), 0.0);
    std::vector<double> widths = natural;
    if (pairs && widths.size() == 2 && sumNatural <= width) {
        // Names in a column of the same width in every table of pairs, as far as it goes.
        widths[0] = std::max(natural[0], std::min(width * kNameShare, width - natural[1]));
        widths[1] = width - widths[0];
    } else if (sumNatural <= width) {
        const double extra = width - sumNatural;
        for (double& w : widths)
            w += extra / double(widths.size());
    } else if (sumNatural > sumLeast) {
        const double share = std::max(0.0, width - sumLeast) / (sumNatural - sumLeast);
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = least[c] + (natural[c] - least[c]) * share;
    }
    return widths;
}

Plan tablePlan(const ReportBlock& block, double width, const Measure& m) {
    const ReportTable& t = block.table;
    const bool pairs = block.kind == ReportBlock::Kind::Pairs;
    size_t columns = size_t(t.headers.size());
    for (const QStringList& row : t.rows)
        columns = std::max(columns, size_t(row.size()));
    Plan plan;
    plan.before = m.pt(3);
    plan.after = m.pt(6);
    if (columns == 0)
        return plan;

    auto isMarked = [&](size_t r) { return r < t.marked.size() && t.marked[r]; };
    double scale = 1.0;
    QFont body, bold;
    double padX = 0, padY = 0;
    std::vector<double> least, natural;
    for (int attempt = 0; attempt < 8; ++attempt) {
        body = m.font(kBodyPt * scale);
        bold = m.font(kBodyPt * scale, true);
        padX = m.pt(3 * scale);
        padY = m.pt(2.5 * scale);
        least.assign(columns, 0);
        natural.assign(columns, 0);
        // A point more than the measured advance: word wrapping at exactly the advance may
        // break the line on a rounding difference.
        const double room = 2 * padX + m.pt(1);
        auto measure = [&](const QFont& f, size_t c, const QString& text) {
            least[c] = std::max(least[c], m.widestWord(f, text) + room);
            natural[c] = std::max(natural[c], m.width(f, text) + room);
        };
        for (qsizetype c = 0; c < t.headers.size(); ++c)
            measure(bold, size_t(c), t.headers[c]);
        for (size_t r = 0; r < t.rows.size(); ++r)
            for (qsizetype c = 0; c < t.rows[r].size(); ++c)
                measure(isMarked(r) ? bold : body, size_t(c), t.rows[r][c]);
        const double sumLeast = std::accumulate(least.begin(), least.end(), 0.0);
        if (sumLeast <= width || scale <= kMinScale)
            break;
        scale = std::max(kMinScale, scale * width / sumLeast * 0.98);
    }
    const std::vector<double> widths = columnWidths(least, natural, width, pairs);
    const int align =
        (t.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap;

    auto rowUnit = [&](const QStringList& cells, const QFont& font, const QColor& fill) {
        double textHeight = m.lineHeight(font);
        for (size_t c = 0; c < columns; ++c)
            textHeight = std::max(
                textHeight, m.height(font, cells.value(qsizetype(c)), widths[c] - 2 * padX, align));
        Unit u;
        u.height = textHeight + 2 * padY;
        u.place = [=](ReportPage& page, double y) {
            double x = 0;
            for (size_t c = 0; c < columns; ++c) {
                const QRectF cell(x, y, widths[c], textHeight + 2 * padY);
                page.boxes.push_back({cell, fill, true});
                page.texts.push_back({cell.adjusted(padX, padY, -padX, -padY),
                                      cells.value(qsizetype(c)), font, align});
                x += widths[c];
            }
        };
        return u;
    };
    if (!t.headers.isEmpty())
        plan.header = rowUnit(t.headers, bold, kHeaderFill);
    for (size_t r = 0; r < t.rows.size(); ++r)
        plan.units.push_back(
            rowUnit(t.rows[r], isMarked(r) ? bold : body, isMarked(r) ? kMarkedFill : QColor()));
    return plan;
}

Plan fixedPlan(const ReportBlock& block, double width, const Measure& m) {
    Plan plan;
    plan.before = m.pt(3);
    plan.after = m.pt(6);
    const QFont label = m.font(kBodyPt);
    double labelWidth = 0;
    for (const QString& l : block.labels)
        labelWidth = std::max(labelWidth, m.width(label, l));
    labelWidth += m.pt(8);

    const QString widest(std::max(block.fixedWidth, 1), QLatin1Char('W'));
    double scale = 1.0;
    QFont fixed = m.fixedFont(kFixedPt);
    double widestLine = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        fixed = m.fixedFont(kFixedPt * scale);
        widestLine = m.width(fixed, widest);
        for (const QString& line : block.lines)
            widestLine = std::max(widestLine, m.width(fixed, line));
        const double need = labelWidth + widestLine + 2 * m.pt(5);
        if (need <= width || scale <= kMinScale)
            break;
        scale = std::max(kMinScale, scale * (width - labelWidth) / (need - labelWidth) * 0.98);
    }
    const double padX = m.pt(5 * scale);
    const double padY = m.pt(3 * scale);
    const double boxWidth = widestLine + 2 * padX + m.pt(1);
    // The label stands on the line's baseline.
    const QFontMetricsF fixedMetrics = m.metrics(fixed);
    const QFontMetricsF labelMetrics = m.metrics(label);
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    const double labelTop = std::max(0.0, fixedMetrics.ascent() - labelMetrics.ascent());
    double labelHeight = labelMetrics.height();
    for (const QString& l : block.labels)
        labelHeight = std::max(labelHeight, m.height(label, l, labelWidth, flags));
    const double textHeight = std::max(fixedMetrics.height(), labelTop + labelHeight);
    for (qsizetype i = 0; i < block.lines.size(); ++i) {
        const QString labelText = block.labels.value(i);
        const QString line = block.lines[i];
        Unit u;
        u.height = textHeight + 2 * padY + m.pt(3);
        u.place = [=](ReportPage& page, double y) {
            const QRectF box(labelWidth, y, boxWidth, textHeight + 2 * padY);
            page.texts.push_back(
                {QRectF(0, y + padY + labelTop, labelWidth, labelHeight), labelText, label, flags});
            page.boxes.push_back({box, QColor(), true});
            page.texts.push_back({box.adjusted(padX, padY, -padX, -padY), line, fixed, flags});
        };
        plan.units.push_back(std::move(u));
    }
    return plan;
}

Plan planOf(const ReportBlock& block, double width, const Measure& m) {
    switch (block.kind) {
    case ReportBlock::Kind::Table:
    case ReportBlock::Kind::Pairs:
        return tablePlan(block, width, m);
    case ReportBlock::Kind::Fixed:
        return fixedPlan(block, width, m);
    default:
        return leadInPlan(block, width, m);
    }
}

// Places units top to bottom in the body area, starting a page where the next unit does not
// fit.
class Flow {
public:
    Flow(ReportLayout& layout, const QRectF& body) : m_layout(layout), m_body(body) { newPage(); }

    void newPage() {
        m_layout.pages.emplace_back();
        m_y = m_body.top();
    }
    bool atTop() const { return m_y <= m_body.top(); }
    // A new page unless height fits below the cursor or the page is still empty.
    void makeRoom(double height) {
        if (!atTop() && m_y + height > m_body.bottom())
            newPage();
    }
    void skip(double space) {
        if (!atTop())
            m_y = std::min(m_y + space, m_body.bottom());
    }
    void place(const Unit& unit) {
        unit.place(m_layout.pages.back(), m_y);
        m_y += unit.height;
    }

    void placeBlock(const Plan& plan, double keepWith) {
        makeRoom(plan.before + keepWith);
        skip(plan.before);
        if (plan.header)
            place(*plan.header);
        for (const Unit& unit : plan.units) {
            if (!atTop() && m_y + unit.height > m_body.bottom()) {
                newPage();
                if (plan.header)
                    place(*plan.header);
            }
            place(unit);
        }
        skip(plan.after);
    }

private:
    ReportLayout& m_layout;
    QRectF m_body;
    double m_y = 0;
};

} // namespace

ReportLayout LayOutReport(const Report& report, const QPaintDevice& device) {
    const Measure m(device);
    ReportLayout layout;
    layout.size = QSizeF(device.width(), device.height());
    layout.penWidth = std::max(1.0, m.pt(0.5));
    const double width = layout.size.width();

    // The header: the model name and the page number, then band, file and date, then a rule.
    const QFont titleFont = m.font(kTitlePt, true);
    const QFont pageFont = m.font(kBodyPt);
    const QFont detailsFont = m.font(kSmallPt);
    const double pageWidth = m.width(pageFont, report.pageText(999, 999)) + m.pt(2);
    const double titleWidth = std::max(1.0, width - pageWidth - m.pt(12));
    const double firstLine = std::max(m.height(titleFont, report.modelName, titleWidth, kWrapLeft),
                                      m.lineHeight(pageFont));
    const QString details = report.detailsLine();
    const double detailsTop = firstLine + m.pt(3);
    const double detailsHeight = m.height(detailsFont, details, width, kWrapLeft);
    const double rule = detailsTop + detailsHeight + m.pt(3);
    const double bodyTop = rule + m.pt(8);
    const QRectF body(0, bodyTop, width, std::max(layout.size.height() - bodyTop, 1.0));

    std::vector<Plan> plans;
    for (const ReportBlock& block : report.blocks)
        plans.push_back(planOf(block, width, m));

    Flow flow(layout, body);
    for (size_t i = 0; i < plans.size(); ++i) {
        // A lead-in keeps the lead-ins after it and the first unit of the block they lead to.
        double keepWith = plans[i].keptHeight(body.height());
        if (plans[i].leadIn) {
            keepWith = plans[i].totalHeight() + plans[i].after;
            size_t j = i + 1;
            for (; j < plans.size() && plans[j].leadIn; ++j)
                keepWith += plans[j].before + plans[j].totalHeight() + plans[j].after;
            if (j < plans.size())
                keepWith += plans[j].before + plans[j].keptHeight(body.height());
        }
        flow.placeBlock(plans[i], std::min(keepWith, body.height()));
    }

    const int count = int(layout.pages.size());
    for (int n = 0; n < count; ++n) {
        ReportPage& page = layout.pages[size_t(n)];
        page.texts.push_back({QRectF(0, 0, titleWidth, firstLine), report.modelName, titleFont,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap});
        page.texts.push_back({QRectF(width - pageWidth, 0, pageWidth, firstLine),
                              report.pageText(n + 1, count), pageFont,
                              Qt::AlignRight | Qt::AlignVCenter});
        page.texts.push_back(
            {QRectF(0, detailsTop, width, detailsHeight), details, detailsFont, kWrapLeft});
        page.lines.emplace_back(0, rule, width, rule);
    }
    return layout;
}

} // namespace qm

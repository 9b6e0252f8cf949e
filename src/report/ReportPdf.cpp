/*
 * Paints a report, laid out by LayOutReport for the same device, onto any paged device, and also
 * renders it into a PDF held in memory through a QPdfWriter writing to a QBuffer. PaintReport
 * begins the painter before it lays out, then paints the chosen layout pages in order. Skipped
 * pages take no device page, so newPage is called only between painted pages.
 * DefaultReportPageLayout gives the page setup a report starts with.
 */
#include "report/ReportPdf.h"

#include "report/ReportLayout.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace qm {
namespace {

constexpr double kMarginMm = 15;

// Boxes come first (fill, then frame), then rules, then texts, so texts always lie over fills and
// frames; the brush is cleared before drawRect so a frame never fills its box.
void paintPage(QPainter& painter, const ReportPage& page, double penWidth) {
    QPen pen(Qt::black);
    pen.setWidthF(penWidth);
    for (const PlacedBox& box : page.boxes) {
        if (box.fill.isValid())
            painter.fillRect(box.rect, box.fill);
        if (box.frame) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.rect);
        }
    }
    painter.setPen(pen);
    for (const QLineF& line : page.lines)
        painter.drawLine(line);
    for (const PlacedText& text : page.texts) {
        painter.setFont(text.font);
        painter.drawText(text.rect, text.flags, text.text);
    }
}

} // namespace

bool PaintReport(const Report& report, QPagedPaintDevice& device, const QPageRanges& pages) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const ReportLayout layout = LayOutReport(report, device);
    bool first = true;
    for (size_t n = 0; n < layout.pages.size(); ++n) {
        // Layout pages are numbered from 1 for the ranges; with three pages and ranges {2}, only n
        // = 1 is painted, and it becomes the device's first page.
        if (!pages.isEmpty() && !pages.contains(int(n) + 1))
            continue;
        // The device starts on a page of its own, so a new page is asked for only before the
        // second and later painted pages; a refused page ends painting with false.
        if (!first && !device.newPage())
            return false;
        first = false;
        paintPage(painter, layout.pages[n], layout.penWidth);
    }
    return painter.end();
}

QByteArray RenderReportPdf(const Report& report, const QPageLayout& pageLayout,
                           const QPageRanges& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QPdfWriter writer(&buffer);
    writer.setPageLayout(pageLayout);
    // The creator and title end up in the PDF's document information, the title as "model - file
    // name".
    writer.setCreator(QStringLiteral("QM_8300"));
    writer.setTitle(QStringLiteral("%1 - %2").arg(report.modelName, report.fileName));
    if (!PaintReport(report, writer, pages))
        return {};
    buffer.close();
    return bytes;
}

QPageLayout DefaultReportPageLayout(QPageSize::PageSizeId size) {
    return QPageLayout(QPageSize(size), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

} // namespace qm

#pragma once
// The report laid out on the pages of a paint device (a printer, a PDF writer): every text
// with its font and the rectangle it is drawn in, the table frames and fills, and on every
// page a header with the model name, the band, the file name, the date of printing and
// "Page n / m".
//
// Nothing is clipped: a text's rectangle is measured with the device's own font metrics and
// is as large as the text needs. Table columns are as wide as their longest word at least
// (wider up to their longest text where the page has room); a table that would still not fit
// the page's width gets a smaller font. A table that runs onto the next page repeats its
// header row there, and a heading always stays with what follows it.
#include "report/ReportModel.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <vector>

class QPaintDevice;

namespace qm {

struct PlacedText {
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0; // Qt::AlignmentFlag | Qt::TextFlag
};

struct PlacedBox {
    QRectF rect;
    QColor fill; // invalid: not filled
    bool frame = false;
};

struct ReportPage {
    std::vector<PlacedBox> boxes; // drawn first
    std::vector<QLineF> lines;
    std::vector<PlacedText> texts;
};

struct ReportLayout {
    QSizeF size;         // the paintable area of a page, in device units
    double penWidth = 1; // lines and frames, in device units
    std::vector<ReportPage> pages;
};

// Lays the report out on pages of device (its paintable area and resolution).
ReportLayout LayOutReport(const Report& report, const QPaintDevice& device);

} // namespace qm

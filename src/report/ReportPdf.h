#pragma once
// Painting the laid-out report on a paged device (a printer, a PDF writer), and the report as
// a PDF document in memory, for a safe save.
#include "report/ReportModel.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>

class QPagedPaintDevice;

namespace qm {

// Paints the report on device, one page of the layout per page of the device; only the pages
// of pages (numbered from 1) unless it is empty. False when painting could not begin (a
// printer that cannot be opened) or end.
bool PaintReport(const Report& report, QPagedPaintDevice& device, const QPageRanges& pages = {});

// The report as a PDF document on pages of pageLayout (size, orientation, margins), only the
// pages of pages unless it is empty; empty when it could not be made.
QByteArray RenderReportPdf(const Report& report, const QPageLayout& pageLayout,
                           const QPageRanges& pages = {});

// Portrait pages of size with margins of 15 mm: the pages a report starts with.
QPageLayout DefaultReportPageLayout(QPageSize::PageSizeId size = QPageSize::A4);

} // namespace qm

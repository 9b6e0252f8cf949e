#pragma once
// Window sizes are given in twips (1/1440 inch): 15 twips per pixel at 96 dpi, scaled with
// the screen's logical dpi.
#include <QRect>

class QWidget;

namespace qm {

// Logical dpi of the screen of widget (of the primary screen when widget is null).
int logicalDpi(const QWidget* widget = nullptr);
int twipsToPixels(int twips, const QWidget* widget = nullptr);
int pixelsToTwips(int pixels, const QWidget* widget = nullptr);

// A window wanted at wanted, made no larger than area and moved just far enough to lie on it.
QRect fitToArea(const QRect& wanted, const QRect& area);

} // namespace qm

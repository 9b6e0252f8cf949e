#pragma once
// Window sizes are given in twips (1/1440 inch): 15 twips per pixel at 96 dpi, scaled with
// the screen's logical dpi.
#include <QtGlobal>

class QWidget;

namespace qm {

// Logical dpi of the screen of widget (of the primary screen when widget is null).
int logicalDpi(const QWidget* widget = nullptr);
int twipsToPixels(int twips, const QWidget* widget = nullptr);
int pixelsToTwips(int pixels, const QWidget* widget = nullptr);

} // namespace qm

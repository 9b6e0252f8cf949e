/*
 * Converts between twips and pixels at the logical dpi of a widget or of the primary screen, and
 * fits a window rectangle into an area.
 */
#include "common/widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qm {

int logicalDpi(const QWidget* widget) {
    if (widget)
        return widget->logicalDpiX();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the dpi falls back to 96.
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

int twipsToPixels(int twips, const QWidget* widget) {
    // The result is rounded to the nearest pixel: 100 twips at 96 dpi is 6.67, so 7 pixels.
    return static_cast<int>(std::lround(twips * logicalDpi(widget) / 1440.0));
}

int pixelsToTwips(int pixels, const QWidget* widget) {
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpi(widget)));
}

QRect fitToArea(const QRect& wanted, const QRect& area) {
    // The size is cut first so that each clamp keeps its low bound at or below its high bound. For
    // example, a 1200-wide window on a 1000-wide area at x 0 becomes 1000 wide at x 0.
    const QSize size = wanted.size().boundedTo(area.size());
    const int x = std::clamp(wanted.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(wanted.y(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

} // namespace qm

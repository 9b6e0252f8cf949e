/*
 * Paints each toolbar icon into a transparent, anti-aliased square pixmap and wraps it in a QIcon.
 * toolbarIcon picks one draw function by enum value. Every draw function works in the same
 * 32-by-32 coordinate space and shares a small fixed palette. Read and Write reuse one radio body
 * and differ only in the arrow's direction and colour, and New draws its mark over the shared page
 * outline.
 */
#include "app/widgets/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qm {
namespace {

// The side length of every icon pixmap; all coordinates below assume it.
constexpr int kSize = 32;

// Outline colour for most of the shapes below.
const QColor kInk(0x33, 0x3d, 0x4a);
const QColor kPaper(0xfb, 0xfb, 0xf8);
const QColor kBlue(0x2f, 0x6f, 0xc0);
const QColor kGreen(0x2e, 0x9a, 0x4f);
const QColor kOrange(0xe0, 0x8a, 0x1e);
const QColor kFolder(0xf0, 0xc0, 0x50);

// A page with its top-right corner folded: the outline cuts the corner from (20,3) to (26,9), and
// the polyline draws the crease.
void drawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({{20, 3}, {20, 9}, {26, 9}}));
}

// A plus sign made of two 8-pixel strokes crossing at (15,20), in the lower half of the page.
void drawNew(QPainter& p) {
    drawPage(p);
    p.setPen(QPen(kOrange, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 20), QPointF(19, 20));
    p.drawLine(QPointF(15, 16), QPointF(15, 24));
}

// The folder's back and tab go first in a darker shade; the front flap is then painted over it,
// slanting to the right.
void drawOpen(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kFolder.darker(115));
    p.drawPolygon(QPolygonF({{3, 8}, {11, 8}, {14, 11}, {27, 11}, {27, 27}, {3, 27}}));
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({{3, 27}, {8, 15}, {30, 15}, {26, 27}}));
}

// The body comes first, then the shutter at the top and the label at the bottom; the small ink
// rectangle sits inside the shutter.
void drawSave(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(0xdd, 0xe6, 0xf2));
    p.drawRect(QRectF(8, 17, 16, 11));
    p.setBrush(kInk);
    p.drawRect(QRectF(18, 6, 3, 5));
}

// Paper going in at the top, the printer body, paper coming out at the bottom with two lines of
// text, and a lamp. Each later shape covers the earlier ones where they overlap.
void drawPrint(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(0x8a, 0x94, 0xa3));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(20, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

// A mobile radio front: body, display and knob; the arrow shows the direction of data.
void drawRadio(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(0x4a, 0x52, 0x5e));
    p.drawRoundedRect(QRectF(2, 14, 28, 14), 3, 3);
    p.setBrush(QColor(0x9b, 0xe0, 0xa8));
    p.drawRect(QRectF(6, 18, 12, 6));
    p.setBrush(QColor(0xc8, 0xcc, 0xd2));
    p.drawEllipse(QPointF(24, 21), 3, 3);
}

// Both arrows are seven-point polygons within y 0 to 13, above the radio body that starts at y 14,
// so the two never overlap.
void drawArrow(QPainter& p, bool down, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    if (down)
        p.drawPolygon(QPolygonF({{12, 1}, {20, 1}, {20, 6}, {25, 6}, {16, 13}, {7, 6}, {12, 6}}));
    else
        p.drawPolygon(QPolygonF({{16, 0}, {25, 7}, {20, 7}, {20, 13}, {12, 13}, {12, 7}, {7, 7}}));
}

void drawRead(QPainter& p) {
    drawRadio(p);
    drawArrow(p, false, kGreen);
}

void drawWrite(QPainter& p) {
    drawRadio(p);
    drawArrow(p, true, kOrange);
}

// A serial plug with its pins and cable.
void drawComm(QPainter& p) {
    // The cable is drawn first so that the grey strain relief at (12,18) covers its starting point
    // (16,22).
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(16, 22);
    cable.cubicTo(16, 30, 28, 26, 29, 31);
    p.drawPath(cable);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{3, 5}, {29, 5}, {25, 18}, {7, 18}}));
    p.setBrush(kPaper);
    p.setPen(Qt::NoPen);
    // Two rows of pins, five then four, the second offset by 2 pixels: centres at x 8 to 24, then
    // x 10 to 22.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(8 + i * 4, 9.5), 1.3, 1.3);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(10 + i * 4, 14), 1.3, 1.3);
    p.setBrush(QColor(0x8a, 0x94, 0xa3));
    p.drawRect(QRectF(12, 18, 8, 4));
}

void drawAbout(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    // Starts from the painter's current font, so the family stays the default and only the weight
    // and pixel size change.
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(19);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void drawCloseTree(QPainter& p) {
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 9), QPointF(23, 23));
    p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

} // namespace

// Paints a fresh pixmap on every call; nothing is cached.
QIcon toolbarIcon(ToolbarIcon which) {
    QPixmap pixmap(kSize, kSize);
    // A transparent fill lets only the drawn shapes show against the toolbar.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A value without a case here leaves the icon fully transparent.
    switch (which) {
    case ToolbarIcon::New:
        drawNew(p);
        break;
    case ToolbarIcon::Open:
        drawOpen(p);
        break;
    case ToolbarIcon::Save:
        drawSave(p);
        break;
    case ToolbarIcon::Print:
        drawPrint(p);
        break;
    case ToolbarIcon::Read:
        drawRead(p);
        break;
    case ToolbarIcon::Comm:
        drawComm(p);
        break;
    case ToolbarIcon::Write:
        drawWrite(p);
        break;
    case ToolbarIcon::About:
        drawAbout(p);
        break;
    case ToolbarIcon::CloseTree:
        drawCloseTree(p);
        break;
    }
    // Ending the painter finishes all drawing before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

} // namespace qm

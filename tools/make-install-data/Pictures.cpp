/*
 * Paints the installer's pictures with QPainter: a splash image and a repeating background tile.
 * Each is drawn with English text, or with Chinese text for language id 2. Both look for a
 * Chinese-capable font through ChineseFontFamily, and fontOf falls back to DejaVu Sans when none
 * is found or no family is asked for. The splash stacks a gradient, faint circles, title texts, a
 * drawn radio and a version label at fixed pixel positions.
 */
#include "Pictures.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qm::installdata {

namespace {

const QColor kDeepBlue(16, 38, 74);
const QColor kMidBlue(34, 84, 140);
const QColor kAmber(255, 176, 46);
const QColor kPanel(28, 30, 34);

// An empty family means DejaVu Sans. The weight is cast straight to QFont::Weight, so callers pass
// QFont weight values.
QFont fontOf(const QString& family, int pixelSize, int weight) {
    QFont f(family.isEmpty() ? QStringLiteral("DejaVu Sans") : family);
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

// A front view of the radio: body, display with a frequency, knobs and keys.
void drawRadio(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor(70, 74, 82));
    body.setColorAt(1, kPanel);
    p.setBrush(body);
    p.drawRoundedRect(r, 10, 10);

    // The display, knobs and keys are placed as fractions of r, so the radio scales with the
    // rectangle it is given. For the 300 x 78 splash rectangle, the display starts 90 px in and is
    // 135 x 32.76.
    const QRectF display(r.left() + r.width() * 0.30, r.top() + r.height() * 0.18, r.width() * 0.45,
                         r.height() * 0.42);
    p.setBrush(kAmber);
    p.drawRoundedRect(display, 4, 4);
    p.setPen(QColor(40, 28, 8));
    // The text height is 45% of the display height; for the splash that is int(14.74) = 14 px.
    p.setFont(fontOf({}, int(display.height() * 0.45), QFont::Bold));
    p.drawText(display, Qt::AlignCenter, QStringLiteral("28.400.00"));

    p.setPen(Qt::NoPen);
    // Each knob is a circle 42% of the height across, one 6% and one 82% of the way along. The
    // gradient centre sits above and left of the circle's centre, so the knob looks lit from the
    // upper left.
    const qreal knob = r.height() * 0.42;
    for (qreal x : {r.left() + r.width() * 0.06, r.left() + r.width() * 0.82}) {
        QRadialGradient g(QPointF(x + knob * 0.4, r.top() + r.height() * 0.3), knob);
        g.setColorAt(0, QColor(150, 150, 156));
        g.setColorAt(1, QColor(20, 20, 22));
        p.setBrush(g);
        p.drawEllipse(QRectF(x, r.top() + r.height() * 0.18, knob, knob));
    }
    p.setBrush(QColor(110, 114, 122));
    const qreal key = r.width() * 0.07;
    // Five keys, each 7% of the width with 4 px between them, starting under the display's left
    // edge.
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(display.left() + i * (key + 4), r.bottom() - r.height() * 0.28,
                                 key, r.height() * 0.14),
                          2, 2);
}

} // namespace

QString ChineseFontFamily() {
    // Returns the first installed family of the three, in the order listed. When none is installed
    // it returns an empty string, which fontOf turns into DejaVu Sans.
    const QStringList families = QFontDatabase::families();
    for (const QString& wanted :
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
          QStringLiteral("WenQuanYi Micro Hei")})
        if (families.contains(wanted))
            return wanted;
    return {};
}

QImage DrawSplash(int languageId) {
    // Only id 2 gets the Chinese texts and font; any other id gets the English ones.
    const bool chinese = languageId == 2;
    const QString cjk = ChineseFontFamily();
    const QString textFamily = chinese ? cjk : QString();

    QImage image(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, kSplashHeight);
    sky.setColorAt(0, kMidBlue);
    sky.setColorAt(1, kDeepBlue);
    p.fillRect(image.rect(), sky);

    // Radio waves from the right edge, faint.
    p.setPen(QPen(QColor(255, 255, 255, 28), 3));
    p.setBrush(Qt::NoBrush);
    // Six circles whose radii grow by 40 px, centred 30 px in from the right edge and 70 px down.
    // The parts outside the image are not drawn.
    for (int i = 1; i <= 6; ++i)
        p.drawEllipse(QPointF(kSplashWidth - 30, 70), 40.0 * i, 40.0 * i);

    p.setPen(Qt::white);
    p.setFont(fontOf({}, 18, QFont::Bold));
    p.drawText(QRect(28, 24, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KAVEL"));
    p.setFont(fontOf({}, 46, QFont::Black));
    p.drawText(QRect(26, 50, 430, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QM-8300"));

    p.setPen(kAmber);
    p.setFont(fontOf(textFamily, chinese ? 26 : 24, QFont::DemiBold));
    p.drawText(QRect(28, 112, 430, 36), Qt::AlignLeft | Qt::AlignVCenter,
               chinese ? QStringLiteral("写频软件") : QStringLiteral("Programming Software"));
    p.setPen(QColor(210, 222, 240));
    p.setFont(fontOf(textFamily, 14, QFont::Normal));
    p.drawText(QRect(28, 148, 430, 24), Qt::AlignLeft | Qt::AlignVCenter,
               chinese ? QStringLiteral("10米波段车载电台")
                       : QStringLiteral("10-metre mobile transceiver"));

    // The radio sits under the texts at (28, 188), 300 x 78.
    drawRadio(p, QRectF(28, 188, 300, 78));

    p.setPen(QColor(210, 222, 240));
    p.setFont(fontOf(textFamily, 13, QFont::Normal));
    p.drawText(QRect(340, 246, 120, 20), Qt::AlignRight | Qt::AlignVCenter,
               (chinese ? QStringLiteral("版本 ") : QStringLiteral("Version ")) +
                   QStringLiteral("V6.00"));
    return image;
}

QImage DrawBackgroundTile(int languageId) {
    const bool chinese = languageId == 2;
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    image.fill(QColor(226, 232, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A quiet diagonal grid that repeats seamlessly over the tile's edges.
    p.setPen(QPen(QColor(214, 221, 231), 1));
    // Lines every 16 px from -kTileSize to 2 * kTileSize, each crossing a full tile at 45 degrees
    // in both directions. A line leaving one edge comes back in at the opposite edge at a matching
    // offset whenever kTileSize is a multiple of 16, so the tiles join without a seam.
    for (int d = -kTileSize; d < 2 * kTileSize; d += 16) {
        p.drawLine(d, 0, d + kTileSize, kTileSize);
        p.drawLine(d, kTileSize, d + kTileSize, 0);
    }
    p.setPen(QColor(206, 214, 226));
    p.setFont(fontOf(chinese ? ChineseFontFamily() : QString(), 13, QFont::Bold));
    // The word is centred on the tile, drawn in a colour only a little darker than the background.
    p.drawText(QRect(0, 0, kTileSize, kTileSize), Qt::AlignCenter,
               chinese ? QStringLiteral("写频软件") : QStringLiteral("QM-8300"));
    return image;
}

} // namespace qm::installdata

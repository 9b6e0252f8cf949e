/*
 * Shows a borderless splash picture and hands over to the main window after two seconds or a click
 * on the picture. Form_Load sizes the window to the picture, centres it on the primary screen and
 * starts the timer. Both the timer and the click reach finish, which emits closedToMainWindow once
 * and closes the window, which then deletes itself.
 */
#include "app/widgets/frmSplash.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace qm {

frmSplash::frmSplash(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picturePath(picturePath),
      picLogo(new QLabel(this)), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->installEventFilter(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picLogo);
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmSplash::Form_Load() {
    QImage picture(m_picturePath);
    m_hasPicture = !picture.isNull();
    if (m_hasPicture) {
        picLogo->setPixmap(QPixmap::fromImage(picture));
        setFixedSize(picture.size());
    } else {
        // A missing picture is an installation fault; the window still shows and closes.
        setFixedSize(480, 300);
        setStyleSheet(QStringLiteral("background: palette(window); border: 1px solid gray;"));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // Centres the window in the screen's usable area: with an area 1920 by 1040 at the origin
        // (centre 959, 519) and a 480 by 300 window (centre 239, 149), the window moves to 720,
        // 370.
        move(area.center() - rect().center());
    }
    Timer1->start();
}

void frmSplash::Timer1_Timer() {
    finish();
}

void frmSplash::picLogo_Click() {
    finish();
}

void frmSplash::finish() {
    Timer1->stop();
    // Whichever of the timer and the click comes second returns here, so the signal goes out only
    // once.
    if (m_finished)
        return;
    m_finished = true;
    // The main window comes up before the splash goes, so the program never stands without
    // a window (which would end it).
    emit closedToMainWindow();
    close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picLogo && event->type() == QEvent::MouseButtonRelease) {
        picLogo_Click();
        // The release is consumed here and goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qm

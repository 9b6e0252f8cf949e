#pragma once
// The splash window: the picture of the interface language, closed after 2 seconds or at a
// click on the picture, whichever comes first; it then asks for the main window.
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace qm {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // picturePath: StartE.jpg or StartC.jpg of the program folder; a picture that cannot be
    // loaded leaves the window without picture.
    explicit frmSplash(const QString& picturePath, QWidget* parent = nullptr);

    // Form_Load: loads the picture and enables Timer1.
    void Form_Load();
    bool hasPicture() const { return m_hasPicture; }

signals:
    // Emitted once, when the splash has closed: time to show the main window.
    void closedToMainWindow();

private:
    void Timer1_Timer();
    void picLogo_Click();
    void finish();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_picturePath;
    QLabel* picLogo;
    QTimer* Timer1;
    bool m_hasPicture = false;
    bool m_finished = false;
};

} // namespace qm

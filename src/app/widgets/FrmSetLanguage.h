#pragma once
// The language window: English or, on a Chinese system, Chinese. OK stores the choice in the
// settings file; the main window applies a change as the window closes.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qm {

struct AppContext;

class FrmSetLanguage : public QDialog {
    Q_OBJECT
public:
    FrmSetLanguage(AppContext& ctx, QWidget* parent = nullptr);

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& ctx;
    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qm

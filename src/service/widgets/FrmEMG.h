#pragma once
// The information viewer: the radio information record of the radio just read, with the
// document's model name, band and the program's version. It only shows; edits in its boxes
// are discarded when it closes.
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {

struct AppContext;

class FrmEMG : public QDialog {
    Q_OBJECT
public:
    explicit FrmEMG(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the controls from the information record and the document.
    void ShowByData();

private:
    void buildControls();
    void Form_Load();

    AppContext& ctx;
    // Text1 indexes 0..11; index 4 is the three-line service description.
    std::array<QLineEdit*, 12> Text1{};
    QPlainTextEdit* Text1_4 = nullptr;
    std::array<QLabel*, 14> Label1{};
    QLabel* Label2 = nullptr;
    std::array<QComboBox*, 2> Combo1{};
    QGroupBox* Frame1 = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;
};

} // namespace qm

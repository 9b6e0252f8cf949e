#pragma once
// The about boxes: FrmAbout2 for the English interface, frmAbout for the Chinese one. Both
// show the program title and its version; the Chinese box also offers the system
// information program, which this platform does not have.
#include <QDialog>

namespace qm {

struct AppContext;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(AppContext& ctx, QWidget* parent = nullptr);

private:
    void cmdSysInfo_Click();
    AppContext& ctx;
};

// Shows the about box of the current language, modal.
void showAboutBox(AppContext& ctx, QWidget* parent);

} // namespace qm

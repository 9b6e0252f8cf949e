#pragma once
// The print list window: the choice of what to print. Nothing is printed: its controls have
// no action and the window is closed through its title bar.
#include <QDialog>

namespace qm {

struct AppContext;

class FrmPrintList : public QDialog {
    Q_OBJECT
public:
    FrmPrintList(AppContext& ctx, QWidget* parent = nullptr);
};

} // namespace qm

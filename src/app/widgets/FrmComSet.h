#pragma once
// The port window: the present serial ports as "COM" + number, refreshed every second while
// the window is open; OK makes the selected port the link's port and stores it. Under the
// list, lblPortDetails tells which device the chosen number is and what the system knows of it
// (FrmComSetDetails.cpp), and which numbered ports are gone.
#include "common/PortDetails.h"
#include "common/PortDirectory.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace qm {

struct AppContext;

class FrmComSet : public QDialog {
    Q_OBJECT
public:
    FrmComSet(AppContext& ctx, QWidget* parent = nullptr,
              PortScan scan = PortScan::SystemAndSettings);

    int portId() const { return PortID; }

private:
    void Form_Load();
    // Lists the ports into Combo1 and selects "COM" + wanted, else the first; sets PortID.
    void listAndSelect(int wanted);
    void ReShowComPortTimer_Timer();
    void Combo1_Click();
    void CommandOK_Click();
    void CommandCancel_Click();
    static int numberOf(const QString& item);
    void done(int result) override;
    // Fills lblPortDetails with the chosen port and the gone ones.
    void showPortDetails();

    AppContext& ctx;
    PortScan m_scan;
    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    QTimer* ReShowComPortTimer;
    QLabel* lblPortDetails;
    QList<PortDetails> m_ports; // of the last listing: present ports, then gone ones
    int PortID = 0;
};

} // namespace qm

#pragma once
// FrmMain, the one window of the factory information tool: the record's fields, the machine
// settings, the dealer information, the port choice, and the read, write and group write
// commands. The exchange itself is ToolLink; this window shows its data and takes the edits.
#include "common/PortDirectory.h"
#include "common/Prompt.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "infotool/ToolLink.h"
#include "infotool/ToolSettings.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qm::infotool {

class FrmMain final : public QWidget {
    Q_OBJECT
public:
    // scan: where the port list comes from (SettingsOnly for fixed set-ups and tests).
    FrmMain(ToolSettings settings, Prompt& prompt, PortScan scan = PortScan::SystemAndSettings,
            QWidget* parent = nullptr);
    ~FrmMain() override;

    // The start: initial record, port list and port, settings problems, the fields.
    void Form_Load();

    // The record and the identification values into the fields, and back.
    void ShowByData();
    void GetDataByShow();

    int toolPort() const { return m_toolPort; }
    ToolLink& link() { return m_link; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Combo2_Click(int index);
    // Stores m_toolPort in the settings file; a port that cannot be stored is still this
    // run's port, and the user is told once, with the file and the cause.
    void storePort();
    void ReShowComPortTimer_Timer();
    // Shows the group write's state: buttons, "Radio No.:" and the status text.
    void ShowGroupState();
    // For a command: true when a port is chosen; otherwise the ports are listed again and
    // "No Com Port!" is shown.
    bool havePort();
    QList<SerialPortEntry> ports() const;
    // Fills Combo2 (only when the list changed) and selects the entry of number.
    void fillPortList(const QList<SerialPortEntry>& entries);
    void selectPort(int number);

    ToolSettings m_settings;
    Prompt& m_prompt;
    PortScan m_scan;
    QtSerialTransport m_transport;
    QtWaitTimer m_waitTimer; // "WaitTimer", a child of the window
    ToolLink m_link;
    int m_toolPort = 0;
    // The port the settings named at the start or the operator picked since: the port timer
    // selects it again when it comes back after being away.
    int m_chosenPort = 0;
    // The user has been told this run that the port could not be stored (said once a run).
    bool m_portNotStoredTold = false;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, 4> Check{}; // Check1..Check4
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<QLabel*, 13> Label1{};
    std::array<QLineEdit*, 12> Text1{}; // index 4 (description) is Text1Description
    QPlainTextEdit* Text1Description = nullptr;
    std::array<QLineEdit*, 2> Text2{};
    std::array<QComboBox*, 2> Combo1{};
    QComboBox* Combo2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QTimer* ReShowComPortTimer = nullptr;
};

} // namespace qm::infotool

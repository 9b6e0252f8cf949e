#pragma once
// The radio transfers as the main window runs them: the read and write commands with their
// confirmations, the deferred start of a write (TimerWrite), the modal progress window, the
// information read with its viewer, and the completion in the main window. The exchange
// itself is the link engine's.
#include <QObject>
#include <QPointer>
#include <memory>

class QTimer;

namespace qm {

struct AppContext;
class FrmProgress;
class LinkEngine;
class PortSource;
class SerialTransport;
class WaitTimer;
class frmMain;

class RadioTransfers : public QObject {
    Q_OBJECT
public:
    RadioTransfers(AppContext& ctx, frmMain& mainWindow);
    ~RadioTransfers() override;

    void mnuReadFromRadio_Click();
    // Validates the open editor windows, then starts TimerWrite and returns.
    void mnuWriteToRadio_Click();
    void ReadRMGDataFromRadio();

    LinkEngine& engine() { return *m_engine; }

private:
    void TimerWrite_Timer();
    // Shows the modal progress window of kind; its loading sends "PROGRAM".
    void runWithProgress(int kind);
    void connectEngineEvents();

    AppContext& ctx;
    frmMain& main;
    std::unique_ptr<SerialTransport> m_transport;
    std::unique_ptr<WaitTimer> m_waitTimer;
    std::unique_ptr<PortSource> m_ports;
    std::unique_ptr<LinkEngine> m_engine;
    QTimer* TimerWrite;
    QPointer<FrmProgress> m_progress;
};

} // namespace qm

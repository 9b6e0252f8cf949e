#pragma once
// The radio transfers as the main window runs them: the read and write commands with their
// confirmations, the deferred start of a write (TimerWrite), the backup read before and the
// verify read after a write when the Setup menu turns them on, the modal progress window
// with its Cancel, the information read with its viewer, and the completion in the main
// window. The exchange itself is the link engine's.
#include "app/WriteSafety.h"
#include "app/widgets/FrmProgress.h"
#include "link/LinkOutcome.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QTimer;

namespace qm {

struct AppContext;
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
    // How the end of an operation is taken: into the document and the messages of a read or
    // write, or left to the sequence that runs it (the reads around a write).
    enum class Completion { Standard, BySequence };

    void TimerWrite_Timer();
    // The write with the steps safety turns on: backup read, write, verify read.
    void writeWithSafety(const WriteSafety& safety);
    // Shows the modal progress window of kind; its loading sends "PROGRAM". Returns once the
    // operation has ended, with its outcome.
    LinkOutcome runWithProgress(ProgressKind kind, Completion completion,
                                const QString& backupBeforeWrite = {});
    // CommandCancel of the progress window of kind.
    void cancelRequested(ProgressKind kind);
    void completeOperation(const LinkOutcome& outcome, const QString& backupBeforeWrite);
    void connectEngineEvents();

    AppContext& ctx;
    frmMain& main;
    std::unique_ptr<SerialTransport> m_transport;
    std::unique_ptr<WaitTimer> m_waitTimer;
    std::unique_ptr<PortSource> m_ports;
    std::unique_ptr<LinkEngine> m_engine;
    QTimer* TimerWrite;
    QPointer<FrmProgress> m_progress;
    // What events.finished does with the outcome of the operation under way.
    std::function<void(const LinkOutcome&)> m_completion;
};

} // namespace qm

#pragma once
// The radio transfers as the main window runs them: the read and write commands with their
// confirmations, the deferred start of a write (TimerWrite), the write sequence with the
// backup read before and the verify read after the write when the Setup menu turns them on,
// the modal progress window with its Cancel (one window for the whole write job, whose
// caption names each step), the information read with its viewer, and the completion in the
// main window. A read, or the backup read of a write, that the user cancels ends with the
// message that nothing was changed. The exchange itself is the link engine's,
// the order of the steps around a write WriteSequence's.
#include "app/WriteSafety.h"
#include "app/widgets/FrmProgress.h"
#include "common/PortDirectory.h"
#include "link/LinkOutcome.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QTimer;
class QWidget;

namespace qm {

struct AppContext;
class LinkEngine;
class PortSource;
class SerialTransport;
class WaitTimer;
class WriteSequence;
enum class WriteStep;

// What the transfers ask of the main window.
class TransferHost {
public:
    virtual ~TransferHost() = default;
    // The window the progress window and the information viewer open over.
    virtual QWidget* hostWindow() = 0;
    // Where the settings search looks for ports.
    virtual PortScan hostPortScan() const = 0;
    // The editor windows commit the values still being edited.
    virtual void validateChildWindows() = 0;
    // The save question before a read replaces the document: false when the user cancelled.
    virtual bool offerToSaveChanges() = 0;
    // The port in use may have changed.
    virtual void showPortPanel() = 0;
    // A completed read replaces the document: the windows on the old one go first, and
    // afterwards the window shows the new one (a fresh undo history with it).
    virtual void documentReplacing() = 0;
    virtual void documentReplaced() = 0;
    // Another program version was started to handle the radio: the program ends now.
    virtual void endForOtherVersion() = 0;
};

class RadioTransfers : public QObject {
    Q_OBJECT
public:
    RadioTransfers(AppContext& ctx, TransferHost& host, QObject* parent = nullptr);
    ~RadioTransfers() override;

    void mnuReadFromRadio_Click();
    // Validates the open editor windows, then starts TimerWrite and returns.
    void mnuWriteToRadio_Click();
    void ReadRMGDataFromRadio();

    LinkEngine& engine() { return *m_engine; }
    // The ports the settings search looks through, for another link on the stored port.
    PortSource& ports() { return *m_ports; }

private:
    // Runs the write sequence with the steps the Setup menu turns on.
    void TimerWrite_Timer();
    // Shows the modal progress window of kind (with caption, when one is given); its loading
    // sends "PROGRAM". Returns once the link operation, or the write job, has ended.
    void runWithProgress(ProgressKind kind, const QString& caption = {});
    // A link step of the write job has begun: the first opens the progress window, the next
    // ones show in it.
    void writeStepBegun(WriteStep step);
    // The caption of a step of the write job; the described write caption when the job is
    // the plain write.
    QString jobCaption(WriteStep step) const;
    // The job's link step has ended: the window closes before the end is told (the last step
    // or a failure), else it stays for the next step.
    void writeLinkFinished(const LinkOutcome& outcome);
    // CommandCancel of the progress window of kind.
    void cancelRequested(ProgressKind kind);
    // The end of a read or an information read: into the document, the viewer, the messages.
    void completeOperation(const LinkOutcome& outcome);
    void connectEngineEvents();

    AppContext& ctx;
    TransferHost& host;
    std::unique_ptr<SerialTransport> m_transport;
    std::unique_ptr<WaitTimer> m_waitTimer;
    std::unique_ptr<PortSource> m_ports;
    std::unique_ptr<LinkEngine> m_engine;
    QTimer* TimerWrite;
    QPointer<FrmProgress> m_progress;
    ProgressKind m_progressKind = ProgressKind::Read; // the step the window shows now
    WriteSafety m_jobSteps;                           // the safety steps of the write job
    // The write under way; it takes the outcomes of its link steps.
    std::unique_ptr<WriteSequence> m_write;
};

} // namespace qm

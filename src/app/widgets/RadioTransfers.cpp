#include "app/widgets/RadioTransfers.h"

#include "app/LinkCompletion.h"
#include "app/WriteSequence.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "link/LinkEngine.h"
#include "link/PortSource.h"
#include "service/widgets/FrmEMG.h"

#include <QTimer>

namespace qm {
namespace {

// The ports of the settings file, looked up the way the main window currently says.
class MainWindowPorts final : public PortSource {
public:
    MainWindowPorts(const AppContext& ctx, const TransferHost& host) : m_ctx(ctx), m_host(host) {}
    QList<SerialPortEntry> ports() override {
        return ListSerialPorts(m_ctx.paths.settingsFile, m_host.hostPortScan());
    }
    QString deviceOf(int number) override {
        return DeviceOfPort(m_ctx.paths.settingsFile, number, m_host.hostPortScan());
    }

private:
    const AppContext& m_ctx;
    const TransferHost& m_host;
};

// The progress window of a step of the write sequence.
ProgressKind progressKindOf(WriteStep step) {
    switch (step) {
    case WriteStep::BackupRead:
        return ProgressKind::BackupRead;
    case WriteStep::VerifyRead:
        return ProgressKind::VerifyRead;
    default:
        return ProgressKind::Write;
    }
}

} // namespace

RadioTransfers::RadioTransfers(AppContext& context, TransferHost& transferHost, QObject* parent)
    : QObject(parent), ctx(context), host(transferHost),
      m_transport(std::make_unique<QtSerialTransport>()),
      m_waitTimer(std::make_unique<QtWaitTimer>()),
      m_ports(std::make_unique<MainWindowPorts>(context, transferHost)),
      m_engine(std::make_unique<LinkEngine>(ctx, *m_transport, *m_waitTimer, *m_ports)),
      TimerWrite(new QTimer(this)) {
    TimerWrite->setObjectName(QStringLiteral("TimerWrite"));
    TimerWrite->setSingleShot(true);
    TimerWrite->setInterval(20);
    connect(TimerWrite, &QTimer::timeout, this, &RadioTransfers::TimerWrite_Timer);
    connectEngineEvents();
}

RadioTransfers::~RadioTransfers() {
    // A program that ends in the middle of an exchange lets go of the port.
    if (m_engine->busy())
        m_engine->Abort();
}

void RadioTransfers::connectEngineEvents() {
    LinkEvents& events = m_engine->events;
    events.progress = [this](int percent) {
        if (m_progress)
            m_progress->showPercent(percent);
    };
    events.caption = [this](const QString& caption) {
        if (m_progress)
            m_progress->showSearchCaption(caption);
    };
    events.progressEnded = [this](LinkOperation) {
        // The write job's window stays from one step to the next (writeLinkFinished).
        if (m_progress && !(m_write && m_write->running()))
            m_progress->unload();
    };
    events.settingsSaved = [this](int) { host.showPortPanel(); };
    // The port in use changed all the same; the file keeps the one it had.
    events.settingsNotSaved = [this](int, const QString&) { host.showPortPanel(); };
    events.finished = [this](const LinkOutcome& outcome) {
        if (m_write && m_write->running())
            writeLinkFinished(outcome);
        else
            completeOperation(outcome);
        // The firmware question started another program version: it takes over now.
        if (ctx.exitRequested)
            host.endForOtherVersion();
    };
}

void RadioTransfers::completeOperation(const LinkOutcome& outcome) {
    CompletionHooks hooks;
    hooks.documentReplacing = [this] { host.documentReplacing(); };
    hooks.documentReplaced = [this] { host.documentReplaced(); };
    hooks.informationRead = [this] {
        FrmEMG viewer(ctx, host.hostWindow());
        viewer.exec();
    };
    CompleteLinkOperation(ctx, outcome, hooks);
    if (outcome.operation == LinkOperation::ReadImage && outcome.failure == LinkFailure::Stopped)
        ctx.ask(TextId::MsgReadCancelled, PromptIcon::Information, PromptButtons::Ok);
}

void RadioTransfers::mnuReadFromRadio_Click() {
    // The read replaces the document only when it succeeds: until then the document, with
    // the value still being edited, stays the user's.
    host.validateChildWindows();
    // Unsaved changes are offered to be saved before the read's own question.
    if (!host.offerToSaveChanges())
        return;
    if (!m_engine->beginRead())
        return;
    runWithProgress(ProgressKind::Read);
}

void RadioTransfers::mnuWriteToRadio_Click() {
    // A value still being edited in an editor window goes into the document now, inside the
    // command; the port is opened and the write confirmed once the command has returned.
    host.validateChildWindows();
    TimerWrite->start();
}

void RadioTransfers::TimerWrite_Timer() {
    TimerWrite->stop();
    if (m_write && m_write->running())
        return;
    m_jobSteps = LoadWriteSafety(ctx);
    m_write = std::make_unique<WriteSequence>(ctx, *m_engine, m_jobSteps);
    // "Write Data Completed." only once the radio is known to hold the document.
    m_write->tellWriteDoneAfterVerify = true;
    m_write->events.linkStepBegun = [this](WriteStep step) { writeStepBegun(step); };
    m_write->events.finished = [this](const WriteResult& result) {
        if (m_progress)
            m_progress->unload();
        if (result.failedStep == WriteStep::BackupRead &&
            result.link.failure == LinkFailure::Stopped)
            ctx.ask(TextId::MsgBackupReadCancelled, PromptIcon::Information, PromptButtons::Ok);
    };
    m_write->start();
}

QString RadioTransfers::jobCaption(WriteStep step) const {
    const int total = 1 + int(m_jobSteps.backupBefore) + int(m_jobSteps.verifyAfter);
    if (total == 1)
        return ctx.text(TextId::ProgressWriteTitle);
    int number = 1;
    TextId phase = TextId::ProgressJobWrite;
    if (step == WriteStep::BackupRead) {
        phase = TextId::ProgressJobBackup;
    } else if (step == WriteStep::VerifyRead) {
        phase = TextId::ProgressJobVerify;
        number = total;
    } else if (m_jobSteps.backupBefore) {
        number = 2;
    }
    return ctx.text(TextId::ProgressJobCaption).arg(number).arg(total).arg(ctx.text(phase));
}

void RadioTransfers::writeStepBegun(WriteStep step) {
    const ProgressKind kind = progressKindOf(step);
    const QString caption = jobCaption(step);
    // A step begins as the one before it ends, inside the port's receive event, and a port
    // reports nothing more while that event runs: the exchange starts (and the first step's
    // window, whose event loop carries it, opens) once that event has returned.
    if (m_progress) {
        m_progressKind = kind;
        m_progress->showStep(caption);
        QTimer::singleShot(0, this, [this] { m_engine->sendProgram(); });
        return;
    }
    QTimer::singleShot(0, this, [this, kind, caption] { runWithProgress(kind, caption); });
}

void RadioTransfers::writeLinkFinished(const LinkOutcome& outcome) {
    const WriteStep step = m_write->step();
    const bool last =
        step == WriteStep::VerifyRead || (step == WriteStep::Write && !m_jobSteps.verifyAfter);
    // What the job tells at its end (written, verified, failed) comes without the window.
    if (m_progress && (last || !outcome.success))
        m_progress->unload();
    m_write->linkFinished(outcome);
}

void RadioTransfers::runWithProgress(ProgressKind kind, const QString& caption) {
    FrmProgress progress(
        ctx, kind, [this] { m_engine->sendProgram(); }, host.hostWindow());
    if (!caption.isEmpty())
        progress.showStep(caption);
    m_progressKind = kind;
    progress.onCancel = [this] { cancelRequested(m_progressKind); };
    m_progress = &progress;
    progress.exec();
    m_progress = nullptr;
}

void RadioTransfers::cancelRequested(ProgressKind kind) {
    if (!m_engine->busy())
        return;
    if (kind == ProgressKind::Write) {
        // The write waits between two blocks while the user decides; No goes on with it.
        m_engine->holdWrite();
        if (ctx.ask(TextId::MsgConfirmStopWrite, PromptIcon::Question, PromptButtons::YesNo) !=
            PromptAnswer::Yes) {
            m_engine->resumeWrite();
            return;
        }
    }
    if (m_progress)
        m_progress->stopRequested();
    m_engine->requestStop();
}

void RadioTransfers::ReadRMGDataFromRadio() {
    m_engine->startInformationRead();
}

} // namespace qm

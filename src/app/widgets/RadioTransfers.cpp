#include "app/widgets/RadioTransfers.h"

#include "app/LinkCompletion.h"
#include "app/WriteVerify.h"
#include "app/widgets/frmMain.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "link/LinkEngine.h"
#include "link/PortSource.h"
#include "service/widgets/FrmEMG.h"

#include <QMdiArea>
#include <QTimer>

namespace qm {
namespace {

// The ports of the settings file, looked up the way the main window currently says.
class MainWindowPorts final : public PortSource {
public:
    MainWindowPorts(const AppContext& ctx, const frmMain& main) : m_ctx(ctx), m_main(main) {}
    QList<SerialPortEntry> ports() override {
        return ListSerialPorts(m_ctx.paths.settingsFile, m_main.portScan);
    }
    QString deviceOf(int number) override {
        return DeviceOfPort(m_ctx.paths.settingsFile, number, m_main.portScan);
    }

private:
    const AppContext& m_ctx;
    const frmMain& m_main;
};

} // namespace

RadioTransfers::RadioTransfers(AppContext& context, frmMain& mainWindow)
    : QObject(&mainWindow), ctx(context), main(mainWindow),
      m_transport(std::make_unique<QtSerialTransport>()),
      m_waitTimer(std::make_unique<QtWaitTimer>()),
      m_ports(std::make_unique<MainWindowPorts>(context, mainWindow)),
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
        if (m_progress)
            m_progress->unload();
    };
    events.settingsSaved = [this](int) { main.showPortPanel(); };
    // The port in use changed all the same; the file keeps the one it had.
    events.settingsNotSaved = [this](int, const QString&) { main.showPortPanel(); };
    events.finished = [this](const LinkOutcome& outcome) {
        if (m_completion)
            m_completion(outcome);
        else
            completeOperation(outcome, {});
        // The firmware question started another program version: it takes over now.
        if (ctx.exitRequested)
            main.endProgramAtOnce();
    };
}

void RadioTransfers::completeOperation(const LinkOutcome& outcome,
                                       const QString& backupBeforeWrite) {
    CompletionHooks hooks;
    hooks.documentReplacing = [this] { main.closeAllChildWindows(); };
    hooks.documentReplaced = [this] {
        main.showTitle();
        main.Change_Language();
        main.openChildWindow(ChildKind::Channel);
        main.mdiArea()->cascadeSubWindows();
        main.resetHistory();
    };
    hooks.informationRead = [this] {
        FrmEMG viewer(ctx, &main);
        viewer.exec();
    };
    hooks.backupBeforeWrite = backupBeforeWrite;
    CompleteLinkOperation(ctx, outcome, hooks);
}

void RadioTransfers::mnuReadFromRadio_Click() {
    // The read replaces the document only when it succeeds: until then the document, with
    // the value still being edited, stays the user's.
    main.validateChildWindows();
    if (!m_engine->beginRead())
        return;
    runWithProgress(ProgressKind::Read, Completion::Standard);
}

void RadioTransfers::mnuWriteToRadio_Click() {
    // A value still being edited in an editor window goes into the document now, inside the
    // command; the port is opened and the write confirmed once the command has returned.
    main.validateChildWindows();
    TimerWrite->start();
}

void RadioTransfers::TimerWrite_Timer() {
    TimerWrite->stop();
    const WriteSafety safety = LoadWriteSafety(ctx);
    if (safety.any()) {
        writeWithSafety(safety);
        return;
    }
    if (!m_engine->beginWrite())
        return;
    runWithProgress(ProgressKind::Write, Completion::Standard);
}

void RadioTransfers::writeWithSafety(const WriteSafety& safety) {
    // The user confirms the write once, when the port first opens; the steps follow unasked.
    std::optional<TextId> confirmation = TextId::MsgConfirmWrite;
    QString backup;
    if (safety.backupBefore) {
        if (!m_engine->beginRead(confirmation))
            return;
        confirmation.reset();
        // A backup read that did not complete has told why (or was stopped): nothing written.
        if (!runWithProgress(ProgressKind::BackupRead, Completion::BySequence).success)
            return;
        backup = KeepBackupBeforeWrite(ctx, QDateTime::currentDateTime());
        if (backup.isEmpty())
            return;
    }
    if (!m_engine->beginWrite(confirmation))
        return;
    if (!runWithProgress(ProgressKind::Write, Completion::Standard, backup).success ||
        !safety.verifyAfter)
        return;
    // ctx.image holds what was written (with the identity the radio gave) until the verify
    // read clears it.
    const RadioImage written = ctx.image;
    if (!m_engine->beginRead(std::nullopt))
        return;
    if (runWithProgress(ProgressKind::VerifyRead, Completion::BySequence).success)
        TellVerifyResult(ctx, written);
}

LinkOutcome RadioTransfers::runWithProgress(ProgressKind kind, Completion completion,
                                            const QString& backupBeforeWrite) {
    if (completion == Completion::Standard)
        m_completion = [this, backupBeforeWrite](const LinkOutcome& outcome) {
            completeOperation(outcome, backupBeforeWrite);
        };
    else
        m_completion = [](const LinkOutcome&) {};
    FrmProgress progress(
        ctx, kind, [this] { m_engine->sendProgram(); }, &main);
    progress.onCancel = [this, kind] { cancelRequested(kind); };
    m_progress = &progress;
    progress.exec();
    m_progress = nullptr;
    m_completion = nullptr;
    return m_engine->lastOutcome();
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
    m_completion = nullptr;
    m_engine->startInformationRead();
}

} // namespace qm

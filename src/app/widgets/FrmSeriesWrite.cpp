#include "app/widgets/FrmSeriesWrite.h"

#include "app/Backups.h"
#include "app/WriteSafety.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "link/LinkEngine.h"
#include "model/AppContext.h"
#include "model/DataFile.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {
namespace {

constexpr TextId kColumnTexts[] = {
    TextId::SeriesWinColumnNumber, TextId::SeriesWinColumnTime,   TextId::SeriesWinColumnSerial,
    TextId::SeriesWinColumnModel,  TextId::SeriesWinColumnBand,   TextId::SeriesWinColumnFirmware,
    TextId::SeriesWinColumnResult, TextId::SeriesWinColumnBackup,
};

// The part of a path after its last separator.
QString fileNameOf(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The step of a write as the progress window's caption names it.
TextId stepText(WriteStep step) {
    switch (step) {
    case WriteStep::BackupRead:
        return TextId::ProgressJobBackup;
    case WriteStep::VerifyRead:
        return TextId::ProgressJobVerify;
    default:
        return TextId::ProgressJobWrite;
    }
}

} // namespace

FrmSeriesWrite::FrmSeriesWrite(AppContext& context, PortSource& ports, QWidget* parent)
    : QDialog(parent), ctx(context), m_transport(std::make_unique<QtSerialTransport>()),
      m_waitTimer(std::make_unique<QtWaitTimer>()),
      m_engine(std::make_unique<LinkEngine>(ctx, *m_transport, *m_waitTimer, ports)),
      m_tryTimer(std::make_unique<QtWaitTimer>(this, QStringLiteral("SeriesTimer"))),
      m_series(std::make_unique<SeriesWrite>(ctx, *m_engine, *m_tryTimer)),
      LabelPlan(new QLabel(this)), TextPlan(new QLineEdit(this)), LabelBand(new QLabel(this)),
      TextBand(new QLineEdit(this)), CheckBackup(new QCheckBox(this)),
      CheckVerify(new QCheckBox(this)), LabelLogFile(new QLabel(this)),
      TextLogFile(new QLineEdit(this)), LabelLog(new QLabel(this)),
      GridLog(new QTableWidget(0, ColumnCount, this)), LabelStatus(new QLabel(this)),
      ProgressStep(new QProgressBar(this)), LabelCount(new QLabel(this)),
      CommandStart(new QPushButton(this)), CommandStop(new QPushButton(this)),
      CommandClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmSeriesWrite"));
    buildWindow();
    ChangShowByLanguage();
    connectSeries();

    const WriteSafety steps = LoadWriteSafety(ctx);
    CheckBackup->setChecked(steps.backupBefore);
    CheckVerify->setChecked(steps.verifyAfter);
    showStatus(ctx.text(TextId::SeriesWinStatusIdle));
    showCount();
    showRunning(false);
}

FrmSeriesWrite::~FrmSeriesWrite() {
    // The window goes with the program while a series runs (the program ends): nothing of it
    // is shown any more, and the port is let go at once.
    m_series->events = {};
    m_engine->events = {};
    if (m_engine->busy())
        m_engine->Abort();
}

void FrmSeriesWrite::connectSeries() {
    LinkEvents& link = m_engine->events;
    link.progress = [this](int percent) { stepProgress(percent); };
    // The settings search names what it tries; its end puts the step back.
    link.caption = [this](const QString& caption) {
        if (caption.isEmpty())
            stepProgress(ProgressStep->value());
        else
            showStatus(caption);
    };
    link.finished = [this](const LinkOutcome& outcome) { m_series->linkFinished(outcome); };

    SeriesWriteEvents& events = m_series->events;
    events.statusChanged = [this](const TextMessage& status) { seriesStatusChanged(status); };
    events.linkStepBegun = [this](WriteStep step) { stepBegun(step); };
    events.lineLogged = [this](const SeriesLogLine& line) {
        // The radio is done: its steps are over.
        m_step.reset();
        ProgressStep->setValue(0);
        addLine(line);
        showCount();
    };
    events.finished = [this](const SeriesSummary&) { seriesFinished(); };
}

void FrmSeriesWrite::buildWindow() {
    const std::pair<QWidget*, const char*> names[] = {
        {LabelPlan, "LabelPlan"},       {TextPlan, "TextPlan"},
        {LabelBand, "LabelBand"},       {TextBand, "TextBand"},
        {CheckBackup, "CheckBackup"},   {CheckVerify, "CheckVerify"},
        {LabelLogFile, "LabelLogFile"}, {TextLogFile, "TextLogFile"},
        {LabelLog, "LabelLog"},         {GridLog, "GridLog"},
        {LabelStatus, "LabelStatus"},   {ProgressStep, "ProgressStep"},
        {LabelCount, "LabelCount"},     {CommandStart, "CommandStart"},
        {CommandStop, "CommandStop"},   {CommandClose, "CommandClose"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    for (QLineEdit* field : {TextPlan, TextBand, TextLogFile})
        field->setReadOnly(true);
    LabelPlan->setBuddy(TextPlan);
    LabelBand->setBuddy(TextBand);
    LabelLogFile->setBuddy(TextLogFile);
    LabelLog->setBuddy(GridLog);

    GridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLog->verticalHeader()->hide();
    // Each column as wide as what it holds, but the result takes the room left: a long cause
    // of a failure ends in "..." there (whole in its tooltip) rather than pushing the backup
    // file out of sight.
    GridLog->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridLog->horizontalHeader()->setSectionResizeMode(ColResult, QHeaderView::Stretch);
    GridLog->setWordWrap(false);
    GridLog->setTabKeyNavigation(false);

    LabelStatus->setWordWrap(true);
    LabelStatus->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProgressStep->setRange(0, 100);
    ProgressStep->setTextVisible(false);

    // Enter starts nothing: every button is pressed on purpose (Space or its access key).
    for (QPushButton* button : {CommandStart, CommandStop, CommandClose}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(CommandStart, &QPushButton::clicked, this, &FrmSeriesWrite::CommandStart_Click);
    connect(CommandStop, &QPushButton::clicked, this, &FrmSeriesWrite::CommandStop_Click);
    connect(CommandClose, &QPushButton::clicked, this, &FrmSeriesWrite::close);

    auto* form = new QFormLayout;
    form->addRow(LabelPlan, TextPlan);
    form->addRow(LabelBand, TextBand);
    form->addRow(CheckBackup);
    form->addRow(CheckVerify);
    form->addRow(LabelLogFile, TextLogFile);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelCount, 1);
    buttons->addWidget(CommandStart);
    buttons->addWidget(CommandStop);
    buttons->addWidget(CommandClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LabelLog);
    layout->addWidget(GridLog, 1);
    layout->addWidget(LabelStatus);
    layout->addWidget(ProgressStep);
    layout->addLayout(buttons);

    setTabOrder(TextPlan, TextBand);
    setTabOrder(TextBand, CheckBackup);
    setTabOrder(CheckBackup, CheckVerify);
    setTabOrder(CheckVerify, TextLogFile);
    setTabOrder(TextLogFile, GridLog);
    setTabOrder(GridLog, CommandStart);
    setTabOrder(CommandStart, CommandStop);
    setTabOrder(CommandStop, CommandClose);
    // Room for the eight columns of a line, inside a 1366x768 screen with its title bar.
    resize(980, 520);
}

void FrmSeriesWrite::ChangShowByLanguage() {
    setWindowTitle(ctx.text(TextId::SeriesWinCaption));
    LabelPlan->setText(ctx.text(TextId::SeriesWinPlanLabel));
    LabelBand->setText(ctx.text(TextId::SeriesWinBandLabel));
    CheckBackup->setText(ctx.text(TextId::SeriesWinBackup));
    CheckVerify->setText(ctx.text(TextId::SeriesWinVerify));
    LabelLogFile->setText(ctx.text(TextId::SeriesWinLogFileLabel));
    TextLogFile->setPlaceholderText(ctx.text(TextId::SeriesWinLogFileAtStart));
    LabelLog->setText(ctx.text(TextId::SeriesWinTableLabel));
    GridLog->setAccessibleName(ctx.text(TextId::SeriesWinTableName));
    ProgressStep->setAccessibleName(ctx.text(TextId::SeriesWinProgressName));
    LabelStatus->setAccessibleDescription(ctx.text(TextId::SeriesWinStatusName));
    CommandStart->setText(ctx.text(TextId::SeriesWinStart));
    CommandStop->setText(ctx.text(TextId::SeriesWinStop));
    CommandClose->setText(ctx.text(TextId::SeriesWinClose));
    QStringList headers;
    for (TextId id : kColumnTexts)
        headers << ctx.text(id);
    GridLog->setHorizontalHeaderLabels(headers);

    const QString file = fileNameOf(ctx.doc.currentFilePath);
    if (ctx.doc.hasNoFile)
        TextPlan->setText(ctx.text(TextId::SeriesWinPlanNoFile).arg(file));
    else if (IsDocumentModified(ctx.doc))
        TextPlan->setText(ctx.text(TextId::SeriesWinPlanModified).arg(file));
    else
        TextPlan->setText(file);
    TextPlan->setToolTip(ctx.doc.hasNoFile ? QString() : ctx.doc.currentFilePath);
    TextBand->setText(ctx.doc.bandText);
}

bool FrmSeriesWrite::running() const {
    return m_series->running();
}

void FrmSeriesWrite::showStatus(const QString& status) {
    LabelStatus->setText(status);
    // The status is the label's name, so that a screen reader reads (and announces) each step.
    LabelStatus->setAccessibleName(status);
}

void FrmSeriesWrite::showCount() {
    LabelCount->setText(m_series->summary().text().text(ctx.languageId));
}

void FrmSeriesWrite::showRunning(bool isRunning) {
    CommandStart->setEnabled(!isRunning);
    CommandStop->setEnabled(isRunning && !m_series->stopRequested());
    CheckBackup->setEnabled(!isRunning);
    CheckVerify->setEnabled(!isRunning);
}

void FrmSeriesWrite::seriesStatusChanged(const TextMessage& status) {
    m_seriesStatus = status.text(ctx.languageId);
    // The step under way stays shown while its radio is written (a stop asked meanwhile);
    // any other status ends it.
    if (m_series->phase() != SeriesPhase::Writing) {
        m_step.reset();
        ProgressStep->setValue(0);
    }
    if (m_step)
        stepProgress(ProgressStep->value());
    else
        showStatus(m_seriesStatus);
    CommandStop->setEnabled(running() && !m_series->stopRequested());
}

void FrmSeriesWrite::stepBegun(WriteStep step) {
    m_step = step;
    stepProgress(0);
    // No event loop of its own here: the step's exchange starts at once.
    m_engine->sendProgram();
}

void FrmSeriesWrite::stepProgress(int percent) {
    ProgressStep->setValue(percent);
    if (!m_step)
        return;
    // The steps of each radio, numbered as the write's progress window numbers them.
    const int total = 1 + int(m_steps.backupBefore) + int(m_steps.verifyAfter);
    int number = 1 + int(m_steps.backupBefore);
    if (*m_step == WriteStep::BackupRead)
        number = 1;
    else if (*m_step == WriteStep::VerifyRead)
        number = total;
    showStatus(ctx.text(TextId::SeriesWinStatusStep)
                   .arg(m_seriesStatus)
                   .arg(number)
                   .arg(total)
                   .arg(ctx.text(stepText(*m_step)))
                   .arg(percent));
}

void FrmSeriesWrite::addLine(const SeriesLogLine& line) {
    const int row = GridLog->rowCount();
    GridLog->insertRow(row);
    const QString cells[ColumnCount] = {
        QString::number(line.number),
        QLocale::c().toString(line.time, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        line.serialNumber.isEmpty() ? ctx.text(TextId::SeriesNoSerial) : line.serialNumber,
        line.modelCode,
        line.band,
        line.firmware,
        SeriesResultText(line, ctx.languageId),
        QFileInfo(line.backupPath).fileName(),
    };
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setToolTip(column == ColBackup ? QDir::toNativeSeparators(line.backupPath)
                                             : cells[column]);
        GridLog->setItem(row, column, item);
    }
    GridLog->scrollToBottom();
}

void FrmSeriesWrite::seriesFinished() {
    showRunning(false);
    showCount();
    if (ctx.exitRequested && onOtherVersionStarted) {
        onOtherVersionStarted();
        return;
    }
    if (m_closeWhenEnded) {
        m_closeWhenEnded = false;
        QDialog::reject();
    }
}

void FrmSeriesWrite::CommandStart_Click() {
    if (running())
        return;
    // The dialog starts in the backup folder, which a first series may have to make.
    const QString proposed = DefaultSeriesLogPath(ctx, m_series->clock());
    QDir().mkpath(QFileInfo(proposed).absolutePath());
    const QString filter = ctx.text(TextId::FilterCsvFiles) + QStringLiteral(" (*.csv)|*.csv");
    // A log chosen that exists is gone on with (its status says so), never replaced: the
    // dialog asks nothing about replacing it.
    const QString logFile = ctx.prompt.askSaveFileToContinue(proposed, filter);
    if (logFile.isEmpty())
        return;

    SeriesOptions options;
    options.steps = {CheckBackup->isChecked(), CheckVerify->isChecked()};
    m_steps = options.steps;
    options.logPath = logFile;
    m_closeWhenEnded = false;
    if (!m_series->start(options)) {
        // Told already (the log cannot be used, the port does not open); nothing happened.
        if (!running())
            showStatus(ctx.text(TextId::SeriesWinStatusIdle));
        return;
    }
    TextLogFile->setText(QDir::toNativeSeparators(m_series->logPath()));
    GridLog->setRowCount(0);
    // A log that is gone on with shows its earlier radios first.
    for (const SeriesLogLine& line : m_series->lines())
        addLine(line);
    showCount();
    showRunning(running());
}

void FrmSeriesWrite::CommandStop_Click() {
    if (!running())
        return;
    m_series->stop();
    CommandStop->setEnabled(false);
}

bool FrmSeriesWrite::mayClose() {
    if (!running())
        return true;
    if (ctx.ask(TextId::SeriesWinCloseQuestion, PromptIcon::Question, PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return false;
    // The window closes once the series has ended (at once when no radio is in progress).
    m_closeWhenEnded = true;
    CommandStop_Click();
    return false;
}

void FrmSeriesWrite::reject() {
    // Close, Esc and the title bar's close all come here: asked first while a series runs.
    if (mayClose())
        QDialog::reject();
}

} // namespace qm

#include "app/widgets/FrmSeriesWrite.h"

#include "app/Backups.h"
#include "app/WriteSafety.h"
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

} // namespace

FrmSeriesWrite::FrmSeriesWrite(AppContext& context, LinkEngine& engine, QWidget* parent)
    : QDialog(parent), ctx(context), m_engine(engine), LabelPlan(new QLabel(this)),
      TextPlan(new QLineEdit(this)), LabelBand(new QLabel(this)), TextBand(new QLineEdit(this)),
      CheckBackup(new QCheckBox(this)), CheckVerify(new QCheckBox(this)),
      LabelLogFile(new QLabel(this)), TextLogFile(new QLineEdit(this)), LabelLog(new QLabel(this)),
      GridLog(new QTableWidget(0, ColumnCount, this)), LabelStatus(new QLabel(this)),
      ProgressStep(new QProgressBar(this)), LabelCount(new QLabel(this)),
      CommandStart(new QPushButton(this)), CommandStop(new QPushButton(this)),
      CommandClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmSeriesWrite"));
    buildWindow();
    ChangShowByLanguage();

    const WriteSafety steps = LoadWriteSafety(ctx);
    CheckBackup->setChecked(steps.backupBefore);
    CheckVerify->setChecked(steps.verifyAfter);
    showStatus(ctx.text(TextId::SeriesWinStatusIdle));
    showCount(0, 0);
    showRunning(false);
}

FrmSeriesWrite::~FrmSeriesWrite() = default;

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
    GridLog->horizontalHeader()->setStretchLastSection(true);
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
    return false;
}

void FrmSeriesWrite::showStatus(const QString& status) {
    LabelStatus->setText(status);
    // The status is the label's name, so that a screen reader reads (and announces) each step.
    LabelStatus->setAccessibleName(status);
}

void FrmSeriesWrite::showCount(int written, int failed) {
    LabelCount->setText(ctx.text(TextId::SeriesWinCount).arg(written).arg(failed));
}

void FrmSeriesWrite::showRunning(bool isRunning) {
    CommandStart->setEnabled(!isRunning);
    CommandStop->setEnabled(isRunning);
    CheckBackup->setEnabled(!isRunning);
    CheckVerify->setEnabled(!isRunning);
    if (!isRunning)
        ProgressStep->setValue(0);
}

QString FrmSeriesWrite::proposedLogFile() const {
    const QString name =
        QStringLiteral("series_%1.csv")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    return QDir(BackupFolder(ctx)).filePath(name);
}

void FrmSeriesWrite::CommandStart_Click() {
    if (running())
        return;
    const QString filter = ctx.text(TextId::FilterCsvFiles) + QStringLiteral(" (*.csv)|*.csv");
    const QString logFile = ctx.prompt.askSaveFile(proposedLogFile(), filter);
    if (logFile.isEmpty())
        return;
    TextLogFile->setText(QDir::toNativeSeparators(logFile));
    GridLog->setRowCount(0);
    showCount(0, 0);
}

void FrmSeriesWrite::CommandStop_Click() {
    if (!running())
        return;
    CommandStop->setEnabled(false);
    showStatus(ctx.text(TextId::SeriesWinStatusStopping));
}

bool FrmSeriesWrite::mayClose() {
    if (!running())
        return true;
    if (ctx.ask(TextId::SeriesWinCloseQuestion, PromptIcon::Question, PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return false;
    m_closeWhenEnded = true;
    CommandStop_Click();
    return !running();
}

void FrmSeriesWrite::reject() {
    // Close, Esc and the title bar's close all come here: asked first while a series runs.
    if (mayClose())
        QDialog::reject();
}

} // namespace qm

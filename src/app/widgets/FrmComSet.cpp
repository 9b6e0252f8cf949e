/*
 * Runs the serial port chooser. The combo lists the present ports, and a one-second timer rebuilds
 * the list while the dialog is open. lblPortDetails is refreshed through showPortDetails after
 * every listing and every choice. PortID carries the selected port number between listings, so a
 * refresh selects it again while it is still present. OK writes the choice to ctx.link.comPort and
 * tries to store it, and done() stops the timer however the dialog closes.
 */
#include "app/widgets/FrmComSet.h"

#include "app/Settings.h"
#include "common/IniFile.h"
#include "model/AppContext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qm {

FrmComSet::FrmComSet(AppContext& context, QWidget* parent, PortScan scan)
    : QDialog(parent), ctx(context), m_scan(scan), Label1(new QLabel(this)),
      Combo1(new QComboBox(this)), CommandOK(new QPushButton(this)),
      CommandCancel(new QPushButton(this)), ReShowComPortTimer(new QTimer(this)),
      lblPortDetails(new QLabel(this)) {
    setObjectName(QStringLiteral("FrmComSet"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label1->setBuddy(Combo1);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    lblPortDetails->setObjectName(QStringLiteral("lblPortDetails"));
    lblPortDetails->setWordWrap(true);
    lblPortDetails->setMinimumWidth(320);
    lblPortDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One second. The timer only starts in Form_Load.
    ReShowComPortTimer->setInterval(1000);
    // Wide enough for the window's title to stand whole.
    Combo1->setMinimumWidth(200);
    // The combo grows with its longest port name beyond the 200-pixel minimum.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CommandOK->setDefault(true);

    // activated is emitted only for user choices, not for the setCurrentIndex calls in
    // listAndSelect, so Combo1_Click runs for picks by the user.
    connect(Combo1, &QComboBox::activated, this, &FrmComSet::Combo1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmComSet::CommandCancel_Click);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);

    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Combo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(lblPortDetails);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Form_Load runs last, once every widget and connection exists, so the first listing and the
    // timer start with a complete dialog.
    Form_Load();
}

void FrmComSet::Form_Load() {
    setWindowTitle(ctx.text(TextId::PortTitle));
    Label1->setText(ctx.text(TextId::LabelPort));
    CommandOK->setText(ctx.text(TextId::CaptionOk));
    CommandCancel->setText(ctx.text(TextId::CaptionCancel));
    listAndSelect(ctx.link.comPort);
    ReShowComPortTimer->start();
}

int FrmComSet::numberOf(const QString& item) {
    // A name ParsePortName cannot read gives 0, the same value as no port at all.
    return ParsePortName(item).value_or(0);
}

void FrmComSet::listAndSelect(int wanted) {
    // m_ports keeps the ports that are not present too, for showPortDetails to list as gone. Only
    // present ones enter the combo.
    m_ports = DescribeSerialPorts(ctx.paths.settingsFile, m_scan);
    Combo1->clear();
    for (const PortDetails& port : m_ports) {
        if (!port.present)
            continue;
        Combo1->addItem(PortName(port.number));
        // The device behind each number is shown as the entry's tooltip.
        Combo1->setItemData(Combo1->count() - 1, port.device, Qt::ToolTipRole);
    }
    // With no port present, PortID is 0 and nothing is selected, so OK stores nothing.
    if (Combo1->count() == 0) {
        PortID = 0;
        Combo1->setCurrentIndex(-1);
        showPortDetails();
        return;
    }
    int index = Combo1->findText(PortName(wanted));
    // If the wanted number is not present, the first entry is taken. For example, wanting 3 while
    // only COM1 and COM5 exist selects COM1 and sets PortID to 1.
    Combo1->setCurrentIndex(index >= 0 ? index : 0);
    PortID = numberOf(Combo1->currentText());
    showPortDetails();
}

void FrmComSet::ReShowComPortTimer_Timer() {
    // An open drop-down keeps its list until it closes, so a click never lands elsewhere.
    if (Combo1->view() && Combo1->view()->isVisible())
        return;
    // Listing again by PortID keeps the user's choice across refreshes until that port disappears.
    listAndSelect(PortID);
}

void FrmComSet::Combo1_Click() {
    PortID = Combo1->currentIndex() < 0 ? 0 : numberOf(Combo1->currentText());
    showPortDetails();
}

void FrmComSet::CommandOK_Click() {
    if (Combo1->currentIndex() < 0) {
        // Nothing to choose: no port for this run, the settings file stays as it is.
        ctx.link.comPort = 0;
    } else if (std::optional<int> number = ParsePortName(Combo1->currentText())) {
        ctx.link.comPort = *number;
        // A port that cannot be stored is still the port of this run.
        if (QString cause; !SavePort(ctx, &cause)) {
            // The dialog closes first; the failure to store is reported after it.
            accept();
            TellSettingNotStored(ctx, cause);
            return;
        }
    }
    accept();
}

void FrmComSet::CommandCancel_Click() {
    reject();
}

void FrmComSet::done(int result) {
    // done() is reached by accept, reject, Escape and the close button alike, so the timer cannot
    // keep refreshing a closed dialog.
    ReShowComPortTimer->stop();
    QDialog::done(result);
}

} // namespace qm

/*
 * Builds and runs the factory tool's window: machine checks, information fields, a dealer frame, a
 * group-write row and a port row, all in one fixed-size form. The window owns the reply timer and
 * the ToolLink, and gives the link three callbacks. GetDataByShow copies the boxes into the link's
 * record, ShowByData copies the record back, and ShowGroupState mirrors the group write. Form_Load
 * relies on the controls made in the constructor; it resets the record, chooses and stores the
 * port, shows settings problems and starts a one-second timer. While the link is idle, that timer
 * keeps the port list in step with the system.
 */
#include "infotool/widgets/FrmMain.h"

#include "common/InformationCodec.h"
#include "common/widgets/Twips.h"
#include "infotool/ToolTexts.h"
#include "infotool/widgets/ToolFieldRules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace qm::infotool {
namespace {

// Period of ReShowComPortTimer, which refreshes the port list while the link is idle.
constexpr int kPortTimerMs = 1000;
// The description lives in Text1Description rather than Text1; this index only gives its object
// name, Text1_4.
constexpr int kDescriptionIndex = 4;
// Slot of Text1 holding the read-only version box, filled from the radio's identity rather than
// the record.
constexpr int kVersionIndex = 5;

// The boxes of Text1: caption of the label before it, Label1 index (-1: Label2), the width
// of its field in bytes, a date box (filled with today's date when entered empty).
struct FieldSpec {
    int textIndex;
    int labelIndex;
    ToolText caption;
    // Used both as the box's maximum length and as the byte limit given to LimitEncodedBytes.
    int maxBytes;
    bool dateBox;
};

// In the order the upper part shows them (the description and the combo boxes apart).
constexpr FieldSpec kUpperFields[] = {
    {0, -1, ToolText::AreaCode, 4, false},      {1, 2, ToolText::SerialNumber, 16, false},
    {2, 3, ToolText::ProductedDate, 16, false}, {6, 7, ToolText::ManufactureCode, 8, false},
    {7, 8, ToolText::UserCode, 4, false},       {3, 4, ToolText::KavelInformation, 16, true},
};

// Placed in this order in Frame2's own grid.
constexpr FieldSpec kDealerFields[] = {
    {8, 9, ToolText::DealerCode, 16, false},
    {9, 10, ToolText::StockDate, 16, true},
    {10, 11, ToolText::SellDate, 16, true},
    {11, 12, ToolText::Seller, 16, false},
};

// Right-aligned so every label ends at the edge of the box column.
QLabel* rightLabel(QWidget* parent, const QString& name, ToolText caption) {
    auto* label = new QLabel(toolText(caption), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Width of a box for n characters of the widest digit.
int boxWidth(const QWidget* w, int characters) {
    // Three quarters of the width of n 'W' characters plus 16 pixels. For example, with 12-pixel
    // 'W's and 16 characters: 192 * 3 / 4 + 16 = 160.
    const QFontMetrics fm(w->font());
    return fm.horizontalAdvance(QString(characters, QLatin1Char('W'))) * 3 / 4 + 16;
}

} // namespace

// m_waitTimer gets this window as owner, so its QTimer is a child of the window. The link looks up
// a port's device through a lambda that reads the settings file and the scan each time it is
// called.
FrmMain::FrmMain(ToolSettings settings, Prompt& prompt, PortScan scan, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings)), m_prompt(prompt), m_scan(scan),
      m_waitTimer(this), m_link(m_transport, m_waitTimer, prompt, [this](int number) {
          return DeviceOfPort(m_settings.settingsFile, number, m_scan);
      }) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(toolText(ToolText::Caption));
    // The serial line takes the stop bits and handshaking from the settings; the entry word and
    // answer were already checked or replaced by defaults in LoadToolSettings.
    m_link.setLine({m_settings.stopBits, m_settings.handshaking});
    m_link.setEntry(m_settings.entryWord, m_settings.entryAnswer);
    // The callbacks are set before buildControls, but the link calls them only during a read or
    // write, after the controls exist.
    m_link.events.getDataByShow = [this] { GetDataByShow(); };
    m_link.events.showByData = [this] { ShowByData(); };
    m_link.events.groupChanged = [this] { ShowGroupState(); };
    buildControls();
}

// The events are cleared before Shutdown, so nothing the link does while stopping can reach
// widgets that are being destroyed.
FrmMain::~FrmMain() {
    ReShowComPortTimer->stop();
    m_link.events = {};
    m_link.Shutdown();
}

void FrmMain::buildControls() {
    auto* outer = new QVBoxLayout(this);
    // The window takes the size of its contents and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    Frame1 = new QGroupBox(toolText(ToolText::MachineSetting), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame1Layout = new QVBoxLayout(Frame1);
    outer->addWidget(Frame1);

    // Top row: the four machine settings.
    auto* checks = new QHBoxLayout;
    const ToolText checkCaptions[] = {ToolText::CheckRadio, ToolText::CheckUpend,
                                      ToolText::CheckFactory, ToolText::CheckSquelch2};
    for (int i = 0; i < 4; ++i) {
        Check[i] = new QCheckBox(toolText(checkCaptions[i]), Frame1);
        Check[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        checks->addWidget(Check[i]);
    }
    checks->addStretch(1);
    frame1Layout->addLayout(checks);

    // The labels end 50 twips before their boxes.
    const int labelGap = twipsToPixels(50, this);
    auto* upper = new QGridLayout;
    upper->setHorizontalSpacing(labelGap);
    // Column 2 takes all the extra width, so the labels and boxes stay packed to the left.
    upper->setColumnStretch(2, 1);
    frame1Layout->addLayout(upper);
    int row = 0;
    // addRow shares the row counter with the caller; it is reset to 0 before the dealer grid is
    // filled.
    auto addRow = [&](QGridLayout* grid, QLabel* label, QWidget* box) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, Qt::AlignLeft);
        ++row;
    };
    // Creates a field box and its label, stores the box in Text1 at its textIndex, and names the
    // label Label2 or Label1_n. The label is the box's buddy, so its mnemonic focuses the box.
    auto makeLine = [&](const FieldSpec& f, QWidget* parent) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("Text1_%1").arg(f.textIndex));
        box->setMaxLength(f.maxBytes);
        LimitEncodedBytes(box, f.maxBytes);
        // Every field box gets the width of 16 characters, whatever its byte limit, so the boxes
        // line up.
        box->setFixedWidth(boxWidth(this, 16));
        InstallFocusRules(box, f.dateBox);
        Text1[f.textIndex] = box;
        const QString labelName = f.labelIndex < 0 ? QStringLiteral("Label2")
                                                   : QStringLiteral("Label1_%1").arg(f.labelIndex);
        QLabel* label = rightLabel(parent, labelName, f.caption);
        if (f.labelIndex < 0)
            Label2 = label;
        else
            Label1[f.labelIndex] = label;
        label->setBuddy(box);
        return std::pair{label, box};
    };

    // Radio type and band: drop-down lists of one entry each.
    const ToolText comboCaptions[] = {ToolText::RadioType, ToolText::Frequency};
    const ToolText comboEntries[] = {ToolText::RadioModelName, ToolText::BandText};
    // Each combo holds one fixed entry; ShowByData may add the radio's model code to Combo1[0] as
    // a second entry.
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(Frame1);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->addItem(toolText(comboEntries[i]));
        Combo1[i]->setFixedWidth(boxWidth(this, 22));
        // Label1 slots 0, 1, 5 and 6 are filled here and below; makeLine fills 2 to 4 and 7 to 12.
        Label1[i] = rightLabel(Frame1, QStringLiteral("Label1_%1").arg(i), comboCaptions[i]);
        Label1[i]->setBuddy(Combo1[i]);
    }

    // Version: shown, not edited, in the window's background colour.
    auto* version = new QLineEdit(Frame1);
    version->setObjectName(QStringLiteral("Text1_%1").arg(kVersionIndex));
    version->setReadOnly(true);
    // Without focus, Tab skips the version box, which is also left out of the tab order below.
    version->setFocusPolicy(Qt::NoFocus);
    version->setFixedWidth(boxWidth(this, 8));
    QPalette versionPalette = version->palette();
    // Base is set to the window colour so the box reads like a label.
    versionPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    version->setPalette(versionPalette);
    Text1[kVersionIndex] = version;
    Label1[6] = rightLabel(Frame1, QStringLiteral("Label1_6"), ToolText::Version);
    Label1[6]->setBuddy(version);

    // Upper part, top to bottom.
    auto [areaLabel, areaBox] = makeLine(kUpperFields[0], Frame1);
    addRow(upper, areaLabel, areaBox);
    addRow(upper, Label1[0], Combo1[0]);
    addRow(upper, Label1[1], Combo1[1]);
    addRow(upper, Label1[6], version);
    for (size_t i = 1; i < std::size(kUpperFields); ++i) {
        auto [label, box] = makeLine(kUpperFields[i], Frame1);
        addRow(upper, label, box);
        // Only the serial number box (Text1 slot 1) gets these rules.
        if (kUpperFields[i].textIndex == 1)
            InstallSerialNumberRules(box);
    }

    Text1Description = new QPlainTextEdit(Frame1);
    Text1Description->setObjectName(QStringLiteral("Text1_%1").arg(kDescriptionIndex));
    // With this set, Tab leaves the box instead of inserting a tab character.
    Text1Description->setTabChangesFocus(true);
    Text1Description->setFixedWidth(boxWidth(this, 40));
    // Four text lines plus 12 pixels for the frame.
    Text1Description->setFixedHeight(QFontMetrics(font()).lineSpacing() * 4 + 12);
    LimitDescription(Text1Description, kInfoDescriptionWidthTool);
    InstallFocusRules(Text1Description, false);
    Label1[5] = rightLabel(Frame1, QStringLiteral("Label1_5"), ToolText::ServiceDescription);
    Label1[5]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1[5]->setBuddy(Text1Description);
    // The label is aligned to the top because the box beside it spans several lines.
    upper->addWidget(Label1[5], row, 0, Qt::AlignTop);
    upper->addWidget(Text1Description, row, 1, Qt::AlignLeft);
    ++row;

    // Dealer information.
    Frame2 = new QGroupBox(toolText(ToolText::DealerInformation), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* dealer = new QGridLayout(Frame2);
    dealer->setHorizontalSpacing(labelGap);
    dealer->setColumnStretch(2, 1);
    // The dealer grid counts its rows from 0 again.
    row = 0;
    for (const FieldSpec& f : kDealerFields) {
        auto [label, box] = makeLine(f, Frame2);
        addRow(dealer, label, box);
    }
    frame1Layout->addWidget(Frame2);

    // Group write: "Radio Count:", "Radio No.:", the button and the status; labels end
    // 20 twips before their boxes.
    auto* group = new QHBoxLayout;
    group->setSpacing(twipsToPixels(20, this));
    Label4 = rightLabel(Frame1, QStringLiteral("Label4"), ToolText::RadioCount);
    Label5 = rightLabel(Frame1, QStringLiteral("Label5"), ToolText::RadioNo);
    for (int i = 0; i < 2; ++i) {
        Text2[i] = new QLineEdit(Frame1);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setFixedWidth(boxWidth(this, 5));
        InstallFocusRules(Text2[i], false);
    }
    // Up to three digits, defaulting to 10. The validator accepts an empty box, so Command4_Click
    // checks the count again.
    Text2[0]->setMaxLength(3);
    Text2[0]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), Text2[0]));
    Text2[0]->setText(QStringLiteral("10"));
    // Shows the number of the radio being written during a group write; see ShowGroupState.
    Text2[1]->setReadOnly(true);
    Text2[1]->setText(QStringLiteral("0"));
    Label4->setBuddy(Text2[0]);
    Label5->setBuddy(Text2[1]);
    Command4 = new QPushButton(toolText(ToolText::MulWrite), Frame1);
    Command4->setObjectName(QStringLiteral("Command4"));
    Label6 = new QLabel(Frame1);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setMinimumWidth(boxWidth(this, 14));
    group->addWidget(Label4);
    group->addWidget(Text2[0]);
    group->addSpacing(twipsToPixels(300, this));
    group->addWidget(Label5);
    group->addWidget(Text2[1]);
    group->addSpacing(twipsToPixels(300, this));
    group->addWidget(Command4);
    group->addSpacing(twipsToPixels(150, this));
    // The status label takes whatever width is left in the row.
    group->addWidget(Label6, 1);
    frame1Layout->addLayout(group);

    // Bottom row: the port and the commands.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(labelGap);
    Label3 = rightLabel(this, QStringLiteral("Label3"), ToolText::ComPort);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(boxWidth(this, 8));
    Label3->setBuddy(Combo2);
    Command1 = new QPushButton(toolText(ToolText::Read), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(toolText(ToolText::Write), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(toolText(ToolText::Quit), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    bottom->addWidget(Label3);
    bottom->addWidget(Combo2);
    bottom->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setMinimumWidth(boxWidth(this, 9));
        bottom->addSpacing(twipsToPixels(120, this));
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    // The labels of the upper part and of the dealer frame end at the same place.
    int labelWidth = 0;
    // findChildren searches recursively, so Frame2's labels are found as well. Only labels that
    // sit in one of the two grids are measured.
    for (QLabel* l : Frame1->findChildren<QLabel*>())
        if (upper->indexOf(l) >= 0 || dealer->indexOf(l) >= 0)
            labelWidth = std::max(labelWidth, l->sizeHint().width());
    upper->setColumnMinimumWidth(0, labelWidth);
    const QMargins frameMargins = dealer->contentsMargins();
    // The dealer grid starts further right by its own left margin and Frame2's left margin. For
    // example, a widest label of 120 with margins of 9 and 1 gives 110, so both label columns end
    // at the same x.
    dealer->setColumnMinimumWidth(0, labelWidth - frameMargins.left() -
                                         Frame2->contentsMargins().left());

    // Tab and Shift+Tab follow the window: top to bottom, left to right in a row.
    QWidget* const order[] = {Check[0],         Check[1], Check[2], Check[3],  Text1[0],  Combo1[0],
                              Combo1[1],        Text1[1], Text1[2], Text1[6],  Text1[7],  Text1[3],
                              Text1Description, Text1[8], Text1[9], Text1[10], Text1[11], Text2[0],
                              Text2[1],         Command4, Combo2,   Command1,  Command2,  Command3};
    // Each widget is linked to the one before it, which gives the whole chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Started only at the end of Form_Load.
    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(kPortTimerMs);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // activated fires only on the operator's choice; programmatic changes are also wrapped in
    // QSignalBlocker.
    connect(Combo2, &QComboBox::activated, this, [this](int index) { Combo2_Click(index); });
    connect(ReShowComPortTimer, &QTimer::timeout, this, [this] { ReShowComPortTimer_Timer(); });
}

void FrmMain::Form_Load() {
    ToolData& data = m_link.data();
    // A fresh record built from today's date and an empty identity; the ShowByData at the end puts
    // both on screen.
    data.record = ResetInformationRecord(QDate::currentDate());
    data.identity = ToolIdentity{};
    for (QCheckBox* box : Check)
        box->setChecked(false);
    Label6->clear();

    // The port list; a port number that is not present gives way to the first port.
    const QList<SerialPortEntry> entries = ports();
    fillPortList(entries);
    // m_toolPort is the port commands use, and m_chosenPort is the operator's pick, which the
    // timer returns to. Example: a setting of 3 with ports 1 and 5 listed gives 1, which storePort
    // then writes back to the file.
    m_toolPort = m_settings.comPort;
    const bool present = std::any_of(entries.begin(), entries.end(),
                                     [this](const auto& e) { return e.number == m_toolPort; });
    if (!present)
        m_toolPort = entries.isEmpty() ? 0 : entries.first().number;
    m_chosenPort = m_toolPort;
    // Port 0 stands for no port; with it, the next command goes through havePort's warning.
    if (m_toolPort != 0) {
        selectPort(m_toolPort);
        storePort();
    } else {
        m_prompt.ask(promptKind(ToolText::NoComPort), toolText(ToolText::NoComPort),
                     PromptIcon::Warning, PromptButtons::Ok);
    }
    // Each problem LoadToolSettings found is shown once, at start.
    for (const ToolProblem& problem : m_settings.problems)
        m_prompt.ask(promptKind(problem.id), problem.text, PromptIcon::Warning, PromptButtons::Ok);

    ShowByData();
    // Started last, so the first refresh sees the port already chosen.
    ReShowComPortTimer->start();
}

void FrmMain::ShowByData() {
    const ToolData& data = m_link.data();
    const InformationRecord& r = data.record;
    Text1[0]->setText(r.areaCode);
    Text1[1]->setText(r.serialNumber);
    Text1[2]->setText(r.productionDate);
    Text1[3]->setText(r.maintainedDate);
    {
        // Keeps the description's change signal from firing for text that comes from the record.
        const QSignalBlocker blocker(Text1Description);
        Text1Description->setPlainText(DescriptionForDisplay(r.serviceDescription));
    }
    Text1[kVersionIndex]->setText(data.identity.firmwareText);
    Text1[6]->setText(r.manufactureCode);
    Text1[7]->setText(r.userCode);
    Text1[8]->setText(r.dealerCode);
    Text1[9]->setText(r.stockDate);
    Text1[10]->setText(r.sellDate);
    Text1[11]->setText(r.seller);
    // Only the factory check reflects the record; the other three keep whatever state they have.
    Check[2]->setChecked(r.factoryFlag);

    // Radio type: the model's name for KT41, otherwise the radio's own model code.
    while (Combo1[0]->count() > 1)
        Combo1[0]->removeItem(1);
    if (data.identity.modelCode == QLatin1String("KT41")) {
        Combo1[0]->setCurrentIndex(0);
    } else {
        Combo1[0]->addItem(data.identity.modelCode);
        Combo1[0]->setCurrentIndex(1);
    }
    Combo1[1]->setCurrentIndex(0); // the same band text for every band byte
}

// The reverse of ShowByData for the editable boxes. The checks, combos and version are not read
// back, so those parts of the record keep their values.
void FrmMain::GetDataByShow() {
    InformationRecord& r = m_link.data().record;
    r.areaCode = Text1[0]->text();
    r.serialNumber = Text1[1]->text();
    r.productionDate = Text1[2]->text();
    r.maintainedDate = Text1[3]->text();
    // Converts the text from the displayed form back to the record's form, the counterpart of
    // DescriptionForDisplay.
    r.serviceDescription = DescriptionForRecord(Text1Description->toPlainText());
    r.manufactureCode = Text1[6]->text();
    r.userCode = Text1[7]->text();
    r.dealerCode = Text1[8]->text();
    r.stockDate = Text1[9]->text();
    r.sellDate = Text1[10]->text();
    r.seller = Text1[11]->text();
}

void FrmMain::ShowGroupState() {
    // Runs through the link's groupChanged. Read and Write are disabled and Command4 becomes a
    // stop button while a group write runs.
    const bool running = m_link.toolState() == ToolState::GroupWrite;
    Command1->setEnabled(!running);
    Command2->setEnabled(!running);
    Command4->setText(toolText(running ? ToolText::StopMulWrite : ToolText::MulWrite));
    Text2[1]->setText(running ? QString::number(m_link.groupIndex()) : QString());
    switch (m_link.groupStatus()) {
    case GroupStatus::None:
        Label6->clear();
        break;
    case GroupStatus::WritingData:
        Label6->setText(toolText(ToolText::WritingData));
        break;
    case GroupStatus::WaitingNext:
        Label6->setText(toolText(ToolText::WaitingNext));
        break;
    }
}

QList<SerialPortEntry> FrmMain::ports() const {
    return ListSerialPorts(m_settings.settingsFile, m_scan);
}

// An unchanged list leaves the combo untouched, so its selection and any open drop-down survive
// the one-second refresh. A changed list is rebuilt with signals blocked.
void FrmMain::fillPortList(const QList<SerialPortEntry>& entries) {
    QStringList names;
    for (const SerialPortEntry& e : entries)
        names << PortName(e.number);
    QStringList shown;
    for (int i = 0; i < Combo2->count(); ++i)
        shown << Combo2->itemText(i);
    if (names == shown)
        return; // an open list stays as it is
    const QSignalBlocker blocker(Combo2);
    Combo2->clear();
    Combo2->addItems(names);
}

void FrmMain::selectPort(int number) {
    const QSignalBlocker blocker(Combo2);
    // Port 0, or a name not in the list (findText gives -1), leaves nothing selected.
    Combo2->setCurrentIndex(number == 0 ? -1 : Combo2->findText(PortName(number)));
}

// Without a port, refreshes the list, takes the first port and warns. The click still returns
// false even when a port was found this way; the next click uses it.
bool FrmMain::havePort() {
    if (m_toolPort != 0)
        return true;
    const QList<SerialPortEntry> entries = ports();
    fillPortList(entries);
    m_toolPort = entries.isEmpty() ? 0 : entries.first().number;
    selectPort(m_toolPort);
    m_prompt.ask(promptKind(ToolText::NoComPort), toolText(ToolText::NoComPort),
                 PromptIcon::Warning, PromptButtons::Ok);
    return false;
}

void FrmMain::Command1_Click() {
    if (havePort())
        m_link.Read(m_toolPort);
}

void FrmMain::Command2_Click() {
    if (havePort())
        m_link.Write(m_toolPort);
}

void FrmMain::Command3_Click() {
    close();
}

void FrmMain::Command4_Click() {
    // The port check comes first, even for stopping a group write.
    if (!havePort())
        return;
    if (m_link.toolState() == ToolState::GroupWrite) {
        m_link.StopGroupWrite();
        return;
    }
    bool ok = false;
    // Example: " 12 " gives 12 radios; an empty box or "0" leads to the BadRadioCount warning.
    const int count = Text2[0]->text().trimmed().toInt(&ok);
    if (!ok || count < 1) {
        m_prompt.ask(promptKind(ToolText::BadRadioCount), toolText(ToolText::BadRadioCount),
                     PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    m_link.StartGroupWrite(m_toolPort, count);
}

void FrmMain::Combo2_Click(int index) {
    const QString entry = Combo2->itemText(index);
    // An entry of three characters or fewer is ignored. Otherwise ParsePortName must yield a
    // number, which becomes both the port in use and the operator's choice and is written to the
    // file.
    if (entry.size() <= 3)
        return;
    if (const auto number = ParsePortName(entry)) {
        m_toolPort = *number;
        m_chosenPort = *number;
        storePort();
    }
}

void FrmMain::storePort() {
    const QString cause = SaveToolPort(m_settings.settingsFile, m_toolPort);
    // A failed write is reported only once per window, with the cause given as detail.
    if (cause.isEmpty() || m_portNotStoredTold)
        return;
    m_portNotStoredTold = true;
    m_prompt.ask(promptKind(ToolText::PortNotStored),
                 toolText(ToolText::PortNotStored).arg(m_toolPort), PromptIcon::Warning,
                 PromptButtons::Ok, cause);
}

void FrmMain::ReShowComPortTimer_Timer() {
    // A read or write under way keeps its port, shown as it was, whatever the system lists.
    if (m_link.toolState() != ToolState::Idle)
        return;
    const QList<SerialPortEntry> entries = ports();
    fillPortList(entries);
    // No port leaves m_toolPort at 0, so the next command goes through havePort.
    if (entries.isEmpty()) {
        m_toolPort = 0;
        selectPort(0);
        return;
    }
    // The operator's port whenever it is there; while it is away, the first port.
    const bool chosenPresent = std::any_of(
        entries.begin(), entries.end(), [this](const auto& e) { return e.number == m_chosenPort; });
    // Example: with 3 chosen but unplugged and ports 1 and 4 listed, 1 is used; when 3 comes back,
    // it is used again. Nothing is written to the file here.
    m_toolPort = chosenPresent ? m_chosenPort : entries.first().number;
    selectPort(m_toolPort);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // The port timer stops first, so no refresh runs while the link is shut down.
    ReShowComPortTimer->stop();
    m_link.Shutdown();
    event->accept();
}

} // namespace qm::infotool

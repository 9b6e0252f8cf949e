#include "editors/widgets/frmCommChInfo.h"

#include "common/widgets/Twips.h"
#include "editors/ChannelStore.h"
#include "editors/widgets/TextFieldFilter.h"
#include "model/Frequency.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qm {
namespace {

constexpr int kFocusDelayMs = 10;
constexpr int kScrollDampingMs = 500;
// Rows the grid shows at the least: few enough that the window fits the workspace of the
// main window at its default size, in Chinese fonts too.
constexpr int kVisibleRows = 14;
// The switch shown in a column 3..9.
const ChannelSwitchInfo& switchOf(int column) {
    return kChannelSwitches[size_t(column - kColumnFirstSwitch)];
}

// Header text of a column: the channel number, the frequencies, the switches.
TextId headerOf(int column) {
    switch (column) {
    case 0:
        return TextId::ChHeaderNo;
    case kColumnRxFreq:
        return TextId::ChHeaderRx;
    case kColumnTxFreq:
        return TextId::ChHeaderTx;
    default:
        return switchOf(column).header;
    }
}

// Width of a column in twips (the least it gets; wider where the texts need it).
int columnTwips(int column) {
    if (column == 0)
        return 500;
    return column <= kColumnTxFreq ? 1200 : 1000;
}

// List texts of columns 3..9 at positions 0 and 1.
QStringList listEntries(const AppContext& ctx, int column) {
    const ChannelSwitchInfo& s = switchOf(column);
    return {ctx.text(s.offText), ctx.text(s.onText)};
}

// The list text of a stored switch value; a value that is no list position shows nothing.
QString listText(const AppContext& ctx, int column, int value) {
    const QStringList entries = listEntries(ctx, column);
    return value >= 0 && value < entries.size() ? entries[value] : QString();
}

} // namespace

frmCommChInfo::frmCommChInfo(AppContext& ctx, MainWindowServices& mainWindow, QWidget* parent)
    : QWidget(parent), ctx(ctx), mainWindow(mainWindow) {
    setObjectName(QStringLiteral("frmCommChInfo"));
    if (!ValidGroup(ctx.doc.document.channels.CurrentGroup))
        ctx.doc.document.channels.CurrentGroup = 0; // a damaged file: show group A
    buildControls();
    Combo3->setCurrentIndex(Combo3->findText(ctx.doc.bandText));
    InitShowGrid();
    InitComboList();
    ChangShowByLanguage();
    SetGridData();
    firstActivation = true;
    moveCursor(1, 1);
    CurrentChannel = 1;
    showTitle();
    resize(sizeHint().expandedTo(QSize(twipsToPixels(10500, this), 0)));
}

frmCommChInfo::~frmCommChInfo() = default;

void frmCommChInfo::buildControls() {
    MSFlexGrid1 = new QTableWidget(kRows, kColumns, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MSFlexGrid1->setTabKeyNavigation(false);
    // The window scrolls to the cursor itself, so that its scroll rule sees only the
    // user's scrolling.
    MSFlexGrid1->setAutoScroll(false);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->horizontalHeader()->setSectionsClickable(false);
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->installEventFilter(this);
    // The row numbers take clicks for the row selection, the rows the context menu.
    MSFlexGrid1->viewport()->installEventFilter(this);

    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFrame(false);
    Text1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Text1));
    new TextFieldFilter(Text1, FrequencyKeyAccepted,
                        [this] { editorEnterPressed(EditCell.column); });
    Text1->installEventFilter(this);

    for (int i = 0; i < kChannelSwitchCount; ++i) {
        auto* combo = new QComboBox(MSFlexGrid1->viewport());
        combo->setObjectName(QStringLiteral("Combo8_%1").arg(i + 1));
        combo->installEventFilter(this);
        Combo8[i] = combo;
    }

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->addItems({kBand0Text, kBand1Text});
    Combo3->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(Combo3, &QComboBox::activated, this, &frmCommChInfo::Combo3_Click);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (int g = 0; g < kGroupCount; ++g)
        Combo1->addItem(GroupLetter(g));
    connect(Combo1, &QComboBox::activated, this, &frmCommChInfo::Combo1_Click);

    for (int k = 0; k < kGroupCount; ++k) {
        Label2[k] = new QLabel(this);
        Label2[k]->setObjectName(QStringLiteral("Label2_%1").arg(k));
        Combo2[k] = new QComboBox(this);
        Combo2[k]->setObjectName(QStringLiteral("Combo2_%1").arg(k));
        // Wide enough for any channel number.
        Combo2[k]->setMinimumContentsLength(3);
        connect(Combo2[k], &QComboBox::activated, this,
                [this, k](int index) { Combo2_Click(k, index); });
    }

    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    connect(CommandClose, &QPushButton::clicked, this, &QWidget::close);

    TimerFocus = new QTimer(this);
    TimerFocus->setObjectName(QStringLiteral("TimerFocus"));
    TimerFocus->setInterval(kFocusDelayMs);
    connect(TimerFocus, &QTimer::timeout, this, &frmCommChInfo::TimerFocus_Timer);
    ScrollTimer = new QTimer(this);
    ScrollTimer->setObjectName(QStringLiteral("ScrollTimer"));
    ScrollTimer->setInterval(kScrollDampingMs);
    ScrollTimer->setSingleShot(true); // it only stops itself

    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this,
            [this] { MSFlexGrid1_EnterCell(); });
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // A click on the cursor's own cell whose editor has been closed opens it again.
        if (row + 1 == gridRow() && column == gridCol() && !editorOpen())
            MSFlexGrid1_EnterCell();
    });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &frmCommChInfo::MSFlexGrid1_Scroll);
    buildRowMenu();

    // Band and group on the first line, the emergency list of the group beside them; the
    // six emergency pairs share one place, only the current group's is shown.
    auto* top = new QHBoxLayout;
    top->addWidget(Label3);
    top->addWidget(Combo3);
    top->addSpacing(twipsToPixels(400, this));
    top->addWidget(Label1);
    top->addWidget(Combo1);
    top->addSpacing(twipsToPixels(400, this));
    auto* emergency = new QGridLayout;
    emergency->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < kGroupCount; ++k) {
        emergency->addWidget(Label2[k], 0, 0);
        emergency->addWidget(Combo2[k], 0, 1);
    }
    top->addLayout(emergency);
    top->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CommandClose);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(MSFlexGrid1, 1);
    main->addLayout(bottom);
}

void frmCommChInfo::InitShowGrid() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 0) {
                // The fixed column: the channel numbers, shown like the header.
                item->setText(QString::number(r + 1));
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(palette().button());
                item->setForeground(palette().buttonText());
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            MSFlexGrid1->setItem(r, c, item);
        }
    }
    SetEditNoVisable();
}

void frmCommChInfo::ChangShowByLanguage() {
    Label3->setText(ctx.text(TextId::ChBandLabel));
    Label1->setText(ctx.text(TextId::ChGroupLabel));
    for (int k = 0; k < kGroupCount; ++k)
        Label2[k]->setText(ctx.text(TextId::ChEmergencyLabel) + QLatin1Char(' ') + GroupLetter(k));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << ctx.text(headerOf(c));
    MSFlexGrid1->setHorizontalHeaderLabels(headers);
    for (int column = kColumnFirstSwitch; column <= kColumnLast; ++column) {
        QComboBox* combo = listEditor(column);
        const QStringList entries = listEntries(ctx, column);
        combo->clear();
        combo->addItems(entries);
    }
    CommandClose->setText(ctx.text(TextId::CaptionClose));

    // Sizes: the least widths of the layout, widened where a header or a list editor needs
    // more; rows tall enough for the list editors.
    const QFontMetrics headerMetrics(MSFlexGrid1->horizontalHeader()->font());
    const int rowHeight = std::max({Combo8[0]->sizeHint().height(), Text1->sizeHint().height(),
                                    MSFlexGrid1->fontMetrics().height() + 8});
    int gridWidth = 0;
    for (int c = 0; c < kColumns; ++c) {
        int width = std::max(twipsToPixels(columnTwips(c), this),
                             headerMetrics.horizontalAdvance(headers[c]) + 16);
        if (c >= kColumnFirstSwitch)
            width = std::max(width, listEditor(c)->sizeHint().width());
        if (c == kColumnRxFreq || c == kColumnTxFreq)
            width = std::max(
                width,
                MSFlexGrid1->fontMetrics().horizontalAdvance(QStringLiteral("29.700000")) + 16);
        MSFlexGrid1->setColumnWidth(c, width);
        gridWidth += width;
    }
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    MSFlexGrid1->horizontalHeader()->setMinimumHeight(
        std::max(twipsToPixels(510, this), headerMetrics.height() + 10));
    const int frame = 2 * MSFlexGrid1->frameWidth();
    MSFlexGrid1->setMinimumWidth(gridWidth + frame +
                                 MSFlexGrid1->verticalScrollBar()->sizeHint().width());
    MSFlexGrid1->setMinimumHeight(MSFlexGrid1->horizontalHeader()->minimumHeight() +
                                  rowHeight * kVisibleRows + frame);
}

void frmCommChInfo::ReShowChInfoByLanguage() {
    ChangShowByLanguage();
    SetGridData();
}

int frmCommChInfo::group() const {
    return ctx.doc.document.channels.CurrentGroup;
}

void frmCommChInfo::setCell(int row, int column, const QString& text) {
    MSFlexGrid1->item(row - 1, column)->setText(text);
}

QString frmCommChInfo::cellText(int row, int column) const {
    if (row < 1 || row > kRows || column < 0 || column >= kColumns)
        return {};
    return MSFlexGrid1->item(row - 1, column)->text();
}

void frmCommChInfo::SetGridData() {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kColumns; ++c)
            setCell(r, c, QString());
    const ChannelTable& table = ctx.doc.document.channels;
    const int g = group();
    for (int p = 1; p <= ChannelCountOf(table, g); ++p)
        ShowChIfoData(RecordAt(table, g, p));
    showEmergencyLists();
}

QString frmCommChInfo::shownFrequency(const FixedText<8>& stored) {
    const StoredDisplay shown = StoredToDisplay(ctx.doc, stored);
    if (shown.notNumeric)
        ctx.ask(TextId::MsgNotIsNumeric, PromptIcon::None, PromptButtons::Ok);
    return shown.text;
}

void frmCommChInfo::ShowChIfoData(const ChannelRecord& record) {
    const int r = record.ChannelNo;
    if (r < 1 || r > kRows)
        return;
    setCell(r, kColumnRxFreq, shownFrequency(record.RxFreq));
    setCell(r, kColumnTxFreq, shownFrequency(record.TxFreq));
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        setCell(r, SwitchColumn(s.id), listText(ctx, SwitchColumn(s.id), record.*s.member));
}

void frmCommChInfo::InitComboList() {
    const ChannelTable& table = ctx.doc.document.channels;
    for (int k = 0; k < kGroupCount; ++k) {
        QList<int> numbers;
        for (int p = 1; p <= ChannelCountOf(table, k); ++p)
            numbers << RecordAt(table, k, p).ChannelNo;
        std::sort(numbers.begin(), numbers.end());
        QStringList entries;
        for (int n : numbers)
            entries << QString::number(n);
        Combo2[k]->clear();
        Combo2[k]->addItems(entries);
    }
}

// Each emergency list shows the entry of its EmergencyChannel (the first entry when there
// is none such); only the list and label of the current group are visible.
void frmCommChInfo::showEmergencyLists() {
    const OptionRecord& options = ctx.doc.document.options();
    for (int k = 0; k < kGroupCount; ++k) {
        QComboBox* list = Combo2[k];
        const int index = list->findText(QString::number(options.emergencyChannel(k) + 1));
        list->setCurrentIndex(index >= 0 ? index : (list->count() > 0 ? 0 : -1));
        list->setVisible(k == group());
        Label2[k]->setVisible(k == group());
    }
    Combo1->setCurrentIndex(group());
}

void frmCommChInfo::showTitle() {
    const int g = group();
    setWindowTitle(ctx.text(TextId::ChTitle) + QLatin1Char(' ') + QString::number(CurrentChannel) +
                   QStringLiteral("]---") + GroupLetter(g));
}

void frmCommChInfo::reShowGrid(int row) {
    showEmergencyLists();
    if (row < 1 || row > kRows)
        return;
    for (int c = 1; c < kColumns; ++c)
        setCell(row, c, QString());
    Text1->clear();
    const ChannelTable& table = ctx.doc.document.channels;
    if (const int position = FindChannelPosition(table, group(), row); position > 0)
        ShowChIfoData(RecordAt(table, group(), position));
}

void frmCommChInfo::Combo1_Click(int index) {
    if (index < 0 || index >= kGroupCount)
        return;
    SaveShowGridData();
    clearRowSelection();
    moveCursor(0, 0);
    EditCell.row = 0;
    SetEditNoVisable();
    ctx.doc.document.channels.CurrentGroup = static_cast<int16_t>(index);
    SetGridData();
    showTitle();
}

void frmCommChInfo::Combo2_Click(int k, int index) {
    bool ok = false;
    const int channel = Combo2[k]->itemText(index).toInt(&ok);
    if (!ok)
        return;
    ctx.doc.document.options().emergencyChannel(k) = static_cast<int16_t>(channel - 1);
    emit edited(Message(TextId::ChangeEmergencyChannel, {GroupLetter(k)}));
}

void frmCommChInfo::Combo3_Click(int index) {
    if (!loaded)
        return;
    const QString chosen = Combo3->itemText(index);
    if (chosen == ctx.doc.bandText)
        return;
    // Unsaved changes are offered to be saved first; Cancel there keeps everything.
    if (!mainWindow.offerToSaveChanges() || ctx.ask(TextId::MsgClearAll, PromptIcon::Warning,
                                                    PromptButtons::OkCancel) != PromptAnswer::Ok) {
        // The document keeps its band, and so does the list: showing the refused band would
        // claim a band the document does not have.
        const QSignalBlocker block(Combo3);
        Combo3->setCurrentIndex(Combo3->findText(ctx.doc.bandText));
        return;
    }
    SetBand(ctx.doc, chosen);
    mainWindow.LoadNewDoc_();
}

void frmCommChInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!firstActivation)
        return;
    firstActivation = false;
    // Once shown, the window behaves as if the cursor had entered cell (1, 1).
    QTimer::singleShot(0, this, [this] {
        loaded = true;
        MSFlexGrid1_EnterCell();
    });
}

void frmCommChInfo::closeEvent(QCloseEvent* event) {
    // Closing by the frame's button or CommandClose keeps the value still being edited; the
    // editors are put away so that a second close event does not commit it again.
    validateEdits();
    SetEditNoVisable();
    EditCell = {};
    TimerFocus->stop();
    QWidget::closeEvent(event);
}

} // namespace qm

#include "app/widgets/FrmImportChannels.h"

#include "model/AppContext.h"
#include "model/ChannelTable.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace qm {

// One row of the file as the table shows it.
struct ImportRowView {
    QString line;
    QString rx;
    QString tx;
    QString group;
    QString channel;
    QString result;
    bool skipped = false;
};

// The rows of the file for the table: a model over the plan's rows rather than a widget per
// cell, so that a list of many thousand rows opens at once.
class ImportRowsModel : public QAbstractTableModel {
public:
    enum Column { Line, Rx, Tx, Group, Channel, Result, ColumnCount };

    ImportRowsModel(const AppContext& ctx, const QPalette& palette)
        : m_headers{ctx.text(TextId::ImportColumnLine),    ctx.text(TextId::ImportColumnRx),
                    ctx.text(TextId::ImportColumnTx),      ctx.text(TextId::ImportColumnGroup),
                    ctx.text(TextId::ImportColumnChannel), ctx.text(TextId::ImportColumnResult)},
          m_skippedColour(palette.color(QPalette::Disabled, QPalette::Text)) {}

    void setRows(std::vector<ImportRowView> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const ImportRowView& row(int index) const { return m_rows[size_t(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const ImportRowView& row = m_rows[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return cell(row, index.column());
        case Qt::ForegroundRole:
            if (row.skipped)
                return m_skippedColour;
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == Result ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < ColumnCount)
            return m_headers[size_t(section)];
        return {};
    }

    static QString cell(const ImportRowView& row, int column) {
        switch (column) {
        case Line:
            return row.line;
        case Rx:
            return row.rx;
        case Tx:
            return row.tx;
        case Group:
            return row.group;
        case Channel:
            return row.channel;
        case Result:
            return row.result;
        default:
            return {};
        }
    }

private:
    std::array<QString, ColumnCount> m_headers;
    QColor m_skippedColour;
    std::vector<ImportRowView> m_rows;
};

FrmImportChannels::FrmImportChannels(AppContext& context, const QString& fileName,
                                     const QString& text, int shownGroup, QWidget* parent)
    : QDialog(parent), ctx(context), m_text(text),
      m_rows(std::make_unique<ImportRowsModel>(context, palette())),
      FrameWhere(new QGroupBox(this)), OptionGroup(new QRadioButton(FrameWhere)),
      ComboGroup(new QComboBox(FrameWhere)), OptionFileGroups(new QRadioButton(FrameWhere)),
      FrameHow(new QGroupBox(this)), OptionReplace(new QRadioButton(FrameHow)),
      OptionMerge(new QRadioButton(FrameHow)), CheckRenumber(new QCheckBox(this)),
      CheckSkipInvalid(new QCheckBox(this)), LabelRows(new QLabel(this)),
      TableRows(new QTableView(this)), LabelCounts(new QLabel(this)),
      LabelNotices(new QLabel(this)), ListNotices(new QListWidget(this)),
      CommandOK(new QPushButton(this)), CommandCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmImportChannels"));
    setWindowTitle(ctx.text(TextId::ImportCaption).arg(fileName));
    const auto name = [](QWidget* w, const char* objectName) {
        w->setObjectName(QString::fromLatin1(objectName));
    };
    name(FrameWhere, "FrameWhere");
    name(OptionGroup, "OptionGroup");
    name(ComboGroup, "ComboGroup");
    name(OptionFileGroups, "OptionFileGroups");
    name(FrameHow, "FrameHow");
    name(OptionReplace, "OptionReplace");
    name(OptionMerge, "OptionMerge");
    name(CheckRenumber, "CheckRenumber");
    name(CheckSkipInvalid, "CheckSkipInvalid");
    name(LabelRows, "LabelRows");
    name(TableRows, "TableRows");
    name(LabelCounts, "LabelCounts");
    name(LabelNotices, "LabelNotices");
    name(ListNotices, "ListNotices");
    name(CommandOK, "CommandOK");
    name(CommandCancel, "CommandCancel");

    FrameWhere->setTitle(ctx.text(TextId::ImportWhereFrame));
    OptionGroup->setText(ctx.text(TextId::ImportIntoGroup));
    for (int g = 0; g < kGroupCount; ++g)
        ComboGroup->addItem(GroupLetter(g));
    ComboGroup->setCurrentIndex(ValidGroup(shownGroup) ? shownGroup : 0);
    ComboGroup->setAccessibleName(ctx.text(TextId::ImportIntoGroup).remove(QLatin1Char('&')));
    OptionFileGroups->setText(ctx.text(TextId::ImportFileGroups));
    OptionFileGroups->setToolTip(ctx.text(TextId::ImportFileGroupsTip));
    FrameHow->setTitle(ctx.text(TextId::ImportHowFrame));
    OptionReplace->setText(ctx.text(TextId::ImportReplace));
    OptionMerge->setText(ctx.text(TextId::ImportMerge));
    CheckRenumber->setText(ctx.text(TextId::ImportRenumber));
    CheckSkipInvalid->setText(ctx.text(TextId::ImportSkipInvalid));
    LabelRows->setText(ctx.text(TextId::ImportRowsLabel));
    LabelRows->setBuddy(TableRows);
    LabelCounts->setWordWrap(true);
    LabelNotices->setText(ctx.text(TextId::ImportNoticesLabel));
    LabelNotices->setBuddy(ListNotices);
    CommandOK->setText(ctx.text(TextId::CaptionOk));
    CommandCancel->setText(ctx.text(TextId::CaptionCancel));
    CommandOK->setDefault(true);
    CommandCancel->setAutoDefault(false);

    TableRows->setModel(m_rows.get());
    TableRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableRows->setSelectionMode(QAbstractItemView::SingleSelection);
    TableRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableRows->setTabKeyNavigation(false);
    TableRows->setWordWrap(false);
    TableRows->verticalHeader()->hide();
    TableRows->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    TableRows->horizontalHeader()->setStretchLastSection(true);
    TableRows->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ListNotices->setWordWrap(true);

    // The choices, each in its group of exclusive buttons.
    auto* where = new QButtonGroup(this);
    where->addButton(OptionGroup);
    where->addButton(OptionFileGroups);
    auto* how = new QButtonGroup(this);
    how->addButton(OptionReplace);
    how->addButton(OptionMerge);
    OptionGroup->setChecked(true);
    OptionReplace->setChecked(true);

    auto* whereLayout = new QGridLayout(FrameWhere);
    whereLayout->addWidget(OptionGroup, 0, 0);
    whereLayout->addWidget(ComboGroup, 0, 1, Qt::AlignLeft);
    whereLayout->addWidget(OptionFileGroups, 1, 0, 1, 2);
    whereLayout->setColumnStretch(1, 1);
    auto* howLayout = new QVBoxLayout(FrameHow);
    howLayout->addWidget(OptionReplace);
    howLayout->addWidget(OptionMerge);
    auto* frames = new QHBoxLayout;
    frames->addWidget(FrameWhere, 1);
    frames->addWidget(FrameHow, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckRenumber);
    checks->addSpacing(16);
    checks->addWidget(CheckSkipInvalid);
    checks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(checks);
    layout->addWidget(LabelRows);
    layout->addWidget(TableRows, 3);
    layout->addWidget(LabelCounts);
    layout->addWidget(LabelNotices);
    layout->addWidget(ListNotices, 1);
    layout->addLayout(buttons);

    setTabOrder(OptionGroup, ComboGroup);
    setTabOrder(ComboGroup, OptionFileGroups);
    setTabOrder(OptionFileGroups, OptionReplace);
    setTabOrder(OptionReplace, OptionMerge);
    setTabOrder(OptionMerge, CheckRenumber);
    setTabOrder(CheckRenumber, CheckSkipInvalid);
    setTabOrder(CheckSkipInvalid, TableRows);
    setTabOrder(TableRows, ListNotices);
    setTabOrder(ListNotices, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    // Of two exclusive buttons only the one turned on plans again.
    for (QRadioButton* option : {OptionGroup, OptionFileGroups, OptionReplace, OptionMerge})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                replan();
        });
    for (QCheckBox* check : {CheckRenumber, CheckSkipInvalid})
        connect(check, &QCheckBox::toggled, this, [this] { replan(); });
    connect(ComboGroup, &QComboBox::currentIndexChanged, this, [this] { replan(); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmImportChannels::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Wide enough for the choices side by side and a row's reason, inside a 1366x768 screen.
    resize(960, 620);
    replan();
}

FrmImportChannels::~FrmImportChannels() = default;

std::optional<int> FrmImportChannels::targetGroup() const {
    if (OptionFileGroups->isChecked())
        return std::nullopt;
    return ComboGroup->currentIndex();
}

int FrmImportChannels::rowCount() const {
    return m_rows->rowCount();
}

QString FrmImportChannels::cellText(int row, int column) const {
    return ImportRowsModel::cell(m_rows->row(row), column);
}

void FrmImportChannels::showChoices() {
    ComboGroup->setEnabled(OptionGroup->isChecked());
}

void FrmImportChannels::replan() {
    showChoices();
    const ChannelTextRead read = ChannelRowsFromCsv(m_text, ctx.doc, targetGroup());
    std::vector<ImportRowView> views;
    for (const ChannelRow& row : read.rows)
        views.push_back({QString(), row.rx.toMHzText(), row.tx.toMHzText(), GroupLetter(row.group),
                         QString::number(row.channel), ctx.text(TextId::ImportRowNew), false});
    for (const ChannelTextError& error : read.errors)
        views.push_back({QString::number(error.line),
                         {},
                         {},
                         {},
                         {},
                         ctx.text(TextId::ImportRowRefused).arg(error.text(ctx.languageId)),
                         true});
    m_rows->setRows(std::move(views));
    TableRows->resizeColumnsToContents();
    CommandOK->setEnabled(read.ok() && !read.rows.empty());
}

void FrmImportChannels::CommandOK_Click() {
    accept();
}

} // namespace qm

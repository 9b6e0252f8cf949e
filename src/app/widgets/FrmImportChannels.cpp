/*
 * Previews a channel-list import without touching the document: the dialog keeps the file's bytes
 * and runs PlanChannelImport against the document again on every change of a choice, then shows
 * the plan in a table model, a label on how the file was read, the counts and a notices list. The
 * constructor plans once with default options to learn whether the file names groups, then
 * setChoices sets the controls with their signals blocked and plans once more. ImportRowsModel
 * holds only a pointer to the dialog's m_plan and a snapshot of occupied channels, making each
 * cell's text on request, so show must follow every new plan. OK is enabled only for a plan that
 * is ok, and it accepts only after a yes to the question.
 */
#include "app/widgets/FrmImportChannels.h"

#include "common/TextMessage.h"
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

#include <algorithm>
#include <array>
#include <bitset>

namespace qm {

namespace {

// A row that keeps the import from going ahead, and one that is passed over.
const QColor kRefusingRow(170, 0, 0);

// "Frequency: 27.500000 MHz is outside the band ..." for each fault of a row.
QString ProblemsText(const std::vector<ChannelTextError>& problems, int languageId) {
    // Each problem gives its own text when it has no column, or the column and that text filled
    // into the ImportProblem pattern; an empty list gives an empty string.
    QStringList parts;
    for (const ChannelTextError& problem : problems) {
        const QString what = problem.problem.text(languageId);
        parts << (problem.column.isEmpty()
                      ? what
                      : text(TextId::ImportProblem, languageId).arg(problem.column, what));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

// The rows of the plan for the table: a model that makes each cell's text when it is shown
// rather than a widget item per cell, so that a list of many thousand rows opens at once.
class ImportRowsModel : public QAbstractTableModel {
public:
    // This order is both the table's column order and the index into m_headers; Result must stay
    // last, because buildControls sizes each column before it and lets the last section stretch.
    enum Column { Line, Rx, Tx, Group, Channel, Result, ColumnCount };
    // Which channels of each group the document holds now (index: channel number).
    using Occupied = std::array<std::bitset<kChannelsPerGroup + 1>, kGroupCount>;

    // passedOver is the colour of rows not taken; the dialog passes its palette's disabled text
    // colour. The headers are fetched once, in the language of the moment.
    ImportRowsModel(const AppContext& ctx, const QColor& passedOver)
        : m_languageId(ctx.languageId), m_headers{ctx.text(TextId::ImportColumnLine),
                                                  ctx.text(TextId::ImportColumnRx),
                                                  ctx.text(TextId::ImportColumnTx),
                                                  ctx.text(TextId::ImportColumnGroup),
                                                  ctx.text(TextId::ImportColumnChannel),
                                                  ctx.text(TextId::ImportColumnResult)},
          m_passedOver(passedOver) {}

    // The model keeps only the pointer, so the plan must outlive it and show must be called again
    // each time the plan changes; the reset makes the view drop and rebuild every row. The dialog
    // always passes its own m_plan, whose address stays the same while replan assigns new contents
    // to it.
    void show(const ChannelImportPlan* plan, const Occupied& occupied) {
        beginResetModel();
        m_plan = plan;
        m_occupied = occupied;
        endResetModel();
    }
    const QString& header(int column) const { return m_headers[size_t(column)]; }

    // No plan means no rows; a valid parent gets none because the model is a flat table.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_plan ? 0 : int(m_plan->rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !m_plan)
            return {};
        const PlannedRow& row = m_plan->rows[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return cell(index.row(), index.column());
        // Red only for an invalid row that blocks the whole import; a skipped invalid row or an
        // empty row gets the dimmed colour; a taken row keeps the view's default.
        case Qt::ForegroundRole:
            if (row.fate == RowFate::Invalid && !m_plan->options.skipInvalid)
                return kRefusingRow;
            if (row.fate != RowFate::Taken)
                return m_passedOver;
            return {};
        // Numbers and group letters line up on the right; the result text reads from the left.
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

    // Expects a shown plan and a row index below rowCount(); the dialog's cellText hands this same
    // text to its callers.
    QString cell(int index, int column) const {
        const PlannedRow& row = m_plan->rows[size_t(index)];
        const bool taken = row.fate == RowFate::Taken;
        switch (column) {
        case Line:
            return QString::number(row.line);
        case Rx:
            // For a row not taken, Rx shows the row's frequency field as read, and Tx, group and
            // channel stay blank.
            return taken ? row.row.rx.toMHzText() : row.frequency;
        case Tx:
            return taken ? row.row.tx.toMHzText() : QString();
        case Group:
            return taken ? GroupLetter(row.row.group) : QString();
        case Channel:
            return taken ? QString::number(row.row.channel) : QString();
        case Result:
            return result(row);
        default:
            return {};
        }
    }

private:
    QString result(const PlannedRow& row) const {
        switch (row.fate) {
        case RowFate::Taken:
            // A taken row reads as a replacement when the document held that group and channel
            // when show was called, else as new; for example, a row for group B channel 5 while B
            // already has channel 5 replaces it.
            return text(m_occupied[size_t(row.row.group)][size_t(row.row.channel)]
                            ? TextId::ImportRowReplaces
                            : TextId::ImportRowNew,
                        m_languageId);
        case RowFate::Empty:
            return text(TextId::ImportRowEmpty, m_languageId);
        case RowFate::Invalid:
            // Invalid rows read as skipped or refused according to the plan's skipInvalid option,
            // followed by all their problems joined with semicolons.
            return text(m_plan->options.skipInvalid ? TextId::ImportRowSkipped
                                                    : TextId::ImportRowRefused,
                        m_languageId)
                .arg(ProblemsText(row.problems, m_languageId));
        }
        // Reached only by a fate outside the three handled above; the cell is then blank.
        return {};
    }

    int m_languageId;
    std::array<QString, ColumnCount> m_headers;
    QColor m_passedOver;
    const ChannelImportPlan* m_plan = nullptr;
    // Indexed by group, then by channel number; filled by showPlan from the document.
    Occupied m_occupied{};
};

// The row model is built before buildControls, which hands it to the table and reads its headers
// to size the columns.
FrmImportChannels::FrmImportChannels(AppContext& context, const QString& fileName,
                                     const QByteArray& bytes, int shownGroup, QWidget* parent)
    : QDialog(parent), ctx(context), m_bytes(bytes),
      m_rows(std::make_unique<ImportRowsModel>(
          context, palette().color(QPalette::Disabled, QPalette::Text))),
      FrameWhere(new QGroupBox(this)), OptionGroup(new QRadioButton(FrameWhere)),
      ComboGroup(new QComboBox(FrameWhere)), OptionFileGroups(new QRadioButton(FrameWhere)),
      FrameHow(new QGroupBox(this)), OptionReplace(new QRadioButton(FrameHow)),
      OptionMerge(new QRadioButton(FrameHow)), CheckRenumber(new QCheckBox(this)),
      CheckSkipInvalid(new QCheckBox(this)), LabelFile(new QLabel(this)),
      LabelRows(new QLabel(this)), TableRows(new QTableView(this)), LabelCounts(new QLabel(this)),
      LabelNotices(new QLabel(this)), ListNotices(new QListWidget(this)),
      CommandOK(new QPushButton(this)), CommandCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmImportChannels"));
    setWindowTitle(ctx.text(TextId::ImportCaption).arg(fileName));
    buildControls();
    // A shownGroup outside the valid groups falls back to the first entry of the combo.
    ComboGroup->setCurrentIndex(ValidGroup(shownGroup) ? shownGroup : 0);

    // Planned first as the file names its groups, to see whether it names any.
    ChannelImportOptions start;
    // The default options carry no target group, which setChoices and options() treat as the
    // groups the file names.
    m_plan = PlanChannelImport(m_bytes, ctx.doc, start);
    // On a file error the constructor stops before setChoices, so no choice is ticked and the
    // table, labels and notices stay empty.
    if (!m_plan.fileErrors.empty())
        return;
    const bool hasGroupColumn =
        m_plan.dialect.headerFields.contains(QStringLiteral("Group"), Qt::CaseInsensitive);
    // The file names groups when its header has a Group column (in any letter case) or when any
    // taken row landed outside the first group; otherwise every row goes into the combo's group.
    const bool namesGroups =
        hasGroupColumn || std::any_of(m_plan.rows.begin(), m_plan.rows.end(), [](const auto& r) {
            return r.fate == RowFate::Taken && r.row.group != 0;
        });
    if (!namesGroups)
        start.targetGroup = ComboGroup->currentIndex();
    // start keeps its default merge, renumber and skipInvalid values; setChoices plans a second
    // time with the target decided here.
    setChoices(start);
}

// Defined here, where ImportRowsModel is a complete type, because the unique_ptr member has to
// delete it.
FrmImportChannels::~FrmImportChannels() = default;

void FrmImportChannels::buildControls() {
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
    name(LabelFile, "LabelFile");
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
    // The accessible names drop the '&' mnemonic marker that the visible label texts carry.
    ComboGroup->setAccessibleName(ctx.text(TextId::ImportIntoGroup).remove(QLatin1Char('&')));
    OptionFileGroups->setText(ctx.text(TextId::ImportFileGroups));
    OptionFileGroups->setToolTip(ctx.text(TextId::ImportFileGroupsTip));
    FrameHow->setTitle(ctx.text(TextId::ImportHowFrame));
    OptionReplace->setText(ctx.text(TextId::ImportReplace));
    OptionMerge->setText(ctx.text(TextId::ImportMerge));
    CheckRenumber->setText(ctx.text(TextId::ImportRenumber));
    CheckSkipInvalid->setText(ctx.text(TextId::ImportSkipInvalid));
    LabelFile->setWordWrap(true);
    LabelFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelRows->setText(ctx.text(TextId::ImportRowsLabel));
    // The label's mnemonic moves focus to the table; LabelNotices does the same for the list
    // below.
    LabelRows->setBuddy(TableRows);
    TableRows->setAccessibleName(ctx.text(TextId::ImportRowsLabel).remove(QLatin1Char('&')));
    LabelCounts->setWordWrap(true);
    LabelNotices->setText(ctx.text(TextId::ImportNoticesLabel));
    LabelNotices->setBuddy(ListNotices);
    ListNotices->setAccessibleName(ctx.text(TextId::ImportNoticesLabel).remove(QLatin1Char('&')));
    CommandOK->setText(ctx.text(TextId::CaptionOk));
    CommandCancel->setText(ctx.text(TextId::CaptionCancel));
    // Enter imports (after the question); the list and the table never take it over.
    CommandOK->setDefault(true);
    CommandCancel->setAutoDefault(false);

    TableRows->setModel(m_rows.get());
    TableRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableRows->setSelectionMode(QAbstractItemView::SingleSelection);
    TableRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move in it.
    TableRows->setTabKeyNavigation(false);
    TableRows->setWordWrap(false);
    TableRows->verticalHeader()->hide();
    // Rows are six pixels taller than the font, since the vertical header that would size them is
    // hidden.
    TableRows->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The columns as wide as their header or their widest value; the result takes the rest.
    const QFontMetrics metrics = fontMetrics();
    // Sample widest values for Line, Rx, Tx, Group and Channel, one for each column before Result.
    const QString widest[] = {QStringLiteral("000000"), QStringLiteral("0000.000000"),
                              QStringLiteral("0000.000000"), QStringLiteral("W"),
                              QStringLiteral("00")};
    // Each width is the larger of header and sample plus 24 pixels, so a header of 40 pixels over
    // a sample of 70 gives a 94-pixel column.
    for (int column = 0; column < ImportRowsModel::Result; ++column)
        TableRows->horizontalHeader()->resizeSection(
            column, std::max(metrics.horizontalAdvance(m_rows->header(column)),
                             metrics.horizontalAdvance(widest[column])) +
                        24);
    TableRows->horizontalHeader()->setStretchLastSection(true);
    ListNotices->setWordWrap(true);
    // Room for the usual notices without scrolling: a few causes and the notices proper.
    ListNotices->setMinimumHeight(fontMetrics().lineSpacing() * 6 + 8);
    // Several notices can be selected at once, for example to copy them.
    ListNotices->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The choices, each pair in its group of exclusive buttons.
    auto* where = new QButtonGroup(this);
    where->addButton(OptionGroup);
    where->addButton(OptionFileGroups);
    // Each pair needs its own button group, because all four radio buttons share the dialog and
    // the two frames would otherwise not keep their choices apart.
    auto* how = new QButtonGroup(this);
    how->addButton(OptionReplace);
    how->addButton(OptionMerge);

    // The choice beside the list stands as tall as the list, so that both start at the top
    // of the frame, level with the first choice of the other frame.
    OptionGroup->setMinimumHeight(ComboGroup->sizeHint().height());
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
    layout->addWidget(LabelFile);
    layout->addWidget(LabelRows);
    layout->addWidget(TableRows, 2);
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
    // The combo is disabled unless OptionGroup is on, so in use this replans only while the combo
    // decides the target.
    connect(ComboGroup, &QComboBox::currentIndexChanged, this, [this] { replan(); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmImportChannels::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Wide enough for the choices side by side and a row's reason, inside a 1366x768 screen.
    resize(980, 640);
}

// Signals are blocked while the controls are set, so the several toggles plan nothing, and the one
// replan at the end plans from the final state.
void FrmImportChannels::setChoices(const ChannelImportOptions& options) {
    const QList<QWidget*> controls = {OptionGroup, ComboGroup,    OptionFileGroups, OptionReplace,
                                      OptionMerge, CheckRenumber, CheckSkipInvalid};
    for (QWidget* control : controls)
        control->blockSignals(true);
    // With no target group the combo keeps its index, ready for when the user turns OptionGroup
    // on.
    if (options.targetGroup)
        ComboGroup->setCurrentIndex(*options.targetGroup);
    OptionGroup->setChecked(options.targetGroup.has_value());
    OptionFileGroups->setChecked(!options.targetGroup.has_value());
    OptionReplace->setChecked(!options.merge);
    OptionMerge->setChecked(options.merge);
    CheckRenumber->setChecked(options.renumber);
    CheckSkipInvalid->setChecked(options.skipInvalid);
    for (QWidget* control : controls)
        control->blockSignals(false);
    replan();
}

// With OptionFileGroups on, targetGroup stays empty whatever the combo shows.
ChannelImportOptions FrmImportChannels::options() const {
    ChannelImportOptions options;
    if (OptionGroup->isChecked())
        options.targetGroup = ComboGroup->currentIndex();
    options.merge = OptionMerge->isChecked();
    options.renumber = CheckRenumber->isChecked();
    options.skipInvalid = CheckSkipInvalid->isChecked();
    return options;
}

int FrmImportChannels::rowCount() const {
    return m_rows->rowCount();
}

QString FrmImportChannels::cellText(int row, int column) const {
    return m_rows->cell(row, column);
}

// Every plan starts from the file's bytes and the document as they are, never from the previous
// plan.
void FrmImportChannels::replan() {
    m_plan = PlanChannelImport(m_bytes, ctx.doc, options());
    showPlan();
}

void FrmImportChannels::showPlan() {
    const int lang = ctx.languageId;
    // The combo is enabled only while it decides the target group.
    ComboGroup->setEnabled(OptionGroup->isChecked());

    const ChannelListDialect& dialect = m_plan.dialect;
    // At most eight header fields are listed, followed by "..." when the header has more; a header
    // of 11 fields shows the first 8 and then "...".
    QStringList fields = dialect.headerFields.mid(0, 8);
    if (dialect.headerFields.size() > fields.size())
        fields << QStringLiteral("...");
    LabelFile->setText(
        text(dialect.decimalComma ? TextId::ImportFileReadDecimalComma : TextId::ImportFileRead,
             lang)
            .arg(EncodingName(dialect.encoding).text(lang),
                 SeparatorName(dialect.separator).text(lang), QString::number(dialect.headerLine),
                 fields.join(text(TextId::ImportGroupSeparator, lang))));

    // Occupancy is taken from the document now, so the model can tell a new channel from a
    // replacement; rows with a channel number that is not valid are left out, which also keeps the
    // bitset index in range.
    ImportRowsModel::Occupied occupied{};
    for (int g = 0; g < kGroupCount; ++g)
        for (const ChannelRow& row : GroupRows(ctx.doc, g))
            if (ValidChannel(row.channel))
                occupied[size_t(g)][size_t(row.channel)] = true;
    m_rows->show(&m_plan, occupied);

    QString counts = m_plan.summary(lang);
    // The hint to take the other rows is added only when the plan is refused, invalid rows are not
    // already being skipped, and skipping them would still leave at least one row taken.
    if (!m_plan.ok() && !m_plan.options.skipInvalid && m_plan.invalid > 0 && m_plan.taken > 0)
        counts += QLatin1Char('\n') + text(TextId::ImportTakeOthers, lang);
    LabelCounts->setText(counts);

    // The problem report comes first, then the notices; a single placeholder line stands in when
    // both are empty.
    ListNotices->clear();
    ListNotices->addItems(m_plan.problemReport(lang));
    ListNotices->addItems(m_plan.noticeLines(lang));
    if (ListNotices->count() == 0)
        ListNotices->addItem(text(TextId::ImportNoNotices, lang));
    // A notice wider than the list is read whole in its tooltip.
    for (int i = 0; i < ListNotices->count(); ++i)
        ListNotices->item(i)->setToolTip(ListNotices->item(i)->text());

    // OK follows the plan as it is now, so each change of choice can enable or disable it.
    CommandOK->setEnabled(m_plan.ok());
}

bool FrmImportChannels::confirmImport() {
    const int lang = ctx.languageId;
    QStringList letters;
    for (const PlannedGroup& group : m_plan.groups)
        letters << GroupLetter(group.group);
    const bool merge = m_plan.options.merge;
    TextMessage question;
    // One group gets a message chosen by the count of channels with its letter; two or more get
    // the count and the letters joined by the group separator, in the order of m_plan.groups.
    if (letters.size() == 1)
        question = CountMessage(merge ? TextId::AskImportMergeOne : TextId::AskImportReplaceOne,
                                merge ? TextId::AskImportMergeMany : TextId::AskImportReplaceMany,
                                m_plan.taken, {letters.front()});
    else
        question =
            Message(merge ? TextId::AskImportMergeGroupsMany : TextId::AskImportReplaceGroupsMany,
                    {QString::number(m_plan.taken),
                     letters.join(text(TextId::ImportGroupSeparator, lang))});
    // The channels the import removes are said in the question too (the emergency channel
    // that moves is told once the import is made, as after every change that removes it).
    QStringList lines{question.text(lang)};
    // Each removed-channel notice is added as a paragraph of its own after the question.
    for (const ImportNotice& notice : m_plan.notices)
        if (notice.kind == NoticeKind::Removed)
            lines << notice.text(lang);
    return ctx.prompt.ask(question.id, lines.join(QStringLiteral("\n\n")), PromptIcon::Question,
                          PromptButtons::YesNo) == PromptAnswer::Yes;
}

void FrmImportChannels::CommandOK_Click() {
    // Checks the plan again before asking, and a no to the question leaves the window open with
    // its choices.
    if (!m_plan.ok())
        return;
    if (confirmImport())
        accept();
}

} // namespace qm

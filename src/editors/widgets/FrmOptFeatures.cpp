#include "editors/widgets/FrmOptFeatures.h"

#include "common/widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace qm {
namespace {

constexpr int kLabelGapTwips = 100;
constexpr int kIndentTwips = 300;
constexpr int kColumnGapTwips = 300;
constexpr int kListColumns = 2;
constexpr int kListsPerColumn = (kOptionListCount + kListColumns - 1) / kListColumns;

// The column of the list at a place of the window's order.
constexpr int listColumn(int row) {
    return row / kListsPerColumn;
}

// The check boxes of a frame stand in rows of two, read left to right.
void placeBox(QGridLayout* grid, QCheckBox* box, int place) {
    grid->addWidget(box, place / 2, place % 2);
}

} // namespace

FrmOptFeatures::FrmOptFeatures(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmOptFeatures"));
    buildControls();
    fillLists();
    ChangShowByLanguage();
    showOptions();
    resize(sizeHint());
}

// The lists read in the window's order down two columns, each label left of its list; the
// check boxes stand below them, the mode frame, the frame of "Single Change Data" and the two
// protection boxes side by side, the boxes of each frame in rows of two, the Close button at
// the bottom right. So the window fits the workspace of the main window at its default size. Tab
// follows that order, as the controls are made in it.
void FrmOptFeatures::buildControls() {
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(twipsToPixels(kLabelGapTwips, this));
    lists->setColumnMinimumWidth(2, twipsToPixels(kColumnGapTwips, this));
    for (int row = 0; row < kOptionListCount; ++row) {
        const int i = optionListWindowOrder()[size_t(row)];
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->setMaxVisibleItems(20);
        Label1[i]->setBuddy(Combo1[i]);
        connect(Combo1[i], &QComboBox::activated, this, [this, i](int position) {
            SaveOptFeat(i, position);
            emit edited(Message(TextId::ChangeOptions));
        });
        const int column = listColumn(row) * 3;
        lists->addWidget(Label1[i], row % kListsPerColumn, column);
        lists->addWidget(Combo1[i], row % kListsPerColumn, column + 1);
    }

    for (int box = 0; box < kOptionCheckBoxCount; ++box) {
        Check1[box] = new QCheckBox(this);
        Check1[box]->setObjectName(QStringLiteral("Check1_%1").arg(box));
        Check1[box]->setVisible(optionCheckBoxes()[box].shown);
        connect(Check1[box], &QCheckBox::clicked, this, [this, box](bool ticked) {
            SaveOptFeat(kCheckBoxCodeBase + box, ticked ? 1 : 0);
            emit edited(Message(TextId::ChangeOptions));
        });
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* modes = new QGridLayout(Frame1);
    for (int box = kFirstModeBox; box <= kLastModeBox; ++box)
        placeBox(modes, Check1[box], box - kFirstModeBox);
    modes->setRowStretch(modes->rowCount(), 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* single = new QVBoxLayout(Frame2);
    single->addWidget(Check1[kSingleChangeDataBox]);
    auto* channelOptions = new QGridLayout;
    channelOptions->setContentsMargins(twipsToPixels(kIndentTwips, this), 0, 0, 0);
    int place = 0;
    for (int box = kFirstChannelOptionBox; box <= kLastChannelOptionBox; ++box)
        if (optionCheckBoxes()[box].shown)
            placeBox(channelOptions, Check1[box], place++);
    single->addLayout(channelOptions);
    single->addStretch(1);

    auto* protection = new QVBoxLayout;
    protection->addWidget(Check1[16]);
    protection->addWidget(Check1[17]);
    protection->addStretch(1);

    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    connect(CommandClose, &QPushButton::clicked, this, &QWidget::close);
    auto* close = new QVBoxLayout;
    close->addStretch(1);
    close->addWidget(CommandClose);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Frame1);
    boxes->addWidget(Frame2);
    boxes->addLayout(protection);
    boxes->addStretch(1);
    boxes->addLayout(close);

    auto* main = new QVBoxLayout(this);
    main->addLayout(lists);
    main->addLayout(boxes);
    main->addStretch(1);
}

// Entries are rewritten, so each list keeps its length; the shown position is set again by
// showOptions.
void FrmOptFeatures::fillLists() {
    std::array<int, kListColumns> widths{};
    for (int row = 0; row < kOptionListCount; ++row) {
        const int i = optionListWindowOrder()[size_t(row)];
        const QSignalBlocker block(Combo1[i]);
        Combo1[i]->clear();
        Combo1[i]->addItems(optionListEntries(i, ctx.languageId));
        int& width = widths[size_t(listColumn(row))];
        width = std::max(width, Combo1[i]->sizeHint().width());
    }
    // One width for the lists of a column: the longest entry of any of them.
    for (int row = 0; row < kOptionListCount; ++row)
        Combo1[optionListWindowOrder()[size_t(row)]]->setMinimumWidth(
            widths[size_t(listColumn(row))]);
}

void FrmOptFeatures::ChangShowByLanguage() {
    setWindowTitle(ctx.text(TextId::OptTitle));
    for (int i = 0; i < kOptionListCount; ++i)
        Label1[i]->setText(optionListLabel(i, ctx.languageId));
    for (int box = 0; box < kOptionCheckBoxCount; ++box)
        Check1[box]->setText(optionCheckBoxes()[box].caption.text(ctx.languageId));
    Frame1->setTitle(ctx.text(TextId::OptModeFrame));
    CommandClose->setText(ctx.text(TextId::CaptionClose));
}

// Showing a value counts as choosing it: each list and each box is set from a copy taken
// at the start and stored, in the window's order (lists 0..21, boxes 0..9 and 11..17).
void FrmOptFeatures::showOptions() {
    const OptionRecord copy = ctx.doc.document.options();
    for (int i = 0; i < kOptionListCount; ++i) {
        const int position = Combo1[i]->count() > 0 ? ShownListPosition(copy, i) : -1;
        const QSignalBlocker block(Combo1[i]);
        Combo1[i]->setCurrentIndex(position);
        if (position >= 0)
            SaveOptFeat(i, position);
    }
    for (int box = 0; box < kOptionCheckBoxCount; ++box) {
        if (!optionCheckBoxes()[box].field)
            continue;
        const bool ticked = ShownCheckState(copy, box);
        setBox(box, ticked);
        SaveOptFeat(kCheckBoxCodeBase + box, ticked ? 1 : 0);
    }
}

void FrmOptFeatures::ReShowData() {
    fillLists();
    showOptions();
}

void FrmOptFeatures::setBox(int box, bool ticked) {
    const QSignalBlocker block(Check1[box]);
    Check1[box]->setChecked(ticked);
}

void FrmOptFeatures::SaveOptFeat(int code, int value) {
    const OptFeatEffect effect = qm::SaveOptFeat(ctx.doc.document.options(), code, value);
    if (effect.clearChannelOptions) {
        for (int box = kFirstChannelOptionBox; box <= kLastChannelOptionBox; ++box) {
            setBox(box, false);
            Check1[box]->setEnabled(false);
        }
    }
    if (effect.enableChannelOptions) {
        for (int box = kFirstChannelOptionBox; box <= kLastChannelOptionBox; ++box)
            Check1[box]->setEnabled(true);
    }
    if (effect.retickBox >= 0)
        setBox(effect.retickBox, true);
}

} // namespace qm

/*
 * Lets the user tick which channel groups to export. Each group has a checkbox labelled with its
 * letter and channel count, and only the group the main window shows starts ticked. chosenGroups
 * reads the ticks back in group order. Every toggle, including those made by Select All and Clear
 * All, runs showChoice, which keeps OK disabled while no group is ticked.
 */
#include "app/widgets/FrmExportChannels.h"

#include "common/TextMessage.h"
#include "model/AppContext.h"
#include "model/ChannelTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

FrmExportChannels::FrmExportChannels(const AppContext& ctx, int shownGroup, QWidget* parent)
    : QDialog(parent), FrameGroups(new QGroupBox(this)), CommandAll(new QPushButton(this)),
      CommandNone(new QPushButton(this)), LabelLocations(new QLabel(this)),
      CommandOK(new QPushButton(this)), CommandCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmExportChannels"));
    setWindowTitle(ctx.text(TextId::ExportCaption));
    FrameGroups->setObjectName(QStringLiteral("FrameGroups"));
    FrameGroups->setTitle(ctx.text(TextId::ExportGroupsFrame));
    CommandAll->setObjectName(QStringLiteral("CommandAll"));
    CommandAll->setText(ctx.text(TextId::ExportSelectAll));
    CommandNone->setObjectName(QStringLiteral("CommandNone"));
    CommandNone->setText(ctx.text(TextId::ExportClearAll));
    LabelLocations->setObjectName(QStringLiteral("LabelLocations"));
    LabelLocations->setText(ctx.text(TextId::ExportLocations));
    LabelLocations->setWordWrap(true);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandOK->setText(ctx.text(TextId::CaptionOk));
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    CommandCancel->setText(ctx.text(TextId::CaptionCancel));
    // Enter exports; the side buttons never take it over.
    CommandOK->setDefault(true);
    // With auto-default off, focus on these buttons does not make them the default, so Enter still
    // means OK.
    for (QPushButton* b : {CommandAll, CommandNone, CommandCancel})
        b->setAutoDefault(false);

    // Two columns: A B C under one another, D E F beside them.
    auto* grid = new QGridLayout(FrameGroups);
    const ChannelTable& table = ctx.doc.document.channels;
    // Group g goes to row g % 3 and column g / 3. For example, g = 4 lands in row 1, column 1,
    // beside g = 1.
    for (int g = 0; g < kGroupCount; ++g) {
        auto* box = new QCheckBox(FrameGroups);
        box->setObjectName(QStringLiteral("CheckGroup") + GroupLetter(g));
        // CountMessage picks the singular or plural text by the group's channel count and fills in
        // the group letter.
        box->setText(CountMessage(TextId::ExportGroupOne, TextId::ExportGroupMany,
                                  ChannelCountOf(table, g), {GroupLetter(g)})
                         .text(ctx.languageId));
        // A shownGroup outside 0..kGroupCount-1 ticks no box, which leaves OK disabled.
        box->setChecked(g == shownGroup);
        connect(box, &QCheckBox::toggled, this, &FrmExportChannels::showChoice);
        grid->addWidget(box, g % 3, g / 3);
        // Kept in group order for chosenGroups and setAll.
        CheckGroup[size_t(g)] = box;
    }
    connect(CommandAll, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(CommandNone, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(CommandOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Select All and Clear All under the boxes they act on.
    auto* side = new QHBoxLayout;
    side->addWidget(CommandAll);
    side->addWidget(CommandNone);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameGroups);
    layout->addLayout(side);
    layout->addWidget(LabelLocations);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The note wraps at the width of the boxes and buttons above it.
    LabelLocations->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs through the boxes in group order, then Select All, Clear All, OK and Cancel.
    for (int g = 0; g + 1 < kGroupCount; ++g)
        setTabOrder(CheckGroup[size_t(g)], CheckGroup[size_t(g + 1)]);
    setTabOrder(CheckGroup[kGroupCount - 1], CommandAll);
    setTabOrder(CommandAll, CommandNone);
    setTabOrder(CommandNone, CommandOK);
    setTabOrder(CommandOK, CommandCancel);
    // The boxes were ticked before their toggled signals were connected, so OK's first state has
    // to be set here.
    showChoice();
}

std::vector<int> FrmExportChannels::chosenGroups() const {
    std::vector<int> groups;
    for (int g = 0; g < kGroupCount; ++g)
        if (CheckGroup[size_t(g)]->isChecked())
            groups.push_back(g);
    return groups;
}

void FrmExportChannels::setAll(bool ticked) {
    // setChecked emits toggled only for boxes whose state changes, so showChoice runs once per
    // changed box.
    for (QCheckBox* box : CheckGroup)
        box->setChecked(ticked);
}

void FrmExportChannels::showChoice() {
    // OK is enabled exactly while at least one group is ticked.
    CommandOK->setEnabled(!chosenGroups().empty());
}

} // namespace qm

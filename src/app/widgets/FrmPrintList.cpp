#include "app/widgets/FrmPrintList.h"

#include "model/AppContext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

FrmPrintList::FrmPrintList(AppContext& ctx, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPrintList"));
    setWindowTitle(ctx.text(TextId::PrintListTitle));

    auto* grid = new QGridLayout;
    auto* range = new QLabel(ctx.text(TextId::PrintListRange), this);
    range->setObjectName(QStringLiteral("Label1"));
    range->setAlignment(Qt::AlignCenter);
    grid->addWidget(range, 0, 1, 1, 3);
    const TextId boxes[] = {TextId::PrintListGroup1, TextId::PrintListGroup2,
                            TextId::PrintListOptions, TextId::PrintListLocalInfo,
                            TextId::PrintListEmbedded};
    int row = 1;
    for (TextId id : boxes) {
        auto* box = new QCheckBox(ctx.text(id), this);
        box->setObjectName(QStringLiteral("Check%1").arg(row));
        grid->addWidget(box, row, 0);
        if (row <= 2) { // the two channel groups have a range
            for (int i = 0; i < 2; ++i) {
                auto* field = new QLineEdit(this);
                field->setObjectName(QStringLiteral("Text%1").arg((row - 1) * 2 + i + 1));
                field->setMaxLength(2);
                field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
                grid->addWidget(field, row, i == 0 ? 1 : 3);
            }
            grid->addWidget(new QLabel(QStringLiteral("--"), this), row, 2, Qt::AlignCenter);
        }
        ++row;
    }

    auto* side = new QVBoxLayout;
    const TextId sideButtons[] = {TextId::PrintListSelectAll, TextId::PrintListClearAll};
    int number = 1;
    for (TextId id : sideButtons) {
        auto* button = new QPushButton(ctx.text(id), this);
        button->setObjectName(QStringLiteral("Command%1").arg(number++));
        button->setAutoDefault(false);
        side->addWidget(button);
    }
    side->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    const TextId bottomButtons[] = {TextId::PrintListSetup, TextId::PrintListOk,
                                    TextId::PrintListCancel};
    for (TextId id : bottomButtons) {
        auto* button = new QPushButton(ctx.text(id), this);
        button->setObjectName(QStringLiteral("Command%1").arg(number++));
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addSpacing(16);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace qm

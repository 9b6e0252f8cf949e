#include "service/widgets/FrmEMG.h"

#include "common/widgets/Twips.h"
#include "model/AppContext.h"
#include "service/InformationFields.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qm {
namespace {

// The label of a value box stands 50 twips left of the box, right-aligned.
constexpr int kLabelGapTwips = 50;

QString shownText(const QString& value) {
    // Texts end at the first NUL and lose their trailing blanks.
    QString out = value.left(value.indexOf(QChar(0)) < 0 ? value.size() : value.indexOf(QChar(0)));
    while (!out.isEmpty() && out.back() == QLatin1Char(' '))
        out.chop(1);
    return out;
}

} // namespace

FrmEMG::FrmEMG(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
    setObjectName(QStringLiteral("FrmEMG"));
    setModal(true);
    buildControls();
    Form_Load();
}

void FrmEMG::buildControls() {
    for (int i = 0; i < 12; ++i) {
        if (i == 4)
            continue;
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setReadOnly(true);
    }
    Text1_4 = new QPlainTextEdit(this);
    Text1_4->setObjectName(QStringLiteral("Text1_4"));
    Text1_4->setReadOnly(true);
    // 96 bytes over three lines of 32 columns: a fixed-pitch font wrapped at any character
    // shows every description whole.
    Text1_4->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text1_4->setWordWrapMode(QTextOption::WrapAnywhere);
    Text1_4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 14; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label1[6]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1[7]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    }
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandClose->setDefault(true);
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);
    CommandHelp = new QPushButton(this);
    CommandHelp->setObjectName(QStringLiteral("CommandHelp"));
    CommandHelp->hide(); // the program offers no help

    // Boxes wide enough for the longest field (16 characters) and the band text.
    const int boxWidth =
        std::max(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMM")),
                 fontMetrics().horizontalAdvance(ctx.doc.bandText) + 40) +
        12;
    const int gap = twipsToPixels(kLabelGapTwips, this);

    // One grid for every row, so that all labels end at one line and all boxes start at
    // another: columns 0 and 3 are the frame's insets, 1 the labels, 2 the boxes. The frame
    // lies under its rows.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(twipsToPixels(90, this));
    const int inset = twipsToPixels(180, this);
    grid->setColumnMinimumWidth(0, inset);
    grid->setColumnMinimumWidth(3, inset);
    grid->setColumnStretch(2, 1);
    struct Row {
        QWidget* value;
        QLabel* label;
    };
    const Row rows[] = {
        {Text1[0], Label2},     {Text1[6], Label1[0]},  {Text1[7], Label1[9]},
        {Combo1[0], Label1[1]}, {Combo1[1], Label1[2]}, {Text1[1], Label1[3]},
        {Text1[2], Label1[4]},  {Text1[3], Label1[5]},  {Text1[5], Label1[8]},
    };
    int r = 0;
    for (const Row& row : rows) {
        row.label->setBuddy(row.value);
        row.label->setContentsMargins(0, 0, gap, 0);
        grid->addWidget(row.label, r, 0, 1, 2);
        grid->addWidget(row.value, r, 2);
        row.value->setMinimumWidth(boxWidth);
        ++r;
    }
    // The description's label stands on two lines; the first names the box.
    Label1[6]->setBuddy(Text1_4);
    auto* descriptionLabels = new QVBoxLayout;
    descriptionLabels->setSpacing(0);
    descriptionLabels->setContentsMargins(0, 0, gap, 0);
    descriptionLabels->addWidget(Label1[6]);
    descriptionLabels->addWidget(Label1[7]);
    descriptionLabels->addStretch();
    grid->addLayout(descriptionLabels, r, 0, 1, 2);
    grid->addWidget(Text1_4, r, 2);
    ++r;
    const QFontMetrics fixed(Text1_4->font());
    const int chrome =
        2 * Text1_4->frameWidth() + 2 * static_cast<int>(Text1_4->document()->documentMargin());
    Text1_4->setFixedHeight(3 * fixed.lineSpacing() + chrome + 4);
    Text1_4->setMinimumWidth(
        std::max(boxWidth, 32 * fixed.horizontalAdvance(QLatin1Char('M')) + chrome + 4));

    // The dealer frame: a gap, its title row, four rows, its bottom inset.
    grid->setRowMinimumHeight(r++, inset);
    const int frameTop = r;
    grid->setRowMinimumHeight(r++, fontMetrics().height() + inset / 2);
    const Row dealerRows[] = {
        {Text1[8], Label1[10]},
        {Text1[9], Label1[11]},
        {Text1[10], Label1[12]},
        {Text1[11], Label1[13]},
    };
    // The grid puts no spacing between rows that the frame spans: each row keeps the pitch
    // of the rows above through its minimum height instead.
    const int pitch = Text1[8]->sizeHint().height() + grid->verticalSpacing();
    for (const Row& row : dealerRows) {
        row.label->setBuddy(row.value);
        row.label->setContentsMargins(0, 0, gap, 0);
        grid->setRowMinimumHeight(r, pitch);
        grid->addWidget(row.label, r, 1);
        grid->addWidget(row.value, r, 2);
        row.value->setMinimumWidth(boxWidth);
        ++r;
    }
    grid->setRowMinimumHeight(r++, inset);
    grid->addWidget(Frame1, frameTop, 0, r - frameTop, 4);
    Frame1->lower();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, inset, 0);
    buttons->addStretch();
    buttons->addWidget(CommandHelp);
    buttons->addWidget(CommandClose);

    // Tab and Shift+Tab follow the window: top to bottom, then the buttons left to right.
    QWidget* previous = nullptr;
    auto next = [&](QWidget* control) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    };
    for (const Row& row : rows)
        next(row.value);
    next(Text1_4);
    for (const Row& row : dealerRows)
        next(row.value);
    next(CommandHelp);
    next(CommandClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmEMG::Form_Load() {
    Combo1[1]->clear();
    Combo1[1]->addItem(ctx.doc.bandText);

    setWindowTitle(ctx.text(TextId::ViewerTitle));
    Label2->setText(ctx.text(TextId::ViewerAreaCode));
    const TextId labels[14] = {
        TextId::ViewerManufactureCode, TextId::ViewerRadioType,     TextId::ViewerFrequency,
        TextId::ViewerSerialNumber,    TextId::ViewerProductedDate, TextId::ViewerMaintainedDate,
        TextId::ViewerMaintained,      TextId::ViewerDescription,   TextId::ViewerVersion,
        TextId::ViewerUserCode,        TextId::ViewerDealerCode,    TextId::ViewerStockDate,
        TextId::ViewerSellDate,        TextId::ViewerSeller,
    };
    for (int i = 0; i < 14; ++i)
        Label1[i]->setText(ctx.text(labels[i]));
    Frame1->setTitle(ctx.text(TextId::ViewerDealerFrame));
    CommandClose->setText(ctx.text(TextId::CaptionClose));
    CommandHelp->setText(ctx.text(TextId::CaptionHelp));

    // The version box wears the window's background colour.
    QPalette versionPalette = Text1[5]->palette();
    versionPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    Text1[5]->setPalette(versionPalette);

    ShowByData();
}

void FrmEMG::ShowByData() {
    Combo1[0]->clear();
    Combo1[0]->addItem(ctx.doc.modelDisplayName);
    Combo1[0]->setCurrentIndex(0);
    Combo1[1]->setCurrentIndex(0);
    // The boxes of the fields the table lists; radio type and band are the two lists above.
    const std::pair<InformationField, QLineEdit*> boxes[] = {
        {InformationField::AreaCode, Text1[0]},       {InformationField::ManufactureCode, Text1[6]},
        {InformationField::UserCode, Text1[7]},       {InformationField::SerialNumber, Text1[1]},
        {InformationField::ProductionDate, Text1[2]}, {InformationField::MaintainedDate, Text1[3]},
        {InformationField::Version, Text1[5]},        {InformationField::DealerCode, Text1[8]},
        {InformationField::StockDate, Text1[9]},      {InformationField::SellDate, Text1[10]},
        {InformationField::Seller, Text1[11]},
    };
    for (const auto& [field, box] : boxes)
        box->setText(shownText(InformationFieldValue(ctx, field)));
    Text1_4->setPlainText(
        shownText(InformationFieldValue(ctx, InformationField::ServiceDescription)));
}

} // namespace qm

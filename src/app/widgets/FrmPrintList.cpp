/*
 * Lets the user choose what goes into the printed channel list: two group ranges of channels, the
 * options, the message lines and the information record, with buttons to select or clear all, set
 * up the page, print, preview or cancel. Print and Preview both turn the boxes into a
 * ReportChoice, refusing a bad range or an empty choice with a message, then build the Report and
 * pass it to printReport through the print or preview dialog. printReport writes a PDF file itself
 * when the printer is set to one and paints on the printer otherwise. The one QPrinter owned by
 * the dialog carries the page setup and print settings from one of these dialogs to the next.
 */
#include "app/widgets/FrmPrintList.h"

#include "common/SafeSave.h"
#include "common/widgets/ToolkitLanguage.h"
#include "model/AppContext.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qm {
namespace {

// The same margin on all four sides of the page.
constexpr double kMarginMm = 15;

// The preview draws through the printer with an engine of its own; a print does not.
bool previewing(QPrinter& printer) {
    // A printer without a paint engine counts as not previewing.
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// The pages the print dialog chose; empty for all.
QPageRanges chosenPages(QPrinter& printer) {
    // The preview always draws the whole report; a print uses page ranges only when its dialog
    // chose a page range.
    if (previewing(printer) || printer.printRange() != QPrinter::PageRange)
        return {};
    return printer.pageRanges();
}

} // namespace

FrmPrintList::FrmPrintList(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("FrmPrintList"));
    setWindowTitle(ctx.text(TextId::PrintListTitle));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                              QPageLayout::Millimeter);
    m_printer->setDocName(ctx.doc.modelDisplayName);
    buildControls();
    setDefaults();
}

FrmPrintList::~FrmPrintList() = default;

void FrmPrintList::buildControls() {
    auto* grid = new QGridLayout;
    // The heading over the columns of the range fields and the dash between them.
    auto* range = new QLabel(ctx.text(TextId::PrintListRange), this);
    range->setObjectName(QStringLiteral("Label1"));
    range->setAlignment(Qt::AlignCenter);
    grid->addWidget(range, 0, 1, 1, 3);
    // The texts of Check1..Check5 in row order: the two channel ranges, options, local
    // information, the embedded record.
    const TextId boxes[] = {TextId::PrintListGroup1, TextId::PrintListGroup2,
                            TextId::PrintListOptions, TextId::PrintListLocalInfo,
                            TextId::PrintListEmbedded};
    // An empty field, or one letter from A to F in either case; textEdited then raises it to upper
    // case.
    const QRegularExpression letter(QStringLiteral("[A-Fa-f]?"));
    for (int row = 1; row <= 5; ++row) {
        auto* box = new QCheckBox(ctx.text(boxes[row - 1]), this);
        box->setObjectName(QStringLiteral("Check%1").arg(row));
        grid->addWidget(box, row, 0);
        Check[size_t(row - 1)] = box;
        // Rows 3 to 5 are plain boxes without range fields.
        if (row > 2)
            continue;
        // The two channel boxes have a range of groups.
        for (int i = 0; i < 2; ++i) {
            // Row 1 gets Text1 and Text2, row 2 gets Text3 and Text4; the first of each pair is
            // the from group in column 1, the second the to group in column 3.
            const int index = (row - 1) * 2 + i;
            auto* field = new QLineEdit(this);
            field->setObjectName(QStringLiteral("Text%1").arg(index + 1));
            field->setMaxLength(1);
            field->setAlignment(Qt::AlignCenter);
            field->setValidator(new QRegularExpressionValidator(letter, field));
            // The placeholders show the group that an empty field stands for.
            field->setPlaceholderText(i == 0 ? QStringLiteral("A") : QStringLiteral("F"));
            field->setToolTip(ctx.text(TextId::PrintListRangeTip));
            field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
            // textEdited fires only for the user's edits, so the setText inside does not fire it
            // again.
            connect(field, &QLineEdit::textEdited, field,
                    [field](const QString& text) { field->setText(text.toUpper()); });
            grid->addWidget(field, row, i == 0 ? 1 : 3);
            Text[size_t(index)] = field;
        }
        grid->addWidget(new QLabel(QStringLiteral("--"), this), row, 2, Qt::AlignCenter);
    }

    auto button = [this](TextId id, const QString& name) {
        auto* b = new QPushButton(ctx.text(id), this);
        b->setObjectName(name);
        // No button but OK answers Enter, even while another button has focus.
        b->setAutoDefault(false);
        return b;
    };
    auto* side = new QVBoxLayout;
    const TextId sideButtons[] = {TextId::PrintListSelectAll, TextId::PrintListClearAll};
    // Numbering runs on from the side buttons: Command1 and Command2 select and clear, Command3 is
    // page setup, Command4 is OK and Command5 is Cancel.
    int number = 1;
    for (TextId id : sideButtons) {
        Command[size_t(number - 1)] = button(id, QStringLiteral("Command%1").arg(number));
        side->addWidget(Command[size_t(number - 1)]);
        ++number;
    }
    side->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    const TextId bottomButtons[] = {TextId::PrintListSetup, TextId::PrintListOk,
                                    TextId::PrintListCancel};
    for (TextId id : bottomButtons) {
        Command[size_t(number - 1)] = button(id, QStringLiteral("Command%1").arg(number));
        if (id == TextId::PrintListOk) {
            // Enter presses OK.
            Command[size_t(number - 1)]->setDefault(true);
            // Preview stands beside OK.
            CommandPreview = button(TextId::PrintListPreview, QStringLiteral("CommandPreview"));
            bottom->addWidget(CommandPreview);
        }
        bottom->addWidget(Command[size_t(number - 1)]);
        ++number;
    }

    connect(Command[0], &QPushButton::clicked, this, &FrmPrintList::Command1_Click);
    connect(Command[1], &QPushButton::clicked, this, &FrmPrintList::Command2_Click);
    connect(Command[2], &QPushButton::clicked, this, &FrmPrintList::Command3_Click);
    connect(Command[3], &QPushButton::clicked, this, &FrmPrintList::Command4_Click);
    connect(Command[4], &QPushButton::clicked, this, &QDialog::reject);
    connect(CommandPreview, &QPushButton::clicked, this, &FrmPrintList::CommandPreview_Click);

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addSpacing(16);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    // The window takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Channels of every group that holds some (the first to the last such group), the options,
// the message lines and, after an information read, the information record.
void FrmPrintList::setDefaults() {
    const auto span = SpanOfGroupsWithChannels(ctx.doc.document.channels);
    // With no group holding channels the first box is off and its range shows every group.
    Check[0]->setChecked(span.has_value());
    Text[0]->setText(GroupLetter(span ? span->first : 0));
    Text[1]->setText(GroupLetter(span ? span->second : kGroupCount - 1));
    Check[1]->setChecked(false);
    Check[2]->setChecked(true);
    Check[3]->setChecked(true);
    // The information record can be chosen only once the information has been read.
    Check[4]->setEnabled(ctx.infoRead);
    Check[4]->setChecked(ctx.infoRead);
    if (!ctx.infoRead)
        Check[4]->setToolTip(ctx.text(TextId::PrintListEmbeddedTip));
}

std::optional<ReportChoice> FrmPrintList::checkedChoice() {
    ReportChoice choice;
    for (int box = 0; box < 2; ++box) {
        if (!Check[size_t(box)]->isChecked())
            continue;
        QLineEdit* from = Text[size_t(box * 2)];
        QLineEdit* to = Text[size_t(box * 2 + 1)];
        // An empty field stands for the first or the last group; a letter GroupOfLetter cannot
        // place, or a from group after the to group, stops with a warning.
        const auto first = from->text().isEmpty() ? 0 : GroupOfLetter(from->text());
        const auto last = to->text().isEmpty() ? kGroupCount - 1 : GroupOfLetter(to->text());
        if (!first || !last || *first > *last) {
            ctx.ask(TextId::PrintListBadRange, PromptIcon::Warning, PromptButtons::Ok);
            // The field at fault takes focus: the to field when the from field was read, else the
            // from field; for example, from D to B selects the to field.
            QLineEdit* wrong = first ? to : from;
            wrong->setFocus();
            wrong->selectAll();
            return std::nullopt;
        }
        const GroupSet range = GroupRange(*first, *last);
        // The two ranges add up, so A-B and E-F choose A, B, E and F.
        for (int g = 0; g < kGroupCount; ++g)
            choice.groups[size_t(g)] = choice.groups[size_t(g)] || range[size_t(g)];
    }
    choice.options = Check[2]->isChecked();
    choice.message = Check[3]->isChecked();
    // A disabled box counts as not chosen, whatever its state.
    choice.information = Check[4]->isEnabled() && Check[4]->isChecked();
    if (!choice.any()) {
        ctx.ask(TextId::PrintListNothingChosen, PromptIcon::Information, PromptButtons::Ok);
        return std::nullopt;
    }
    return choice;
}

std::optional<Report> FrmPrintList::reportToPrint() {
    const auto choice = checkedChoice();
    if (!choice)
        return std::nullopt;
    Report report = BuildReport(ctx, *choice, QDate::currentDate());
    // A damaged stored frequency is told as the channel window tells it.
    for (int i = 0; i < report.notNumericFrequencies; ++i)
        ctx.ask(TextId::MsgNotIsNumeric, PromptIcon::None, PromptButtons::Ok);
    return report;
}

void FrmPrintList::Command1_Click() {
    // Select All passes over a disabled box, while Clear All also unticks it.
    for (QCheckBox* box : Check)
        if (box->isEnabled())
            box->setChecked(true);
}

void FrmPrintList::Command2_Click() {
    for (QCheckBox* box : Check)
        box->setChecked(false);
}

void FrmPrintList::Command3_Click() {
    // Kept alive until the dialog below returns, with the interface language.
    ToolkitLanguage toolkit(ctx.languageId);
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    // The page settings stay in m_printer for the print and preview that follow.
    dialog.exec();
}

void FrmPrintList::Command4_Click() {
    // The report is built and checked first, so a bad choice never opens the print dialog.
    const auto report = reportToPrint();
    if (!report)
        return;
    ToolkitLanguage toolkit(ctx.languageId);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only a successful print closes the list; on failure printReport has already told the user
    // and the window stays open.
    if (printReport(*report, *m_printer))
        accept();
}

void FrmPrintList::CommandPreview_Click() {
    const auto report = reportToPrint();
    if (!report)
        return;
    ToolkitLanguage toolkit(ctx.languageId);
    QPrintPreviewDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PreviewDialog"));
    dialog.setWindowTitle(ctx.text(TextId::PrintPreviewTitle));
    // The lambda holds done and report by reference, which lasts because exec runs the whole
    // preview inside this function.
    bool done = true; // the last drawing or print succeeded
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* printer) { done = printReport(*report, *printer); });
    dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 760)));
    // Printed from the preview: the print list has done its work as well.
    if (dialog.exec() == QDialog::Accepted && done)
        accept();
}

bool FrmPrintList::printReport(const Report& report, QPrinter& printer) {
    const QPageRanges pages = chosenPages(printer);
    // Output to a PDF file, outside the preview, is drawn into bytes by RenderReportPdf and
    // written with SaveFileSafely; empty bytes count as a failure with their own cause.
    if (!previewing(printer) && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        const QByteArray pdf = RenderReportPdf(report, printer.pageLayout(), pages);
        const SaveResult saved =
            pdf.isEmpty() ? SaveResult{false, QStringLiteral("the report could not be drawn")}
                          : SaveFileSafely(path, pdf);
        if (!saved) {
            // The message names the file and the cause of the failure.
            ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok,
                    QStringLiteral("%1: %2").arg(path, saved.cause));
            return false;
        }
        return true;
    }
    // Everything else, the preview included, is painted on the printer with the chosen pages.
    if (!PaintReport(report, printer, pages)) {
        ctx.ask(TextId::PrintListPrinterFailed, PromptIcon::Critical, PromptButtons::Ok);
        return false;
    }
    return true;
}

} // namespace qm

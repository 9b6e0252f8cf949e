/*
 * Shows the difference lines for a compared file in a list, with a count line under it and buttons
 * to copy or close. The constructor fills the list from the given lines and keeps its own copy in
 * m_lines for Copy. Copy is enabled only when there is at least one line.
 */
#include "app/widgets/FrmCompare.h"

#include "model/AppContext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

QString CountText(const AppContext& ctx, const QString& fileName, qsizetype count) {
    // Zero names the file, one has a fixed text, and any larger count is filled in, e.g. 7 becomes
    // the number in the text.
    if (count == 0)
        return ctx.text(TextId::CompareNone).arg(fileName);
    if (count == 1)
        return ctx.text(TextId::CompareCountOne);
    return ctx.text(TextId::CompareCountMany).arg(count);
}

} // namespace

FrmCompare::FrmCompare(const AppContext& ctx, const QString& fileName, const QStringList& lines,
                       QWidget* parent)
    : QDialog(parent), m_lines(lines), ListDifferences(new QListWidget(this)),
      LabelCount(new QLabel(this)), CommandCopy(new QPushButton(this)),
      CommandClose(new QPushButton(this)) {
    setObjectName(QStringLiteral("FrmCompare"));
    ListDifferences->setObjectName(QStringLiteral("ListDifferences"));
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    CommandCopy->setObjectName(QStringLiteral("CommandCopy"));
    CommandClose->setObjectName(QStringLiteral("CommandClose"));

    setWindowTitle(ctx.text(TextId::CompareCaption).arg(fileName));
    ListDifferences->setAccessibleName(ctx.text(TextId::CompareListName));
    // Items are added in the order of lines, so item i matches lines[i] in the tooltip loop below.
    ListDifferences->addItems(lines);
    // A line wider than the list is read whole in its tooltip.
    for (int i = 0; i < ListDifferences->count(); ++i)
        ListDifferences->item(i)->setToolTip(lines[i]);
    // A long line scrolls sideways rather than being cut off.
    ListDifferences->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Several lines can be selected, but Copy always takes every line in m_lines, not just the
    // selection.
    ListDifferences->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LabelCount->setText(CountText(ctx, fileName, lines.size()));
    LabelCount->setWordWrap(true);
    CommandCopy->setText(ctx.text(TextId::CompareCopy));
    CommandCopy->setEnabled(!lines.isEmpty());
    CommandClose->setText(ctx.text(TextId::CompareClose));
    // Enter closes the window.
    CommandClose->setDefault(true);
    connect(CommandCopy, &QPushButton::clicked, this, &FrmCompare::CommandCopy_Click);
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandCopy);
    buttons->addWidget(CommandClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListDifferences, 1);
    layout->addWidget(LabelCount);
    layout->addLayout(buttons);
    // Tab goes from the list to Copy to Close.
    setTabOrder(ListDifferences, CommandCopy);
    setTabOrder(CommandCopy, CommandClose);
    // Wide enough for most lines of a channel, inside a 1366x768 screen with its title bar.
    resize(900, 440);
}

void FrmCompare::CommandCopy_Click() {
    // Every line ends in a newline, the last too: {"a", "b"} becomes "a\nb\n".
    QGuiApplication::clipboard()->setText(m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

} // namespace qm

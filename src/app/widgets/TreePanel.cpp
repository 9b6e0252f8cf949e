/*
 * Builds the left tree panel and the drag bar beside it. The constructor lays out a caption label
 * and a one-button toolbar above a single-column tree, and gives the panel a fixed, initial width.
 * rebuild() refills the caption, the close button's tooltip and the tree, storing each node's key
 * in Qt::UserRole so that a click emits that key. DragBar reports horizontal mouse moves through
 * onDrag, which is expected to call widen(), the one method that enforces the width limits.
 */
#include "app/widgets/TreePanel.h"

#include "app/widgets/MainMenus.h"
#include "app/widgets/ToolbarIcons.h"
#include "common/widgets/Twips.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// Lower bound checked by widen() in twips, so the smallest width in pixels depends on the
// display's twip conversion.
constexpr int kMinimumPanelTwips = 300;
constexpr int kInitialPanelTwips = 2700;

// The nodes hold the menu captions as they are, access key marks included; the tree shows
// them the way a menu does, without the "&" (and without a bracketed "(&C)").
class CaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return withoutAccessKey(QStyledItemDelegate::displayText(value, locale));
    }
};

} // namespace

// Fixed 6 pixels wide and stretched vertically; with no focus, pressing it never takes the focus
// away from the tree.
DragBar::DragBar(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("CommandMove"));
    setCursor(Qt::SizeHorCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(6);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFlat(true);
}

void DragBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_drag = true;
        // Global coordinates, because the bar itself moves as the panel widens, so positions local
        // to the bar would shift under the cursor.
        m_anchorX = qRound(event->globalPosition().x());
    }
    event->accept();
}

void DragBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag && onDrag) {
        // Moves count relative to the bar: the anchor follows the bar only when it moved.
        int dx = qRound(event->globalPosition().x()) - m_anchorX;
        // With the anchor at 500 and the mouse at 510, dx is 10; if the panel accepts, the anchor
        // becomes 510. If a limit refuses, the anchor stays at 500, so the cursor must come back
        // past 500 before the width changes again.
        if (dx != 0 && onDrag(dx))
            m_anchorX += dx;
    }
    event->accept();
}

// Release of any button ends the drag, not only the left one.
void DragBar::mouseReleaseEvent(QMouseEvent* event) {
    m_drag = false;
    event->accept();
}

TreePanel::TreePanel(QWidget* parent)
    : QFrame(parent), Frame1(new QFrame(this)), Label1(new QLabel(Frame1)),
      Toolbar1(new QToolBar(Frame1)), TreeView1(new QTreeWidget(Frame1)) {
    setObjectName(QStringLiteral("Picture1"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    Label1->setBuddy(TreeView1);

    Frame1->setFrameShape(QFrame::StyledPanel);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Toolbar1->setIconSize(QSize(12, 12));
    Toolbar1->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0; }"));
    // rebuild() finds this button as actions().value(0), so it must stay the toolbar's first
    // action.
    QAction* close = Toolbar1->addAction(toolbarIcon(ToolbarIcon::CloseTree), QString());
    close->setObjectName(QStringLiteral("Toolbar1_删除"));
    close->setData(QStringLiteral("删除"));
    connect(close, &QAction::triggered, this, &TreePanel::closeRequested);

    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(14);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setColumnCount(1);
    TreeView1->setItemDelegate(new CaptionDelegate(TreeView1));
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The root item carries "N0", so a click on it emits that key as well.
        emit nodeClicked(item->data(0, Qt::UserRole).toString());
    });

    auto* top = new QHBoxLayout;
    top->setContentsMargins(6, 2, 2, 2);
    top->addWidget(Label1, 1);
    top->addWidget(Toolbar1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addLayout(top);
    frameLayout->addWidget(TreeView1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame1);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumWidth(0);
    setPanelWidth(twipsToPixels(kInitialPanelTwips, this));
}

void TreePanel::rebuild(const QString& rootText, const QList<TreeNodeText>& nodes,
                        const QString& closeTip) {
    Label1->setText(rootText);
    // A view takes no name from its buddy label: the label's text, the model, names it.
    TreeView1->setAccessibleName(rootText);
    Toolbar1->actions().value(0)->setToolTip(closeTip);
    Toolbar1->widgetForAction(Toolbar1->actions().value(0))->setAccessibleName(closeTip);
    // Deletes every old item, root included, before the new root is made.
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, QStringList(rootText));
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    for (const TreeNodeText& node : nodes) {
        auto* item = new QTreeWidgetItem(root, QStringList(node.text));
        item->setData(0, Qt::UserRole, node.key);
    }
    root->setExpanded(true);
}

bool TreePanel::widen(int dx, int maximumWidth) {
    int width = panelWidth() + dx;
    // The minimum is compared in twips and the maximum in pixels; a width failing either check
    // leaves the panel unchanged and returns false.
    if (pixelsToTwips(width, this) < kMinimumPanelTwips || width > maximumWidth)
        return false;
    setPanelWidth(width);
    return true;
}

void TreePanel::setPanelWidth(int pixels) {
    // Pins the minimum and maximum width together, so the horizontal layout cannot stretch or
    // shrink the panel.
    setFixedWidth(pixels);
}

} // namespace qm

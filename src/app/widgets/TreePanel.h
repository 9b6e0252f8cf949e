#pragma once
// The tree panel docked left in the main window (Picture1): the frame Frame1 with the model
// caption Label1, the small toolbar Toolbar1 whose one button closes the panel, and the tree
// TreeView1 that opens the editor windows. Right of it the drag bar CommandMove changes the
// panel width (never below 300 twips, never beyond the window's inner width).
#include <QFrame>
#include <QPushButton>
#include <functional>

class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

// The drag bar. Mouse down turns drag mode on, mouse up off; in drag mode a move by x
// pixels relative to the bar asks the panel to grow by x (onDrag answers whether it did).
class DragBar : public QPushButton {
    Q_OBJECT
public:
    explicit DragBar(QWidget* parent = nullptr);

    std::function<bool(int dx)> onDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_drag = false;
    int m_anchorX = 0; // global x of the press point on the bar as it stands now
};

struct TreeNodeText {
    QString key;  // "N1", "N2", "N8", "N9"
    QString text; // the caption of the menu entry, with its "&"
};

class TreePanel : public QFrame {
    Q_OBJECT
public:
    explicit TreePanel(QWidget* parent = nullptr);

    // Rebuilds the tree from scratch: root "N0" with rootText, expanded, and the nodes.
    void rebuild(const QString& rootText, const QList<TreeNodeText>& nodes,
                 const QString& closeTip);
    // Changes the width by dx pixels if the result stays within [minimum, maximum].
    bool widen(int dx, int maximumWidth);
    int panelWidth() const { return width(); }
    void setPanelWidth(int pixels);

    QTreeWidget* tree() const { return TreeView1; }

signals:
    void nodeClicked(const QString& key);
    void closeRequested();

private:
    QFrame* Frame1;
    QLabel* Label1;
    QToolBar* Toolbar1;
    QTreeWidget* TreeView1;
};

} // namespace qm

#pragma once
// Tab order as a user meets it: the controls Tab reaches one after the other, and the steps
// of that order that go against the window's reading order (top to bottom, left to right).
#include <QApplication>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace qm::test {

// The controls that have the focus one after the other as key is pressed, starting with
// first, until the focus comes back to first (or after limit steps); by object name.
inline QStringList TabChain(QWidget* first, Qt::Key key = Qt::Key_Tab, int limit = 300) {
    QStringList chain;
    // The focus only moves inside the active window; a dialog that has just opened may not
    // be active yet on a busy machine.
    QWidget* top = first->window();
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top))
        return chain;
    first->setFocus();
    QWidget* focus = QApplication::focusWidget();
    while (focus && chain.size() < limit) {
        chain << focus->objectName();
        QTest::keyClick(focus, key);
        focus = QApplication::focusWidget();
        if (focus == first)
            break;
    }
    return chain;
}

// The controls of window that Tab can reach (visible, enabled, taking the focus by Tab).
inline int TabStops(QWidget* window) {
    int n = 0;
    for (const QWidget* w : window->findChildren<QWidget*>())
        n += (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
                     !w->focusProxy()
                 ? 1
                 : 0;
    return n;
}

// The steps of chain (object names of controls of window) that go against the window's
// reading order, as "A then B": each next control stands right of the one before in the
// same row, below it, or at the top of a column right of it.
inline QStringList AgainstReadingOrder(QWidget* window, const QStringList& chain) {
    auto place = [window](const QString& name) {
        const QWidget* w = window->findChild<QWidget*>(name);
        return w ? QRect(w->mapTo(window, QPoint(0, 0)), w->size()) : QRect();
    };
    QStringList faults;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QRect a = place(chain[i - 1]);
        const QRect b = place(chain[i]);
        const bool sameRow = b.center().y() >= a.top() && b.center().y() <= a.bottom();
        const bool below = b.top() > a.center().y();
        const bool rightOf = b.left() > a.right();
        if (!(sameRow ? rightOf : below || rightOf))
            faults << chain[i - 1] + QStringLiteral(" then ") + chain[i];
    }
    return faults;
}

} // namespace qm::test

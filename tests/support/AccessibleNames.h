#pragma once
// The controls of a window that a screen reader would announce without a name.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace qm::test {

// "Role objectName" of every control of window that is shown and takes the focus but has no
// accessible name: neither its own (setAccessibleName, a button's caption) nor a label whose
// buddy it is. A list box's name is never its current entry (what Qt reports on Linux
// when the box has no name).
inline QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->focusPolicy() == Qt::NoFocus)
            continue;
        // The text field inside a list or spin box is named with its box.
        if (qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString role =
            iface ? QString::number(int(iface->role()), 16) : QStringLiteral("none");
        QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        if (qobject_cast<QComboBox*>(w) && w->accessibleName().isEmpty())
            name.clear();
        const bool labelled = iface && !iface->relations(QAccessible::Label).isEmpty();
        if (name.isEmpty() && !labelled)
            unnamed << QStringLiteral("%1 role 0x%2 %3")
                           .arg(QString::fromLatin1(w->metaObject()->className()), role,
                                w->objectName());
    }
    return unnamed;
}

} // namespace qm::test

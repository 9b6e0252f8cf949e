#pragma once
// The menus and the toolbar of the main window, built from one table each. Every menu entry
// is a QAction whose objectName is the entry's name (mnuFileNew, mnuReadFromRadio, ...);
// the toolbar buttons are QActions named tb + key (tbNew, tbReadRadio, ...).
#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace qm {

// A caption without its access key: "&New" gives "New", "新建(&N)" gives "新建".
QString withoutAccessKey(const QString& caption);

class MainMenus {
public:
    // Creates the menu bar entries and the toolbar tbToolBar of window.
    void build(QMainWindow* window);
    // Sets every caption and tooltip for languageId.
    void applyLanguage(int languageId);

    QAction* action(const QString& name) const; // a menu entry; asserts that it exists
    QAction* tool(const QString& name) const;   // a toolbar button
    QMenu* menu(const QString& name) const;
    QToolBar* toolBar() const { return m_toolBar; }

private:
    QHash<QString, QAction*> m_actions;
    QHash<QString, QAction*> m_tools;
    QHash<QString, QMenu*> m_menus;
    QToolBar* m_toolBar = nullptr;
};

} // namespace qm

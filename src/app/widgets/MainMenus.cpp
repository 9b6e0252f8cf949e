/*
 * Builds the main window's menu bar and toolbar from three constant tables, then captions them for
 * a language. build must run first. It creates each menu, action and tool button with an empty
 * caption and files them in hashes keyed by objectName. applyLanguage then looks each table row up
 * again by that name to set its text. Tool tooltips are copied from menu entry captions, so
 * applyLanguage captions the entries before the tools. The lookup methods return the stored
 * pointers; an unknown name gives null, and action also asserts.
 */
#include "app/widgets/MainMenus.h"

#include "app/widgets/ToolbarIcons.h"
#include "common/Texts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <array>

namespace qm {
namespace {

// One top-level menu: its objectName and the text id of its title.
struct MenuDef {
    const char* name;
    TextId text;
};

// The order here is the order on the menu bar. Each EntryDef.menu must match one of these names,
// since build uses the looked-up menu without a check.
constexpr std::array kMenus{
    MenuDef{"mnuFile", TextId::MenuFile},       MenuDef{"mnuEdit", TextId::MenuEdit},
    MenuDef{"mnuProgram", TextId::MenuProgram}, MenuDef{"mnuSet", TextId::MenuSet},
    MenuDef{"mnuView", TextId::MenuView},       MenuDef{"mnuWindow", TextId::MenuWindow},
    MenuDef{"mnuHelp", TextId::MenuHelp},
};

// Checked: checkable and ticked at the start; Checkable: checkable, the window ticks it.
// GridKey: the shortcut works only while the channel grid itself has the focus (no cell
// editor open), so that it never takes a key from a cell editor.
enum EntryFlag {
    // Each flag is a single bit so that rows can combine them; for example, SeparatorBefore |
    // Hidden is 5.
    Plain = 0,
    SeparatorBefore = 1,
    Checked = 2,
    // The entry is created and registered like any other, only invisible.
    Hidden = 4,
    Checkable = 8,
    GridKey = 16
};

// One menu entry: the menu it joins by name, its own objectName, a caption id, a shortcut in
// QKeySequence text form (empty for none) and EntryFlag bits.
struct EntryDef {
    const char* menu;
    const char* name;
    TextId text;
    const char* shortcut;
    int flags;
};

// Entries in menu order. mnuFilePrint also lends its caption to the Print button's tooltip.
constexpr std::array kEntries{
    EntryDef{"mnuFile", "mnuFileNew", TextId::MenuFileNew, "Ctrl+N", Plain},
    EntryDef{"mnuFile", "mnuFileOpen", TextId::MenuFileOpen, "Ctrl+O", Plain},
    EntryDef{"mnuFile", "mnuFileSave", TextId::MenuFileSave, "Ctrl+S", Plain},
    EntryDef{"mnuFile", "mnuFileSaveAs", TextId::MenuFileSaveAs, "", Plain},
    EntryDef{"mnuFile", "mnuFileImportChannels", TextId::MenuFileImportChannels, "",
             SeparatorBefore},
    EntryDef{"mnuFile", "mnuFileExportChannels", TextId::MenuFileExportChannels, "", Plain},
    EntryDef{"mnuFile", "mnuFileCompare", TextId::MenuFileCompare, "", Plain},
    EntryDef{"mnuFile", "mnuFileOpenBackup", TextId::MenuFileOpenBackup, "", Plain},
    EntryDef{"mnuFile", "mnuFilePrint", TextId::MenuFilePrint, "Ctrl+P", Plain},
    // The recent files are listed between this separator and "Clear Recent Files".
    EntryDef{"mnuFile", "mnuFileClearRecent", TextId::MenuFileClearRecent, "",
             SeparatorBefore | Hidden},
    EntryDef{"mnuFile", "mnuFileExit", TextId::MenuFileExit, "", SeparatorBefore},
    EntryDef{"mnuEdit", "mnuChannelInfo", TextId::MenuChannelInfo, "", Plain},
    EntryDef{"mnuEdit", "mnuOptFeature", TextId::MenuOptFeature, "", SeparatorBefore},
    EntryDef{"mnuEdit", "mnuEmbeddedMsg", TextId::MenuEmbeddedMsg, "", SeparatorBefore},
    EntryDef{"mnuEdit", "mnuEMG", TextId::MenuEMG, "", Plain},
    EntryDef{"mnuEdit", "mnuEditUndo", TextId::MenuEditUndo, "Ctrl+Z", SeparatorBefore},
    EntryDef{"mnuEdit", "mnuEditRedo", TextId::MenuEditRedo, "Ctrl+Y", Plain},
    EntryDef{"mnuEdit", "mnuEditCopyRows", TextId::MenuEditCopyRows, "Ctrl+C",
             SeparatorBefore | GridKey},
    EntryDef{"mnuEdit", "mnuEditCutRows", TextId::MenuEditCutRows, "Ctrl+X", GridKey},
    EntryDef{"mnuEdit", "mnuEditPasteRows", TextId::MenuEditPasteRows, "Ctrl+V", GridKey},
    EntryDef{"mnuEdit", "mnuEditDeleteRows", TextId::MenuEditDeleteRows, "Del", GridKey},
    EntryDef{"mnuEdit", "mnuEditInsertRow", TextId::MenuEditInsertRow, "", SeparatorBefore},
    EntryDef{"mnuEdit", "mnuEditMoveUp", TextId::MenuEditMoveUp, "Ctrl+Up", Plain},
    EntryDef{"mnuEdit", "mnuEditMoveDown", TextId::MenuEditMoveDown, "Ctrl+Down", Plain},
    EntryDef{"mnuEdit", "mnuEditSortGroup", TextId::MenuEditSortGroup, "", SeparatorBefore},
    EntryDef{"mnuProgram", "mnuReadFromRadio", TextId::MenuReadFromRadio, "", Plain},
    EntryDef{"mnuProgram", "mnuWriteToRadio", TextId::MenuWriteToRadio, "", Plain},
    EntryDef{"mnuProgram", "mnuWriteSeries", TextId::MenuWriteSeries, "", SeparatorBefore},
    EntryDef{"mnuSet", "mnuComm", TextId::MenuComm, "", Plain},
    EntryDef{"mnuSet", "mnuLanguage", TextId::MenuLanguage, "", Plain},
    EntryDef{"mnuSet", "MnuInitial", TextId::MenuInitial, "", Plain},
    EntryDef{"mnuSet", "mnuBackupBeforeWrite", TextId::MenuBackupBeforeWrite, "",
             SeparatorBefore | Checkable},
    EntryDef{"mnuSet", "mnuVerifyAfterWrite", TextId::MenuVerifyAfterWrite, "", Checkable},
    EntryDef{"mnuView", "mnuTreeView", TextId::MenuTreeView, "", Checked},
    EntryDef{"mnuView", "mnuViewToolbar", TextId::MenuViewToolbar, "", SeparatorBefore | Checked},
    EntryDef{"mnuView", "mnuViewStatusBar", TextId::MenuViewStatusBar, "", Checked},
    EntryDef{"mnuWindow", "mnuWindowCascade", TextId::MenuWindowCascade, "", Plain},
    EntryDef{"mnuWindow", "mnuCloseAll", TextId::MenuCloseAll, "", SeparatorBefore},
    EntryDef{"mnuWindow", "mnuWindowClose", TextId::MenuWindowClose, "Ctrl+F4", Plain},
    EntryDef{"mnuHelp", "mnuHelpAbout", TextId::MenuHelpAbout, "", Plain},
    EntryDef{"mnuHelp", "mnuHelpUserGuide", TextId::MenuHelpUserGuide, "F1", SeparatorBefore},
};

// One toolbar slot. Separator rows fill the other fields with placeholders that build and
// applyLanguage skip.
struct ToolDef {
    int index; // button index of the toolbar; 0 marks a separator
    const char* name;
    // Stored as the action's data after conversion from UTF-8.
    const char* key;
    TextId caption;
    const char* tooltipFrom; // the menu entry whose caption is the tooltip
    ToolbarIcon icon;
};

// Separators at 4, 6, 10 and 12; button 11 is never shown, so 10 and 12 stand side by side.
constexpr std::array kTools{
    ToolDef{1, "tbNew", "新建", TextId::ToolNew, "mnuFileNew", ToolbarIcon::New},
    ToolDef{2, "tbOpen", "打开", TextId::ToolOpen, "mnuFileOpen", ToolbarIcon::Open},
    ToolDef{3, "tbSave", "保存", TextId::ToolSave, "mnuFileSave", ToolbarIcon::Save},
    ToolDef{0, "", "", TextId::ToolNew, "", ToolbarIcon::New},
    ToolDef{5, "tbPrint", "打印", TextId::ToolPrint, "mnuFilePrint", ToolbarIcon::Print},
    ToolDef{0, "", "", TextId::ToolNew, "", ToolbarIcon::New},
    ToolDef{7, "tbReadRadio", "ReadRadio", TextId::ToolRead, "mnuReadFromRadio", ToolbarIcon::Read},
    ToolDef{8, "tbCommSet", "CommSet", TextId::ToolComm, "mnuComm", ToolbarIcon::Comm},
    ToolDef{9, "tbWriteRadio", "WriteRadio", TextId::ToolWrite, "mnuWriteToRadio",
            ToolbarIcon::Write},
    ToolDef{0, "", "", TextId::ToolNew, "", ToolbarIcon::New},
    ToolDef{0, "", "", TextId::ToolNew, "", ToolbarIcon::New},
    ToolDef{13, "tbAbout", "About", TextId::ToolAbout, "mnuHelpAbout", ToolbarIcon::About},
};

} // namespace

// Removes a whole bracketed access key first, then any ampersand left over, then trims. The order
// matters: removing '&' first would leave "(O)" behind. For example, "Open(&O) " becomes "Open "
// and then "Open".
QString withoutAccessKey(const QString& caption) {
    QString out = caption;
    // Matches an opening parenthesis, an ampersand, exactly one character other than ')' and the
    // closing parenthesis. Being static, it is compiled once across all calls.
    static const QRegularExpression bracketed(QStringLiteral("\\(&[^)]\\)"));
    out.remove(bracketed);
    out.remove(QLatin1Char('&'));
    return out.trimmed();
}

// Must run before applyLanguage or any lookup, since those use the hashes filled here.
void MainMenus::build(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    for (const MenuDef& def : kMenus) {
        // Menus start with empty titles and stay blank until applyLanguage runs.
        QMenu* menu = bar->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(def.name));
        // The key is read back from objectName, so it is exactly the string that lookups by name
        // use.
        m_menus.insert(menu->objectName(), menu);
    }
    for (const EntryDef& def : kEntries) {
        // Entries find their menu by name, which is why every menu is created in the loop above
        // first.
        QMenu* menu = m_menus.value(QString::fromLatin1(def.menu));
        if (def.flags & SeparatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(def.name));
        // An empty shortcut string leaves the action without a shortcut.
        if (*def.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
        if (def.flags & GridKey)
            action->setShortcutContext(Qt::WidgetShortcut);
        // Checked implies checkable, so either bit turns checkability on; only Checked also ticks
        // the entry.
        if (def.flags & (Checked | Checkable))
            action->setCheckable(true);
        if (def.flags & Checked)
            action->setChecked(true);
        // Every entry gets an explicit visibility, so any entry without Hidden is shown.
        action->setVisible(!(def.flags & Hidden));
        m_actions.insert(action->objectName(), action);
    }
    // The open child windows are listed below the last separator of the Window menu.
    m_menus.value(QStringLiteral("mnuWindow"))->addSeparator();

    m_toolBar = new QToolBar(window);
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    // toolbarIcon paints 32-pixel pixmaps, which QIcon scales down to this 24-pixel size.
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Keeps the toolbar's built-in show/hide toggle action out of sight.
    m_toolBar->toggleViewAction()->setVisible(false);
    window->addToolBar(Qt::TopToolBarArea, m_toolBar);
    for (const ToolDef& def : kTools) {
        // The index only separates separators (0) from buttons; the button numbers are not used
        // further here.
        if (def.index == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* tool = m_toolBar->addAction(toolbarIcon(def.icon), QString());
        tool->setObjectName(QString::fromLatin1(def.name));
        // The key string travels as the action's data and can be read back as a QString.
        tool->setData(QString::fromUtf8(def.key));
        m_tools.insert(tool->objectName(), tool);
    }
}

// Requires build to have run, because every looked-up pointer is used without a null check. Menu
// entries get their captions before the toolbar loop because each tooltip is read from an entry's
// new caption.
void MainMenus::applyLanguage(int languageId) {
    for (const MenuDef& def : kMenus)
        m_menus.value(QString::fromLatin1(def.name))->setTitle(text(def.text, languageId));
    for (const EntryDef& def : kEntries)
        m_actions.value(QString::fromLatin1(def.name))->setText(text(def.text, languageId));
    for (const ToolDef& def : kTools) {
        if (def.index == 0)
            continue;
        QAction* tool = m_tools.value(QString::fromLatin1(def.name));
        tool->setText(text(def.caption, languageId));
        // tooltipFrom must name a row of kEntries. For example, tbPrint's tooltip is
        // mnuFilePrint's caption stripped of its access key.
        tool->setToolTip(withoutAccessKey(action(QString::fromLatin1(def.tooltipFrom))->text()));
        // widgetForAction gives the tool button made for this action, so its accessible name
        // matches the cleaned tooltip.
        m_toolBar->widgetForAction(tool)->setAccessibleName(tool->toolTip());
    }
}

QAction* MainMenus::action(const QString& name) const {
    QAction* found = m_actions.value(name);
    // The assertion checks only in debug builds, with the name as its message; release builds
    // return null for an unknown name.
    Q_ASSERT_X(found, "MainMenus::action", qPrintable(name));
    return found;
}

QAction* MainMenus::tool(const QString& name) const {
    // Unlike action, an unknown name gives null without any assertion.
    return m_tools.value(name);
}

QMenu* MainMenus::menu(const QString& name) const {
    return m_menus.value(name);
}

} // namespace qm

#include "app/widgets/frmMain.h"

#include "app/WriteSafety.h"
#include "app/widgets/AboutBoxes.h"
#include "app/widgets/FrmComSet.h"
#include "app/widgets/FrmHelp.h"
#include "app/widgets/FrmPrintList.h"
#include "app/widgets/FrmSeriesWrite.h"
#include "app/widgets/FrmSetLanguage.h"
#include "app/widgets/RadioTransfers.h"
#include "app/widgets/TreePanel.h"
#include "common/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>

namespace qm {
namespace {

struct ChildDef {
    ChildKind kind;
    const char* objectName;
    QWidget* (*create)(AppContext&, MainWindowServices&);
};

const ChildDef kChildren[] = {
    {ChildKind::Channel, "frmCommChInfo", &createChannelWindow},
    {ChildKind::Options, "FrmOptFeatures", &createOptionsWindow},
    {ChildKind::Message, "FrmEmbMsg", &createMessageWindow},
};

const ChildDef& childDef(ChildKind kind) {
    for (const ChildDef& def : kChildren)
        if (def.kind == kind)
            return def;
    return kChildren[0];
}

// Saved window position, in twips, with its defaults. The default width is wider than the
// classic 14500 so that the channel window, laid out for today's larger default fonts, fits
// beside the tree panel without a scroll bar.
constexpr int kDefaultLeft = 100;
constexpr int kDefaultTop = 100;
constexpr int kDefaultWidth = 15600;
constexpr int kDefaultHeight = 10500;

// The part of a path after its last separator.
QString fileNameOf(const QString& path) {
    int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent), endProgramAtOnce([] { std::exit(0); }), ctx(context),
      m_textsLanguage(context.localeLanguageId), m_recent(context.paths.settingsFile),
      m_session(context.doc) {
    setObjectName(QStringLiteral("frmMain"));
    buildWindow();
    buildRecentEntries();
    // A data file dropped from a file manager opens (frmMainRecent.cpp).
    setAcceptDrops(true);
    m_transfers = new RadioTransfers(ctx, *this, this);
    connectCommands();
    connectRowCommands();
    m_session.historyChanged = [this] {
        showUndoEntries();
        showTitle(); // the modified mark follows every change
    };
    showUndoEntries();
}

frmMain::~frmMain() {
    // The editor windows may still tell of edits; close them while the session lives.
    closeAllChildWindows();
}

void frmMain::buildWindow() {
    m_menus.build(this);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tree = new TreePanel(central);
    m_dragBar = new DragBar(central);
    m_dragBar->onDrag = [this](int dx) { return treePanelDrag(dx); };
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_tree);
    layout->addWidget(m_dragBar);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        // Panel 1 says when the document has unsaved changes; it takes the free width
        // without a frame of its own.
        m_panels[i]->setFrameShape(i == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setContentsMargins(6, 0, 6, 0);
        if (i == 0)
            bar->addWidget(m_panels[i], 1);
        else
            bar->addPermanentWidget(m_panels[i]);
    }

    TimerReNew = new QTimer(this);
    TimerReNew->setObjectName(QStringLiteral("TimerReNew"));
    TimerReNew->setSingleShot(true);
    TimerReNew->setInterval(200);
    connect(TimerReNew, &QTimer::timeout, this, [this] {
        TimerReNew->stop();
        LoadNewDoc();
    });
}

void frmMain::connectCommands() {
    auto on = [this](const char* name, auto handler) {
        connect(m_menus.action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("mnuFileNew", [this] { mnuFileNew_Click(); });
    on("mnuFileOpen", [this] { mnuFileOpen_Click(); });
    on("mnuFileSave", [this] { mnuFileSave_Click(); });
    on("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
    on("mnuFileExit", [this] { close(); });
    on("mnuChannelInfo", [this] { openChildWindow(ChildKind::Channel); });
    on("mnuOptFeature", [this] { openChildWindow(ChildKind::Options); });
    on("mnuEmbeddedMsg", [this] { openChildWindow(ChildKind::Message); });
    on("mnuEMG", [this] { ReadRMGDataFromRadio(); });
    on("mnuReadFromRadio", [this] { m_transfers->mnuReadFromRadio_Click(); });
    on("mnuWriteToRadio", [this] { m_transfers->mnuWriteToRadio_Click(); });
    on("mnuWriteSeries", [this] { writeSeriesCommand(); });
    on("mnuComm", [this] { mnuComm_Click(); });
    on("mnuLanguage", [this] { mnuLanguage_Click(); });
    on("MnuInitial", [this] {
        if (offerToSaveChanges())
            InitialSettingCommand();
    });
    on("mnuBackupBeforeWrite", [this] { storeWriteSafety(); });
    on("mnuVerifyAfterWrite", [this] { storeWriteSafety(); });
    // The ticks show the settings file as it is now (the command-line tool may share it).
    connect(m_menus.menu(QStringLiteral("mnuSet")), &QMenu::aboutToShow, this,
            &frmMain::showWriteSafety);
    on("mnuTreeView", [this] { setTreePanelVisible(!m_tree->isVisible()); });
    on("mnuViewToolbar", [this] {
        m_menus.toolBar()->setVisible(!m_menus.toolBar()->isVisible());
        m_menus.action(QStringLiteral("mnuViewToolbar"))
            ->setChecked(m_menus.toolBar()->isVisible());
    });
    on("mnuViewStatusBar", [this] {
        statusBar()->setVisible(!statusBar()->isVisible());
        m_menus.action(QStringLiteral("mnuViewStatusBar"))->setChecked(statusBar()->isVisible());
    });
    on("mnuWindowCascade", [this] { m_mdi->cascadeSubWindows(); });
    on("mnuCloseAll", [this] { closeAllChildWindows(); });
    on("mnuEditUndo", [this] { undoCommand(); });
    on("mnuFileImportChannels", [this] { importChannelsCommand(); });
    on("mnuFileExportChannels", [this] { exportChannelsCommand(); });
    on("mnuFileCompare", [this] { compareWithFileCommand(); });
    on("mnuFileOpenBackup", [this] { openBackupCommand(); });
    on("mnuFilePrint", [this] { showPrintList(); });
    on("mnuWindowClose", [this] { m_mdi->closeActiveSubWindow(); });
    on("mnuEditRedo", [this] { redoCommand(); });
    m_menus.action(QStringLiteral("mnuEditRedo"))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    on("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
    on("mnuHelpUserGuide", [this] { showUserGuide(ctx, this); });
    connect(m_menus.menu(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this,
            &frmMain::rebuildWindowMenu);

    auto tool = [this](const char* name, auto handler) {
        connect(m_menus.tool(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    // The toolbar's New has no confirmation of its own; unsaved changes are still offered.
    tool("tbNew", [this] { newCommand(false); });
    tool("tbOpen", [this] { mnuFileOpen_Click(); });
    tool("tbSave", [this] { mnuFileSave_Click(); });
    tool("tbPrint", [this] { showPrintList(); });
    tool("tbReadRadio", [this] { m_transfers->mnuReadFromRadio_Click(); });
    tool("tbCommSet", [this] { mnuComm_Click(); });
    tool("tbWriteRadio", [this] { m_transfers->mnuWriteToRadio_Click(); });
    tool("tbAbout", [this] { mnuHelpAbout_Click(); });

    connect(m_tree, &TreePanel::nodeClicked, this, &frmMain::TreeView1_NodeClick);
    connect(m_tree, &TreePanel::closeRequested, this, [this] { setTreePanelVisible(false); });
}

// ---- load, language, title -----------------------------------------------------------------

void frmMain::MDIForm_Load() {
    loadWindowPosition();
    showWriteSafety();
    Change_Language();
    LoadNewDoc();
}

void frmMain::Change_Language() {
    const int lang = ctx.languageId;
    // The texts are now in this language: a later change is measured from it, not from the
    // system's language.
    m_textsLanguage = lang;
    m_fileFilter = ctx.text(TextId::MsgDataFileLabel) + QStringLiteral(" (*.dat)|*.dat");
    // Open also offers the backup images of the radio's memory, as the first choice.
    m_openFilter =
        ctx.text(TextId::FilterDataAndImage) + QStringLiteral("|*.dat;*.img|") + m_fileFilter;
    showPortPanel();
    m_panels[1]->setText(ctx.doc.modelDisplayName + QLatin1Char('[') + ctx.doc.bandText +
                         QLatin1Char(']'));
    LoadBKPic();
    showTitle();
    m_menus.applyLanguage(lang);
    showUndoEntries();
    rebuildTree();
}

void frmMain::showPortPanel() {
    m_panels[2]->setText(ctx.text(TextId::LabelPort) + QString::number(ctx.link.comPort));
}

QString frmMain::titleText() const {
    return ctx.doc.modelDisplayName + QLatin1Char('[') + ctx.doc.bandText + QStringLiteral("][") +
           ctx.text(TextId::LabelFileName) + QLatin1Char(':') +
           fileNameOf(ctx.doc.currentFilePath) + QLatin1Char(']') +
           (m_session.modified() ? QStringLiteral(" *") : QString());
}

void frmMain::showTitle() {
    setWindowTitle(titleText());
    m_panels[0]->setText(m_session.modified() ? ctx.text(TextId::StatusModified) : QString());
    // The band can change with the document; the model panel follows it.
    m_panels[1]->setText(ctx.doc.modelDisplayName + QLatin1Char('[') + ctx.doc.bandText +
                         QLatin1Char(']'));
}

void frmMain::rebuildTree() {
    auto caption = [this](const char* name) {
        return m_menus.action(QString::fromLatin1(name))->text();
    };
    m_tree->rebuild(ctx.doc.modelDisplayName,
                    {{QStringLiteral("N1"), caption("mnuChannelInfo")},
                     {QStringLiteral("N2"), caption("mnuOptFeature")},
                     {QStringLiteral("N8"), caption("mnuEmbeddedMsg")},
                     {QStringLiteral("N9"), caption("mnuEMG")}},
                    ctx.text(TextId::ToolCloseTree));
    m_dragBar->setAccessibleName(ctx.text(TextId::AccTreeWidth));
}

void frmMain::TreeView1_NodeClick(const QString& key) {
    if (key == QLatin1String("N1"))
        openChildWindow(ChildKind::Channel);
    else if (key == QLatin1String("N2"))
        openChildWindow(ChildKind::Options);
    else if (key == QLatin1String("N8"))
        openChildWindow(ChildKind::Message);
    else if (key == QLatin1String("N9"))
        ReadRMGDataFromRadio();
}

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Close) {
        // The editor closed itself: once its close has gone through, close the empty frame.
        QPointer<QWidget> window = qobject_cast<QWidget*>(watched);
        QPointer<QMdiSubWindow> sub =
            window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
        if (sub)
            QTimer::singleShot(0, sub, [window, sub] {
                if (sub && (!window || !window->isVisible()))
                    sub->close();
            });
    }
    return QMainWindow::eventFilter(watched, e);
}

bool frmMain::event(QEvent* e) {
    bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        MDIForm_Activate();
    return handled;
}

void frmMain::MDIForm_Activate() {
    if (ctx.languageId == m_textsLanguage)
        return;
    m_textsLanguage = ctx.languageId;
    Change_Language();
    closeAllChildWindows();
    openChildWindow(ChildKind::Channel);
    m_mdi->cascadeSubWindows();
}

// ---- background ----------------------------------------------------------------------------

void frmMain::LoadBKPic() {
    if (m_backgroundLanguage != ctx.languageId) {
        m_backgroundLanguage = ctx.languageId;
        m_backgroundPicture =
            QImage(ctx.paths.programFolder + QStringLiteral("/PIC/BK_%1.jpg").arg(ctx.languageId));
    }
    applyBackground();
}

void frmMain::applyBackground() {
    const QImage& picture = m_backgroundPicture;
    if (picture.width() <= 2 || picture.height() <= 2) {
        m_mdi->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // Tiles step by (width - 2) x (height - 2), each taken one pixel in from the picture's
    // left edge; a texture brush of that tile repeats it the same way from the top left.
    QImage tile = picture.copy(1, 0, picture.width() - 2, picture.height() - 2);
    m_mdi->setBackground(QBrush(QPixmap::fromImage(tile)));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyBackground();
}

// ---- tree panel ----------------------------------------------------------------------------

bool frmMain::treePanelDrag(int dx) {
    int inner = centralWidget() ? centralWidget()->width() : width();
    return m_tree->widen(dx, inner);
}

void frmMain::setTreePanelVisible(bool visible) {
    m_tree->setVisible(visible);
    m_dragBar->setVisible(visible);
    m_menus.action(QStringLiteral("mnuTreeView"))->setChecked(visible);
}

// ---- child windows -------------------------------------------------------------------------

QWidget* frmMain::openChildWindow(ChildKind kind) {
    const ChildDef& def = childDef(kind);
    const QString name = QString::fromLatin1(def.objectName);
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == name) {
            m_mdi->setActiveSubWindow(sub);
            sub->widget()->setFocus();
            return sub->widget();
        }
    }
    QWidget* window = def.create(ctx, *this);
    if (!window)
        return nullptr;
    window->setObjectName(name);
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setObjectName(name + QStringLiteral("_Frame"));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // Ctrl+F4 is Window > Close Window's, for whichever child window is active; the frame's
    // own menu would make the key ambiguous.
    for (QAction* action : sub->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
        action->setShortcuts(keys);
    }
    // An editor that closes its own widget (its Close button) takes the frame with it.
    window->installEventFilter(this);
    sub->show();
    m_mdi->cascadeSubWindows();
    return window;
}

void frmMain::closeAllChildWindows() {
    if (!m_mdi)
        return;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        sub->close();
        // Deleted at once: the editors let go of the document before the caller changes it.
        delete sub;
    }
}

QList<ChildKind> frmMain::openChildKinds() const {
    QList<ChildKind> out;
    for (QWidget* window : childWindows())
        for (const ChildDef& def : kChildren)
            if (window->objectName() == QLatin1String(def.objectName))
                out << def.kind;
    return out;
}

QList<QWidget*> frmMain::childWindows() const {
    QList<QWidget*> out;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget())
            out << sub->widget();
    return out;
}

void frmMain::validateChildWindows() {
    for (QWidget* window : childWindows())
        if (auto* editor = dynamic_cast<EditorWindow*>(window))
            editor->validateEdits();
}

void frmMain::rebuildWindowMenu() {
    QMenu* menu = m_menus.menu(QStringLiteral("mnuWindow"));
    // Everything after the last separator lists the open child windows.
    QList<QAction*> actions = menu->actions();
    int last = -1;
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->isSeparator())
            last = i;
    for (int i = last + 1; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    int number = 1;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        QAction* item =
            menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        item->setCheckable(true);
        item->setChecked(sub == m_mdi->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, sub] { m_mdi->setActiveSubWindow(sub); });
    }
}

// ---- window position -----------------------------------------------------------------------

void frmMain::loadWindowPosition() {
    QSettings store(QStringLiteral("QM_8300"));
    store.beginGroup(QStringLiteral("Settings"));
    auto value = [&](const char* key, int fallback) {
        bool ok = false;
        int v = store.value(QString::fromLatin1(key), fallback).toInt(&ok);
        return ok ? v : fallback;
    };
    int* twips = m_placement.twips;
    twips[0] = value("MainLeft", kDefaultLeft);
    twips[1] = value("MainTop", kDefaultTop);
    twips[2] = value("MainWidth", kDefaultWidth);
    twips[3] = value("MainHeight", kDefaultHeight);
    QRect place(twipsToPixels(twips[0], this), twipsToPixels(twips[1], this),
                std::max(twipsToPixels(twips[2], this), 200),
                std::max(twipsToPixels(twips[3], this), 150));
    // Never larger than the screen's available area, and on it; the pixels recorded below are
    // those after this limit, so an unmoved window writes back the position it read.
    if (const QScreen* screen = this->screen())
        place = fitToArea(place, screen->availableGeometry());
    resize(place.size());
    move(place.topLeft());
    m_placement.pixels[0] = x();
    m_placement.pixels[1] = y();
    m_placement.pixels[2] = width();
    m_placement.pixels[3] = height();
}

void frmMain::storeWindowPosition() {
    QSettings store(QStringLiteral("QM_8300"));
    store.beginGroup(QStringLiteral("Settings"));
    const char* keys[4] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    const int pixels[4] = {x(), y(), width(), height()};
    for (int i = 0; i < 4; ++i) {
        const int twips = pixels[i] == m_placement.pixels[i] ? m_placement.twips[i]
                                                             : pixelsToTwips(pixels[i], this);
        store.setValue(QString::fromLatin1(keys[i]), twips);
    }
}

// ---- setup windows, about, print list ------------------------------------------------------

void frmMain::mnuComm_Click() {
    FrmComSet window(ctx, this, portScan);
    window.exec();
    showPortPanel();
}

void frmMain::mnuLanguage_Click() {
    // A change of language closes the editors: what they hold goes into the document first.
    validateChildWindows();
    FrmSetLanguage window(ctx, this);
    // OK applies a change at once, as the main window's activation would: the window manager
    // may not re-activate the main window (offscreen, some desktops).
    if (window.exec() == QDialog::Accepted)
        MDIForm_Activate();
}

void frmMain::showWriteSafety() {
    const WriteSafety safety = LoadWriteSafety(ctx);
    m_menus.action(QStringLiteral("mnuBackupBeforeWrite"))->setChecked(safety.backupBefore);
    m_menus.action(QStringLiteral("mnuVerifyAfterWrite"))->setChecked(safety.verifyAfter);
}

void frmMain::storeWriteSafety() {
    WriteSafety safety;
    safety.backupBefore = m_menus.action(QStringLiteral("mnuBackupBeforeWrite"))->isChecked();
    safety.verifyAfter = m_menus.action(QStringLiteral("mnuVerifyAfterWrite"))->isChecked();
    QString error;
    if (!SaveWriteSafety(ctx, safety, &error)) {
        ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok, error);
        showWriteSafety(); // the ticks say what the next write will do
    }
}

void frmMain::mnuHelpAbout_Click() {
    showAboutBox(ctx, this);
}

void frmMain::showPrintList() {
    validateChildWindows(); // the report shows what the editors show
    FrmPrintList window(ctx, this);
    window.exec();
}

void frmMain::writeSeriesCommand() {
    // The plan is the document with the value still being edited; the window, modal, keeps
    // it as it is until the series is over.
    validateChildWindows();
    auto* series = new FrmSeriesWrite(ctx, m_transfers->ports(), this);
    series->setAttribute(Qt::WA_DeleteOnClose);
    series->onOtherVersionStarted = [this] { endForOtherVersion(); };
    // The settings search of a radio's write may have stored another port.
    connect(series, &QDialog::finished, this, &frmMain::showPortPanel);
    series->setWindowModality(Qt::ApplicationModal);
    series->show();
}

void frmMain::ReadRMGDataFromRadio() {
    validateChildWindows();
    m_transfers->ReadRMGDataFromRadio();
}

} // namespace qm

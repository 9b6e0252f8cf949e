/*
 * Each test gets a main window over a temporary copy of the staged installation, in the state a
 * fresh start would give it. startProgram must run before any helper that uses the window. It
 * rewrites the settings file, loads the settings and a new document into the shared context, then
 * builds, loads and shows the window. dropWindow and exitFromTheMenu end a window. Before
 * dropWindow closes the window, it marks the document saved, so no save question can block the end
 * of a test. The placement helpers read and write the redirected position store under the key
 * names in kPlacementKeys.
 */
#include "MainWindowFixture.h"

#include "app/Settings.h"
#include "common/IniFile.h"
#include "model/DataFile.h"
#include "model/InitialValues.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QToolBar>

namespace qm::test {

MainWindowFixture::MainWindowFixture() {
    // The window position goes to a store of this test only.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userStore.path());
    // Programs the window starts are handed to this launcher, and the tests read its started list
    // back.
    ctx.launcher = &launcher;
}

MainWindowFixture::~MainWindowFixture() {
    // Runs even when a test failed part way, so a window left with unsaved edits is still closed
    // without a question.
    dropWindow();
}

void MainWindowFixture::startProgram(bool chineseSystem, const char* settingsText) {
    // A non-fatal check: a broken staged installation is reported, but the rest of the start still
    // runs.
    EXPECT_EQ(install.error(), QString());
    useInstallation(install.root());
    // A fresh installation's settings, whatever runs of the staged programs left in theirs
    // (a language, ports of this machine).
    QFile settings(ctx.paths.settingsFile);
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The default text's CurrentLanguage=1 is the value the tests read back as English. With
    // IsFirstRun=1, the Chinese-system starts in the tests still come up in Chinese, so the
    // chineseSystem flag decides.
    settings.write(settingsText ? settingsText
                                : "[language]\r\nIsFirstRun=1\r\ncomPort=1\r\nHandshaking=0\r\n"
                                  "StopBit=1\r\nCurrentLanguage=1\r\n");
    settings.close();
    // Settings, then the new document, then the window: the window is built over the context these
    // two calls have filled.
    LoadSettings(ctx, chineseSystem);
    InitialiseNewDocument(ctx);
    createWindow();
}

void MainWindowFixture::createWindow() {
    window = std::make_unique<frmMain>(ctx);
    // Ports come from the settings file only, so the status bar shows COM1 from the default text
    // whatever ports this machine has.
    window->portScan = PortScan::SettingsOnly;
    // Counted instead of ending the process. The incompatible-version test expects exactly one
    // call after answering Yes.
    window->endProgramAtOnce = [this] { ++endedAtOnce; };
    window->MDIForm_Load();
    window->show();
    // Lets the show and the first layout finish before the test looks at sizes and titles.
    QApplication::processEvents();
}

// The ASSERT only returns from this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
// The table must be written before startProgram reads the installation.
void MainWindowFixture::useVersionsV600AndV510() {
    QFile table(install.versionFile());
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    table.write("[Version]\r\nCurrentVersion=V600\r\nSoftVersionCount=2\r\nFirmVersionCount=2\r\n"
                "[Soft]\r\nVersion0=V600\r\nVersion1=V510\r\n"
                "[Firm]\r\nFirm0=V600V600\r\nFirm1=V510V500\r\n");
    table.close();
}

std::unique_ptr<RadioEmulatorProcess> MainWindowFixture::startRadio(QStringList args) {
    auto radio = StartRadio(ctx.paths.settingsFile, kRadioPort, args);
    EXPECT_EQ(radio->error(), QString());
    // The context and the status bar are switched to COM3 after the emulator is registered, so the
    // window talks to the emulated radio.
    ctx.link.comPort = kRadioPort;
    window->showPortPanel();
    return radio;
}

void MainWindowFixture::dropWindow() {
    if (!window)
        return;
    // Nothing unsaved stops the end of a test.
    ctx.doc.saved = ctx.doc.document;
    window->close();
    window.reset();
}

QAction* MainWindowFixture::menuEntry(const QString& name) const {
    auto* found = window->findChild<QAction*>(name);
    // A missing name records a non-fatal failure and returns null.
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QAction* MainWindowFixture::toolButton(const QString& name) const {
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    EXPECT_NE(bar, nullptr);
    // Only actions inside tbToolBar are found, so a menu entry with the same name does not count.
    auto* found = bar ? bar->findChild<QAction*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QStringList MainWindowFixture::openChildNames() const {
    QStringList names;
    for (QWidget* w : window->childWindows())
        names << w->objectName();
    return names;
}

// Returns the first editor with this object name, or null when none is open.
QWidget* MainWindowFixture::child(const QString& objectName) const {
    for (QWidget* w : window->childWindows())
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

QString MainWindowFixture::settingsValue(const QString& key) const {
    return IniFile(ctx.paths.settingsFile)
        .read(QStringLiteral("language"), key)
        .value_or(QStringLiteral("<missing>"));
}

QString MainWindowFixture::saveAs(const QString& name) {
    QString path = install.scratch(name);
    // Queued for the scripted save dialog, which answers File > Save As with this path.
    prompt.saveFiles << path;
    menuEntry(QStringLiteral("mnuFileSaveAs"))->trigger();
    return path;
}

QAction* MainWindowFixture::undo() const {
    return window->menus().action(QStringLiteral("mnuEditUndo"));
}

QAction* MainWindowFixture::redo() const {
    return window->menus().action(QStringLiteral("mnuEditRedo"));
}

QByteArray MainWindowFixture::bytes() const {
    return SerializeDocument(ctx.doc.document);
}

void MainWindowFixture::storePlacement(const Placement& placement) {
    QSettings store(QStringLiteral("QM_8300"));
    store.beginGroup(QStringLiteral("Settings"));
    // Goes to the store redirected in the constructor, under the same organisation name and group
    // the window uses.
    for (std::size_t i = 0; i < placement.size(); ++i)
        store.setValue(QString::fromLatin1(kPlacementKeys[i]), placement[i]);
}

MainWindowFixture::Placement MainWindowFixture::storedPlacement() {
    QSettings store(QStringLiteral("QM_8300"));
    store.beginGroup(QStringLiteral("Settings"));
    Placement out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = store.value(QString::fromLatin1(kPlacementKeys[i])).toInt();
    return out;
}

void MainWindowFixture::exitFromTheMenu() {
    menuEntry(QStringLiteral("mnuFileExit"))->trigger();
    // A fatal failure here returns before the reset, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(window->isVisible());
    window.reset();
}

} // namespace qm::test

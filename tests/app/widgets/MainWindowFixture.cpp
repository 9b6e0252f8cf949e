#include "MainWindowFixture.h"

#include "app/Settings.h"
#include "common/IniFile.h"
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
    ctx.launcher = &launcher;
}

MainWindowFixture::~MainWindowFixture() {
    dropWindow();
}

void MainWindowFixture::startProgram(bool chineseSystem, const char* settingsText) {
    EXPECT_EQ(install.error(), QString());
    useInstallation(install.root());
    // A fresh installation's settings, whatever runs of the staged programs left in theirs
    // (a language, ports of this machine).
    QFile settings(ctx.paths.settingsFile);
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(settingsText ? settingsText
                                : "[language]\r\nIsFirstRun=1\r\ncomPort=1\r\nHandshaking=0\r\n"
                                  "StopBit=1\r\nCurrentLanguage=1\r\n");
    settings.close();
    LoadSettings(ctx, chineseSystem);
    InitialiseNewDocument(ctx);
    window = std::make_unique<frmMain>(ctx);
    window->portScan = PortScan::SettingsOnly;
    window->endProgramAtOnce = [this] { ++endedAtOnce; };
    window->MDIForm_Load();
    window->show();
    QApplication::processEvents();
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
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QAction* MainWindowFixture::toolButton(const QString& name) const {
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    EXPECT_NE(bar, nullptr);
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

} // namespace qm::test

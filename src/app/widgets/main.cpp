// QM_8300, the programming program. Start-up in this order: the version table, the settings,
// the splash, the new document, and when the splash closes the main window.
#include "app/ProcessLauncher.h"
#include "app/Settings.h"
#include "app/widgets/DialogPrompt.h"
#include "app/widgets/ToolbarIcons.h"
#include "app/widgets/frmMain.h"
#include "app/widgets/frmSplash.h"
#include "common/StartupArguments.h"
#include "model/AppContext.h"
#include "model/InitialValues.h"
#include "model/VersionManagement.h"
#include "model/VersionTable.h"

#include <QApplication>
#include <QLocale>
#include <memory>

namespace {

// The system default locale is Chinese (PRC).
bool systemLocaleIsChinese() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::Chinese && system.territory() == QLocale::China;
}

} // namespace

int main(int argc, char** argv) {
    const QString version = QStringLiteral(QM_PROGRAM_VERSION);
    if (const int status = qm::AnswerBeforeStart(argc, argv, version, true); status >= 0)
        return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QM_8300"));
    QApplication::setApplicationVersion(version);
    // The desktop matches the window to its menu entry (and so to its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qm8300.QM_8300"));
    const qm::StartupArguments startup =
        qm::ParseStartupArguments(QCoreApplication::arguments(), version, true);
    if (const int status = qm::ComplainAboutUsage(startup))
        return status;
    QApplication::setWindowIcon(qm::toolbarIcon(qm::ToolbarIcon::Read));

    qm::DialogPrompt prompt;
    qm::ProcessLauncher launcher;
    qm::AppContext ctx(prompt);
    prompt.setLanguageSource([&ctx] { return ctx.languageId; });
    ctx.launcher = &launcher;
    ctx.paths = qm::ResolveInstallPaths(QCoreApplication::applicationFilePath());

    // 1. Version table. 2. Numbers are read and written with "." everywhere (QLocale::c()).
    ctx.versions = qm::LoadVersionTable(ctx.paths.versionFile);
    // 3. Settings. A settings file that cannot be used, or written, leaves the values read
    // (or the defaults) in force for this run; the user is told once, in a message with the
    // file and the cause.
    qm::LoadStartupSettings(ctx, systemLocaleIsChinese());

    // 4. The splash, painted at once.
    auto* splash = new qm::frmSplash(
        ctx.paths.programFolder + (ctx.languageId == qm::kChinese ? QStringLiteral("/StartC.jpg")
                                                                  : QStringLiteral("/StartE.jpg")));
    splash->Form_Load();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    // 5. The new document. 6. The text tables are built into the program.
    qm::InitialiseNewDocument(ctx);

    // 7. The main window when the splash closes; then the data file of the command line, as
    // File > Open would open it.
    std::unique_ptr<qm::frmMain> mainWindow;
    QObject::connect(splash, &qm::frmSplash::closedToMainWindow, [&] {
        mainWindow = std::make_unique<qm::frmMain>(ctx);
        prompt.setParentWindow(mainWindow.get());
        mainWindow->MDIForm_Load();
        mainWindow->show();
        if (!startup.file.isEmpty())
            mainWindow->openDataFile(startup.file);
    });
    int code = QApplication::exec();
    mainWindow.reset();
    return code;
}

// QM_8300Svc, the factory information tool: reads, edits and writes the information record
// of one radio or of a series of radios.
#include "common/StartupArguments.h"
#include "common/widgets/MessageBoxPrompt.h"
#include "infotool/ToolSettings.h"
#include "infotool/ToolTexts.h"
#include "infotool/widgets/FrmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString version = QStringLiteral(QM_PROGRAM_VERSION);
    // Runs before QApplication exists; a status of 0 or more ends the program with that status,
    // and a negative one lets start-up go on.
    if (const int status = qm::AnswerBeforeStart(argc, argv, version, false); status >= 0)
        return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QM_8300Svc"));
    QApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qm8300.QM_8300Svc"));
    // A non-zero status from checking the arguments ends the program with that status.
    if (const int status = qm::ComplainAboutUsage(
            qm::ParseStartupArguments(QCoreApplication::arguments(), version, false)))
        return status;

    using namespace qm::infotool;
    // The settings file is found from the program file's own path.
    const QString settingsFile = ResolveToolSettingsFile(QCoreApplication::applicationFilePath());
    qm::MessageBoxPrompt prompt(toolText(ToolText::Caption));
    FrmMain window(LoadToolSettings(settingsFile), prompt);
    // The window holds the prompt by reference, so the prompt gets the window as its parent
    // afterwards. Form_Load runs before show, so the window opens already filled.
    prompt.setParentWindow(&window);
    window.Form_Load();
    window.show();
    return app.exec();
}

#pragma once
// A main window on a temporary copy of the staged installation, answered by a scripted
// prompt. The window position store is redirected to the temporary folder, and the end of
// the program after starting another version is recorded instead of carried out.
#include "app/widgets/frmMain.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/QStringPrinter.h"
#include "support/RadioEmulatorProcess.h"
#include "support/RecordingLauncher.h"
#include "support/StagedInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace qm::test {

// Runs action on the modal window named objectName as soon as it is the active modal
// window; polls from the event loop, so it works while a modal exec() is running.
// The watch ends with owner (the test's main window), so it never outlives the test.
inline void whenModal(QObject* owner, const QString& objectName,
                      std::function<void(QWidget*)> action, int timeoutMs = 15000) {
    auto* timer = new QTimer(owner);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window " << objectName.toStdString() << " appeared";
        }
    });
    timer->start(10);
}

// The entries of the list Combo1 of window (the language and the port windows).
inline QStringList Combo1Items(QWidget* window) {
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

class MainWindowFixture : public AppFixture {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    // Loads the settings as at start-up (the system locale Chinese or not) and the new
    // document, then creates, loads and shows the main window.
    // settings: the settings file's text (by default a fresh installation's).
    void startProgram(bool chineseSystem = false, const char* settings = nullptr);
    // Ends the window the way the program's end does (no question).
    void dropWindow();
    // A new main window over the context as it stands, loaded and shown.
    void createWindow();
    // Writes the installation's version table with a second version beside V600: program
    // V510 for firmware V500. Before startProgram().
    void useVersionsV600AndV510();
    // The COM number the radio of the tests is registered as.
    static constexpr int kRadioPort = 3;
    // qm8300-radio registered as COM3 in the installation's settings file, with further
    // options args; the program uses COM3 and shows it in its status bar.
    std::unique_ptr<RadioEmulatorProcess> startRadio(QStringList args);

    QAction* menuEntry(const QString& name) const;
    QAction* toolButton(const QString& name) const;
    // The editor windows open in the main window, by object name.
    QStringList openChildNames() const;
    QWidget* child(const QString& objectName) const;
    // A value of section "language" of the settings file.
    QString settingsValue(const QString& key) const;
    // Saves the document through File > Save As to the scratch file name and returns its path.
    QString saveAs(const QString& name);
    // Edit > Undo and Edit > Redo.
    QAction* undo() const;
    QAction* redo() const;
    // The document as the data file holds it, to compare whole documents.
    QByteArray bytes() const;

    // The main window's position and size in the window position store, in twips: left, top,
    // width, height, under the keys of kPlacementKeys.
    using Placement = std::array<int, 4>;
    static constexpr std::array<const char*, 4> kPlacementKeys = {"MainLeft", "MainTop",
                                                                  "MainWidth", "MainHeight"};
    static void storePlacement(const Placement& placement);
    static Placement storedPlacement();
    // File > Exit, with nothing to ask, ends the window.
    void exitFromTheMenu();

    StagedInstallation install;
    RecordingLauncher launcher;
    std::unique_ptr<frmMain> window;
    int endedAtOnce = 0;
    QTemporaryDir userStore;
};

} // namespace qm::test

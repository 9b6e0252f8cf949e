// The desktop program's message boxes: every button, the details button among them, in the
// interface language.
#include "MainWindowFixture.h"

#include "app/widgets/DialogPrompt.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qm::test {
namespace {

// A box's buttons, read while it runs; the box then closes.
QStringList buttonsOfNextBox(const std::function<void()>& openBox) {
    QStringList buttons;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks that find no message box, or one of another type, change nothing, so polling goes
        // on until the box is up.
        if (!box)
            return;
        // Stopped before reading so that a second box opened later in openBox is left alone rather
        // than read into the same list.
        watch.stop();
        for (QPushButton* b : box->findChildren<QPushButton*>())
            buttons << b->text();
        // Rejecting ends the box's event loop; without it openBox would never return.
        box->reject();
    });
    // The timer fires from inside the box's own modal event loop, because openBox only returns
    // after the box closes.
    watch.start(10);
    openBox();
    // Empty when openBox returned without ever showing a message box.
    return buttons;
}

TEST(DialogPrompt, DetailsButtonFollowsTheInterfaceLanguage) {
    const struct {
        int language;
        const char* details;
        const char* ok;
    } cases[] = {
        {kEnglish, "Show Details...", "&OK"},
        {kChinese, "显示详情...", "确定(&O)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        DialogPrompt prompt;
        prompt.setLanguageSource([&] { return c.language; });
        const QStringList buttons = buttonsOfNextBox([&] {
            // A non-empty detail text is what brings the details button into the box.
            prompt.ask(TextId::MsgFileError, QStringLiteral("text"), PromptIcon::Warning,
                       PromptButtons::Ok, QStringLiteral("the cause"));
        });
        // The captions are compared exactly, access-key ampersand and trailing dots included.
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.details)))
            << buttons.join('|').toStdString();
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.ok))) << buttons.join('|').toStdString();
    }
}

// The first box after a file dialog has closed keeps the interface language: the toolkit's
// return to its own captions must not reach the box from the window it belongs to.
TEST(DialogPrompt, FirstBoxAfterAFileDialogKeepsTheInterfaceLanguage) {
    // Each case pairs a file dialog kind with one button set; detail is empty when no details
    // button is expected.
    const struct {
        const char* name;
        bool saveDialog;
        PromptButtons buttons;
        const char* detail;
        QStringList expected;
    } cases[] = {
        {"open, yes/no",
         false,
         PromptButtons::YesNo,
         "",
         {QString::fromUtf8("是(&Y)"), QString::fromUtf8("否(&N)")}},
        {"open, ok with details",
         false,
         PromptButtons::Ok,
         "the cause",
         {QString::fromUtf8("确定(&O)"), QString::fromUtf8("显示详情...")}},
        {"save, ok", true, PromptButtons::Ok, "", {QString::fromUtf8("确定(&O)")}},
        {"save, yes/no with details",
         true,
         PromptButtons::YesNo,
         "the cause",
         {QString::fromUtf8("是(&Y)"), QString::fromUtf8("否(&N)"),
          QString::fromUtf8("显示详情...")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.show();
        // The window must be shown and exposed before it is the prompt's parent, so the boxes open
        // over a real window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        DialogPrompt prompt;
        prompt.setParentWindow(&window);
        prompt.setLanguageSource([] { return kChinese; });
        // Closes the file dialog as soon as it is modal; without this the open or save call would
        // block forever.
        QTimer closeDialog;
        QObject::connect(&closeDialog, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                closeDialog.stop();
                // Rejecting stands for the user cancelling the dialog, so no file is chosen.
                dialog->reject();
            }
        });
        closeDialog.start(10);
        if (c.saveDialog)
            prompt.askSaveFile(QStringLiteral("a.dat"), QStringLiteral("Data File (*.dat)|*.dat"));
        else
            prompt.askOpenFile(QStringLiteral("Data File (*.dat)|*.dat"), QString());
        const QStringList buttons = buttonsOfNextBox([&] {
            prompt.ask(TextId::MsgSaveChanges, QStringLiteral("text"), PromptIcon::Question,
                       c.buttons, QString::fromUtf8(c.detail));
        });
        for (const QString& caption : c.expected)
            EXPECT_TRUE(buttons.contains(caption)) << buttons.join('|').toStdString();
        // Any of the toolkit's English captions would mean the box took the toolkit's own language
        // instead of the interface language.
        EXPECT_FALSE(buttons.contains(QStringLiteral("&Yes")) ||
                     buttons.contains(QStringLiteral("&OK")) ||
                     buttons.contains(QStringLiteral("Show Details...")))
            << buttons.join('|').toStdString();
    }
}

} // namespace
} // namespace qm::test

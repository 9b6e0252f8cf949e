// Every control of every window has a name a screen reader reads, in the interface language:
// the main window with its tree panel, toolbar and editor windows, and each dialog.
#include "ChannelWindowFixture.h"

#include "app/widgets/AboutBoxes.h"
#include "app/widgets/FrmComSet.h"
#include "app/widgets/FrmCompare.h"
#include "app/widgets/FrmExportChannels.h"
#include "app/widgets/FrmHelp.h"
#include "app/widgets/FrmImportChannels.h"
#include "app/widgets/FrmPrintList.h"
#include "app/widgets/FrmProgress.h"
#include "app/widgets/FrmSeriesWrite.h"
#include "app/widgets/FrmSetLanguage.h"
#include "service/widgets/FrmEMG.h"
#include "support/AccessibleNames.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace qm::test {
namespace {

// Settings text handed to the program at start; only CurrentLanguage differs, and start() checks
// that it became ctx.languageId.
constexpr const char* kChineseSettings = "[language]\nIsFirstRun=0\nCurrentLanguage=2\n";
constexpr const char* kEnglishSettings = "[language]\nIsFirstRun=0\nCurrentLanguage=1\n";

class AccessibleNamesTest : public ChannelWindowFixture, public ::testing::WithParamInterface<int> {
public:
    void start() {
        startProgram(false, GetParam() == kChinese ? kChineseSettings : kEnglishSettings);
        // A failed assertion here leaves start() only; the calling test still runs and reports its
        // own checks.
        ASSERT_EQ(ctx.languageId, GetParam());
    }
    // The window shown; the names of its unnamed controls.
    QStringList unnamedIn(QWidget* w) {
        // qWaitForWindowExposed records a failure if the window never appears, but the unnamed
        // controls are gathered either way.
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return UnnamedControls(w);
    }
};

TEST_P(AccessibleNamesTest, MainWindowAndEveryEditorWindowNameTheirControls) {
    start();
    // Each of the three editor windows is opened inside the main window, so the single check of
    // the main window below covers their controls too.
    for (ChildKind kind : {ChildKind::Channel, ChildKind::Options, ChildKind::Message})
        ASSERT_NE(window->openChildWindow(kind), nullptr);
    settle();
    EXPECT_EQ(UnnamedControls(window.get()), QStringList{});
}

TEST_P(AccessibleNamesTest, EveryDialogNamesItsControls) {
    start();
    std::vector<std::unique_ptr<QWidget>> dialogs;
    // Each dialog is owned by the vector and destroyed when the test ends; the file names, CSV
    // text and lists passed in give the dialogs content of their own.
    dialogs.push_back(std::make_unique<FrmComSet>(ctx, nullptr, PortScan::SettingsOnly));
    dialogs.push_back(std::make_unique<FrmSetLanguage>(ctx));
    dialogs.push_back(
        std::make_unique<FrmCompare>(ctx, QStringLiteral("a.dat"), QStringList{"one", "two"}));
    dialogs.push_back(std::make_unique<FrmPrintList>(ctx));
    dialogs.push_back(std::make_unique<FrmProgress>(ctx, ProgressKind::Read, [] {}));
    dialogs.push_back(std::make_unique<AboutBox>(ctx));
    dialogs.push_back(std::make_unique<FrmHelp>(ctx));
    dialogs.push_back(std::make_unique<FrmEMG>(ctx));
    dialogs.push_back(std::make_unique<FrmExportChannels>(ctx, 0));
    dialogs.push_back(std::make_unique<FrmImportChannels>(
        ctx, QStringLiteral("a.csv"), "Location,Frequency\n1,28.5\n2,145.5\n", 0));
    dialogs.push_back(std::make_unique<FrmSeriesWrite>(ctx, window->transfers().ports()));
    for (const auto& dialog : dialogs) {
        // Failures are labelled with the dialog's objectName, and each dialog is hidden before the
        // next is shown, so one is up at a time.
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_EQ(unnamedIn(dialog.get()), QStringList{});
        dialog->hide();
    }
}

// The information viewer only shows: none of its boxes takes typing.
TEST_P(AccessibleNamesTest, InformationViewerBoxesAreReadOnly) {
    start();
    FrmEMG viewer(ctx);
    viewer.show();
    const auto boxes = viewer.findChildren<QLineEdit*>();
    // At least one line edit is required so the loop cannot pass on an empty list; plain-text
    // boxes are checked only if there are any.
    ASSERT_FALSE(boxes.isEmpty());
    for (QLineEdit* box : boxes)
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QPlainTextEdit* box : viewer.findChildren<QPlainTextEdit*>())
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
}

// Every test runs once per language, named English or Chinese in the test output.
INSTANTIATE_TEST_SUITE_P(Languages, AccessibleNamesTest, ::testing::Values(kEnglish, kChinese),
                         [](const auto& info) {
                             return info.param == kEnglish ? std::string("English")
                                                           : std::string("Chinese");
                         });

} // namespace
} // namespace qm::test

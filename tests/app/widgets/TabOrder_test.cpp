// Tab and Shift+Tab in the programming program's windows follow the window: top to bottom,
// left to right in a row, a column after the one left of it; every control is reached once.
#include "app/widgets/AboutBoxes.h"
#include "app/widgets/FrmExportChannels.h"
#include "app/widgets/FrmImportChannels.h"
#include "app/widgets/FrmSeriesWrite.h"
#include "app/widgets/FrmSetLanguage.h"
#include "editors/widgets/FrmEmbMsg.h"
#include "editors/widgets/FrmOptFeatures.h"
#include "model/InitialValues.h"
#include "service/widgets/FrmEMG.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"
#include "support/TabOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::test {
namespace {

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(AppContext&)> make;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

// The series window over the ports of the settings file, which it keeps for its life.
struct SeriesWindowPorts {
    DirectoryPortSource ports;
};
// SeriesWindowPorts is listed as a base before FrmSeriesWrite, so its ports member is built before
// the window that gets a reference to it and destroyed after that window.
class SeriesWindowWithPorts : private SeriesWindowPorts, public FrmSeriesWrite {
public:
    // Only the ports named in the settings file are scanned, so the window's controls do not
    // depend on the machine's devices.
    explicit SeriesWindowWithPorts(AppContext& ctx)
        : SeriesWindowPorts{DirectoryPortSource(ctx.paths.settingsFile, PortScan::SettingsOnly)},
          FrmSeriesWrite(ctx, ports) {}
};

class TabOrderTest : public AppFixture, public ::testing::WithParamInterface<WindowCase> {};

// The control Tab starts from: the one at the top, the leftmost of them.
QWidget* topLeftControl(QWidget* window) {
    // best stays null when no control takes Tab focus; the test then stops at its ASSERT_NE.
    QWidget* best = nullptr;
    QPoint bestAt;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Controls that Tab cannot reach are skipped: no Tab focus policy, hidden within the
        // window, or disabled.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        // Positions are mapped into the window's coordinates so controls inside different
        // containers compare on one scale.
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        // The smaller y wins, and on a tie the smaller x, so (10,40) beats both (50,40) and
        // (0,60); an exact tie keeps the control found first.
        if (!best || at.y() < bestAt.y() || (at.y() == bestAt.y() && at.x() < bestAt.x())) {
            best = w;
            bestAt = at;
        }
    }
    return best;
}

TEST_P(TabOrderTest, TabFollowsTheWindowAndShiftTabGoesBack) {
    InitialiseNewDocument(ctx, QDate(2026, 3, 5));
    const std::unique_ptr<QWidget> window = GetParam().make(ctx);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The window must be active for the simulated Tab presses to reach its controls.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QWidget* first = topLeftControl(window.get());
    ASSERT_NE(first, nullptr);
    const QStringList forward = TabChain(first);
    // If the chain's length matches the window's Tab stops, no control was skipped or visited
    // twice.
    EXPECT_EQ(forward.size(), TabStops(window.get())) << qPrintable(forward.join(", "));
    // An empty list means no control in the chain breaks reading order.
    EXPECT_EQ(AgainstReadingOrder(window.get(), forward), QStringList());

    // The chain lists object names, so the last control is found again by its name.
    QWidget* last = window->findChild<QWidget*>(forward.last());
    const QStringList backward = TabChain(last, Qt::Key_Backtab);
    // Shift+Tab from the last control must give exactly the forward chain reversed.
    EXPECT_EQ(backward, QStringList(forward.rbegin(), forward.rend()));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TabOrderTest,
    ::testing::Values(
        WindowCase{"FrmSetLanguage",
                   [](AppContext& ctx) { return std::make_unique<FrmSetLanguage>(ctx); }},
        WindowCase{"FrmEMG", [](AppContext& ctx) { return std::make_unique<FrmEMG>(ctx); }},
        WindowCase{"FrmOptFeatures",
                   [](AppContext& ctx) { return std::make_unique<FrmOptFeatures>(ctx); }},
        WindowCase{"FrmEmbMsg", [](AppContext& ctx) { return std::make_unique<FrmEmbMsg>(ctx); }},
        WindowCase{"AboutBox", [](AppContext& ctx) { return std::make_unique<AboutBox>(ctx); }},
        WindowCase{"FrmExportChannels",
                   [](AppContext& ctx) { return std::make_unique<FrmExportChannels>(ctx, 0); }},
        WindowCase{"FrmImportChannels",
                   [](AppContext& ctx) {
                       // The import window gets a file name and the CSV text directly: one header
                       // row and one channel row.
                       return std::make_unique<FrmImportChannels>(
                           ctx, QStringLiteral("a.csv"), "Location,Frequency\n1,28.5\n", 0);
                   }},
        WindowCase{"FrmSeriesWrite",
                   [](AppContext& ctx) { return std::make_unique<SeriesWindowWithPorts>(ctx); }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qm::test

// The main window never opens larger than the screen's available area, nor off it.
#include "MainWindowFixture.h"

#include "common/widgets/Twips.h"

#include <QScreen>
#include <QSettings>

namespace qm::test {
namespace {

TEST(WindowFit, AWindowIsLimitedToTheAreaAndMovedOntoIt) {
    const struct {
        const char* name;
        QRect wanted;
        QRect area;
        QRect expected;
    } cases[] = {
        {"fits: unchanged", {7, 7, 1040, 700}, {0, 0, 1920, 1040}, {7, 7, 1040, 700}},
        {"1366x768, too tall", {7, 7, 1040, 760}, {0, 0, 1366, 728}, {7, 0, 1040, 728}},
        {"too wide and tall", {7, 7, 1600, 900}, {0, 0, 1366, 728}, {0, 0, 1366, 728}},
        {"off the right and bottom",
         {1200, 700, 400, 300},
         {0, 0, 1366, 728},
         {966, 428, 400, 300}},
        {"off the left and top", {-50, -20, 400, 300}, {0, 0, 1366, 728}, {0, 0, 400, 300}},
        {"area not at the origin", {0, 0, 1040, 700}, {1366, 30, 1024, 738}, {1366, 30, 1024, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitToArea(c.wanted, c.area), c.expected);
    }
}

// A stored size larger than the screen (1366 x 768 in the tests): the window opens no larger
// than the available area and on it, and an unmoved window writes back what it read.
class WindowFitTest : public MainWindowFixture {};

TEST_F(WindowFitTest, TheMainWindowOpensNoLargerThanTheScreen) {
    const int placements[][4] = {{100, 100, 15600, 10500},
                                 {100, 100, 24000, 15000},
                                 {30000, 20000, 15600, 10500},
                                 {-3000, 100, 30000, 9000}};
    const char* keys[4] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement[2]);
        {
            QSettings store(QStringLiteral("QM_8300"));
            store.beginGroup(QStringLiteral("Settings"));
            for (int i = 0; i < 4; ++i)
                store.setValue(QString::fromLatin1(keys[i]), placement[i]);
        }
        startProgram();
        const QRect area = window->screen()->availableGeometry();
        EXPECT_EQ(area.size(), QSize(1366, 768));
        // Placed from its top left corner (the frame's), at its inner size.
        EXPECT_TRUE(area.contains(QRect(window->pos(), window->size())))
            << window->x() << "," << window->y() << " " << window->width() << "x"
            << window->height();
        menuEntry(QStringLiteral("mnuFileExit"))->trigger();
        ASSERT_FALSE(window->isVisible());
        window.reset();
        QSettings store(QStringLiteral("QM_8300"));
        store.beginGroup(QStringLiteral("Settings"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(store.value(QString::fromLatin1(keys[i])).toInt(), placement[i]) << keys[i];
    }
}

} // namespace
} // namespace qm::test

// The main window never opens larger than the screen's available area, nor off it; at its
// default size every editor window fits its workspace, in both languages.
#include "MainWindowFixture.h"

#include "common/widgets/Twips.h"
#include "service/widgets/FrmEMG.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>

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
    const Placement placements[] = {{100, 100, 15600, 10500},
                                    {100, 100, 24000, 15000},
                                    {30000, 20000, 15600, 10500},
                                    {-3000, 100, 30000, 9000}};
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement[2]);
        storePlacement(placement);
        startProgram();
        const QRect area = window->screen()->availableGeometry();
        EXPECT_EQ(area.size(), QSize(1366, 768));
        // Placed from its top left corner (the frame's), at its inner size.
        EXPECT_TRUE(area.contains(QRect(window->pos(), window->size())))
            << window->x() << "," << window->y() << " " << window->width() << "x"
            << window->height();
        ASSERT_NO_FATAL_FAILURE(exitFromTheMenu());
        const Placement stored = storedPlacement();
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i], placement[i]) << kPlacementKeys[i];
    }
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls of window a user cannot see whole: beyond the window or their container, or a
// label, button or list smaller than its text needs. Empty when all of them show.
QStringList clippedControls(QWidget* window) {
    QStringList out;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool text = qobject_cast<QAbstractButton*>(control) ||
                          qobject_cast<QComboBox*>(control) || qobject_cast<QLabel*>(control);
        const bool watched = text || qobject_cast<QLineEdit*>(control) ||
                             qobject_cast<QAbstractScrollArea*>(control);
        if (!watched || !control->isVisible())
            continue;
        const QString name = control->objectName();
        const QRect inWindow(control->mapTo(window, QPoint()), control->size());
        if (!window->rect().contains(inWindow))
            out << name + QStringLiteral(" %1 beyond the window %2")
                              .arg(rectText(inWindow), rectText(window->rect()));
        if (!control->parentWidget()->rect().contains(control->geometry()))
            out << name + QStringLiteral(" %1 beyond its container")
                              .arg(rectText(control->geometry()));
        const QSize least = control->minimumSizeHint();
        if (text && (control->width() < least.width() || control->height() < least.height()))
            out << name + QStringLiteral(" %1 smaller than %2x%3")
                              .arg(rectText(control->geometry()))
                              .arg(least.width())
                              .arg(least.height());
    }
    return out;
}

// What of the editor window a user cannot see: its frame beyond the workspace, scroll bars of
// the workspace, the window beyond its frame, or a clipped control. Empty when all of it shows.
QStringList hiddenParts(QMdiArea* workspace, QWidget* window) {
    QStringList out;
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame)
        return {QStringLiteral("no frame")};
    const QRect viewport = workspace->viewport()->rect();
    if (!viewport.contains(frame->geometry()))
        out << QStringLiteral("frame %1 beyond the workspace %2")
                   .arg(rectText(frame->geometry()), rectText(viewport));
    if (workspace->horizontalScrollBar()->isVisible())
        out << QStringLiteral("horizontal scroll bar");
    if (workspace->verticalScrollBar()->isVisible())
        out << QStringLiteral("vertical scroll bar");
    const QRect inFrame(window->mapTo(frame, QPoint()), window->size());
    if (!frame->contentsRect().contains(inFrame))
        out << QStringLiteral("window %1 beyond its frame's inside %2")
                   .arg(rectText(inFrame), rectText(frame->contentsRect()));
    return out + clippedControls(window);
}

// A Chinese system gives the program its CJK font, taller than the Latin one; the font of the
// system comes back at the end.
class SystemFont {
public:
    explicit SystemFont(bool chinese) : latin(QApplication::font()) {
        QFont font = latin;
        if (chinese)
            font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
        QApplication::setFont(font);
    }
    ~SystemFont() { QApplication::setFont(latin); }
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

private:
    const QFont latin;
};

// The main window at its default size on the 1366 x 768 screen; each editor window opened from
// the menu as a user does, after the other editors, and cascaded with them.
TEST_F(WindowFitTest, EveryEditorWindowFitsTheWorkspaceInBothLanguages) {
    const char* windows[][2] = {{"mnuChannelInfo", "frmCommChInfo"},
                                {"mnuOptFeature", "FrmOptFeatures"},
                                {"mnuEmbeddedMsg", "FrmEmbMsg"}};
    for (const bool chinese : {false, true}) {
        for (const auto& [entry, name] : windows) {
            SCOPED_TRACE(std::string(name) + (chinese ? " Chinese" : " English"));
            const SystemFont font(chinese);
            startProgram(chinese);
            ASSERT_EQ(ctx.languageId, chinese ? kChinese : kEnglish);
            EXPECT_EQ(window->screen()->availableGeometry().size(), QSize(1366, 768));
            // The other editors first, so that this one lands at the last cascade step.
            for (const auto& [other, otherName] : windows)
                if (other != entry)
                    menuEntry(QString::fromLatin1(other))->trigger();
            menuEntry(QString::fromLatin1(entry))->trigger();
            QApplication::processEvents();
            QWidget* opened = child(QString::fromLatin1(name));
            ASSERT_NE(opened, nullptr);
            for (QWidget* open : window->childWindows())
                EXPECT_EQ(hiddenParts(window->mdiArea(), open), QStringList())
                    << open->objectName().toStdString();
            dropWindow();
        }
    }
}

// The information viewer opens modal over the main window, not in its workspace: it fits the
// screen, with nothing clipped, in both languages.
TEST_F(WindowFitTest, TheInformationViewerFitsTheScreenInBothLanguages) {
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        const SystemFont font(chinese);
        startProgram(chinese);
        {
            FrmEMG viewer(ctx, window.get());
            viewer.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
            const QRect area = window->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(viewer.frameGeometry()))
                << rectText(viewer.frameGeometry()).toStdString();
            EXPECT_EQ(clippedControls(&viewer), QStringList());
            viewer.close();
        }
        dropWindow();
    }
}

} // namespace
} // namespace qm::test

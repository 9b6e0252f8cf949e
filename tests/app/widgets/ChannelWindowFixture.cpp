/*
 * Finds the channel window, its grid and its line editor by object name each time they are asked
 * for, and drives cells with real mouse clicks on rows counted from 1. Every click ends in
 * settle(), which runs the event loop until the window's focus timer stops, so the next step sees
 * the editor that timer has focused.
 */
#include "ChannelWindowFixture.h"

#include "support/EventLoopWait.h"

#include <QTest>
#include <QTimer>

namespace qm::test {

void ChannelWindowFixture::showChannelWindow() {
    window->openChildWindow(ChildKind::Channel);
    settle();
}

QWidget* ChannelWindowFixture::channelWindow() const {
    return child(QStringLiteral("frmCommChInfo"));
}

QTableWidget* ChannelWindowFixture::grid() const {
    return channelWindow()->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
}

QLineEdit* ChannelWindowFixture::text1() const {
    return channelWindow()->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

void ChannelWindowFixture::settle() {
    auto* timer = channelWindow()->findChild<QTimer*>(QStringLiteral("TimerFocus"));
    // What the window does from the event loop: entering the first cell once it is shown,
    // then TimerFocus giving the cell's editor the focus.
    QApplication::processEvents();
    // The ASSERT returns from settle only; a test that calls it goes on even if the timer never
    // stopped.
    ASSERT_TRUE(WaitFor([&] { return !timer->isActive(); }));
    QApplication::processEvents();
}

QPoint ChannelWindowFixture::cellCentre(int row, int column) const {
    // The item counts rows from 0, and the grid is scrolled first so the item's rectangle lies
    // inside the viewport where the click lands.
    QTableWidgetItem* item = grid()->item(row - 1, column);
    grid()->scrollToItem(item);
    return grid()->visualItemRect(item).center();
}

void ChannelWindowFixture::clickCell(int row, int column, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, cellCentre(row, column));
    settle();
}

void ChannelWindowFixture::clickNumber(int row, Qt::KeyboardModifiers modifiers) {
    clickCell(row, 0, modifiers);
}

void ChannelWindowFixture::typeFrequency(int row, const QString& value) {
    showChannelWindow();
    clickCell(row, 1);
    ASSERT_TRUE(text1()->isVisible());
    text1()->selectAll();
    QTest::keyClicks(text1(), value);
    QTest::keyClick(text1(), Qt::Key_Return);
    settle();
}

} // namespace qm::test

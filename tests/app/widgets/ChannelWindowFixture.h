#pragma once
// The main window with its channel window open: the grid and its cell editor found by their
// names, clicks on cells by row number, and a wait for the window's focus timer, for the tests
// that drive the channel grid as a user does.
#include "MainWindowFixture.h"

#include <QLineEdit>
#include <QTableWidget>

namespace qm::test {

class ChannelWindowFixture : public MainWindowFixture {
public:
    using MainWindowFixture::ctx;
    using MainWindowFixture::prompt;
    using MainWindowFixture::window;

    // Opens the channel window, or brings it to the front, and lets it settle.
    void showChannelWindow();
    QWidget* channelWindow() const;
    QTableWidget* grid() const;
    // The cell editor of the text columns.
    QLineEdit* text1() const;
    // Lets the channel window's focus timer and the queued calls run.
    void settle();
    // The centre of the cell of row (counted from 1) and column, scrolled into view.
    QPoint cellCentre(int row, int column) const;
    // A left click on the cell, then settle().
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = {});
    // A left click on the number of row, which selects the row.
    void clickNumber(int row, Qt::KeyboardModifiers modifiers = {});
    // Opens the channel window, types value over the receive frequency of row and presses
    // Enter.
    void typeFrequency(int row, const QString& value);
};

} // namespace qm::test

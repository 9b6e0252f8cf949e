// The optional features window: what it shows for a record, and what clicks and list
// choices store.
#include "editors/OptionRules.h"
#include "editors/widgets/FrmOptFeatures.h"
#include "model/InitialValues.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"
#include "support/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

using F = OptionField;

// Each test writes the record first and then calls open(), so the window reads what the test
// stored. The helpers find widgets by their object names Combo1_i and Check1_i and drive them with
// real mouse and key events. The window's own handlers therefore do the storing, and the record
// can be checked straight after.
class OptionsWindowTest : public test::AppFixture {
protected:
    // Starts every test from a new document with its initial values for a fixed date, so default
    // ticks and list positions are the same in each run.
    void SetUp() override { InitialiseNewDocument(ctx, QDate(2026, 3, 5)); }

    // ASSERT_TRUE inside this void helper only returns from the helper, so a test whose window
    // never gets exposed carries on with its own checks.
    void open() {
        window = std::make_unique<FrmOptFeatures>(ctx);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QComboBox* list(int i) const {
        return window->findChild<QComboBox*>(QStringLiteral("Combo1_%1").arg(i));
    }
    QCheckBox* box(int i) const {
        return window->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i));
    }
    // Clicks 8 pixels from the box's left edge, halfway down, a point that lies on the box's
    // indicator.
    void click(QCheckBox* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Moves one arrow key at a time, so every step passes through the combo box's key handling and
    // change signals as a user's would. The index must lie within the list, because the loops end
    // only when currentIndex equals it.
    void choose(QComboBox* l, int index) {
        while (l->currentIndex() < index)
            QTest::keyClick(l, Qt::Key_Down);
        while (l->currentIndex() > index)
            QTest::keyClick(l, Qt::Key_Up);
    }
    // Returns a reference to the live record, so values written before open() are what the window
    // shows, and values read after a click are what it stored.
    OptionRecord& options() { return ctx.doc.document.options(); }

    std::unique_ptr<FrmOptFeatures> window;
};

// A value outside its list shows the first entry and, once shown, holds that entry's value.
TEST_F(OptionsWindowTest, ValuesOutsideTheirListShowTheFirstEntryAndAreStored) {
    // stored is written before open, shown is the expected list text, and after is the value the
    // record holds once shown. For example, SwrProtectValue 201 lies outside its list, shows "1.2"
    // and is stored back as 12, while BatteryProtectMin 110 shows "11.0" and stays 110.
    struct Case {
        F field;
        int list;
        int16_t stored;
        QString shown;
        int16_t after;
    };
    const Case cases[] = {
        {F::RbFrequency, 1, 0, "300", 30},
        {F::LcdDisplay, 5, 255, "Off", 0},
        {F::BatteryProtectMin, 10, 110, "11.0", 110},
        {F::SwrProtectValue, 9, 201, "1.2", 12},
        {F::SingleTone, 15, 100, "1000", 100},
        {F::Tot, 0, 2, "60", 2},
        {F::MicGain, 18, -5, "Off", 0},
    };
    // All the values go in before a single open(), so one showing has to handle every case at
    // once.
    for (const Case& c : cases)
        options()[c.field] = c.stored;
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(list(c.list)->currentText(), c.shown);
        EXPECT_EQ(options()[c.field], c.after);
    }
}

// Values other than 0 and 1 tick or clear the box by its default, and the record is then rewritten
// as 0 or 1. For example, LsbEnable 7 shows ticked and stores 1.
TEST_F(OptionsWindowTest, CheckBoxesShowTheirFieldOrTheirDefault) {
    options()[F::LsbEnable] = 7; // default ticked
    options()[F::UsbEnable] = 0;
    options()[F::OptHiCut] = -1;        // default clear
    options()[F::DcProtectEnabled] = 2; // default ticked
    open();
    EXPECT_TRUE(box(0)->isChecked());
    EXPECT_EQ(options()[F::LsbEnable], 1);
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_FALSE(box(12)->isChecked());
    EXPECT_EQ(options()[F::OptHiCut], 0);
    EXPECT_TRUE(box(17)->isChecked());
    EXPECT_EQ(options()[F::DcProtectEnabled], 1);
}

// List 10's entries start at 9.0 V in 0.1 V steps, so position 15 shows "10.5" and stores 105.
// List 8's stored value equals its position, with no offset.
TEST_F(OptionsWindowTest, AListChoiceStoresThePositionPlusTheListOffset) {
    open();
    choose(list(10), 15); // 9.0 + 1.5 V
    EXPECT_EQ(list(10)->currentText(), "10.5");
    EXPECT_EQ(options()[F::BatteryProtectMin], 105);
    choose(list(3), list(3)->currentIndex() + 2);
    EXPECT_EQ(options()[F::CwSideTone], 107);
    choose(list(8), 3);
    EXPECT_EQ(options()[F::LcdDisplayInTx], 3);
}

// Boxes 0 to 5 are the mode boxes. Once boxes 0 to 4 are cleared, box 5 is the last one ticked, so
// clicking it leaves it ticked and CwEnable at 1.
TEST_F(OptionsWindowTest, TheLastTickedModeBoxStaysTicked) {
    open();
    for (int b = 0; b <= 4; ++b)
        click(box(b));
    for (int b = 0; b <= 4; ++b)
        EXPECT_FALSE(box(b)->isChecked()) << b;
    ASSERT_TRUE(box(5)->isChecked());
    click(box(5));
    EXPECT_TRUE(box(5)->isChecked());
    EXPECT_EQ(options()[F::CwEnable], 1);
    click(box(2));
    EXPECT_TRUE(box(2)->isChecked());
    EXPECT_EQ(options()[F::FmEnable], 1);
}

// Ticking box 6 zeroes the six channel options and disables their boxes. Unticking re-enables the
// boxes but does not restore their ticks, so box 12 must be clicked again to store 1.
TEST_F(OptionsWindowTest, SingleChangeDataClearsAndDisablesTheChannelOptions) {
    const F channelOptions[] = {F::OptBusy,    F::OptEcho,  F::OptHiCut,
                                F::OptPlus10k, F::OptNbAnl, F::OptRb};
    // boxes[i] is the check box that shows channelOptions[i].
    const int boxes[] = {9, 11, 12, 13, 14, 15};
    for (F f : channelOptions)
        options()[f] = 1;
    open();
    click(box(6));
    EXPECT_EQ(options()[F::SingleChangeData], 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(box(boxes[i])->isChecked()) << boxes[i];
        EXPECT_FALSE(box(boxes[i])->isEnabled()) << boxes[i];
        EXPECT_EQ(options()[channelOptions[i]], 0);
    }
    click(box(6));
    EXPECT_EQ(options()[F::SingleChangeData], 0);
    for (int b : boxes)
        EXPECT_TRUE(box(b)->isEnabled()) << b;
    click(box(12));
    EXPECT_EQ(options()[F::OptHiCut], 1);
}

// Opening with "Single Change Data" on shows the channel options disabled with their own
// states, and keeps their values.
TEST_F(OptionsWindowTest, OpeningWithSingleChangeDataKeepsTheChannelOptions) {
    options()[F::SingleChangeData] = 1;
    options()[F::OptEcho] = 1;
    options()[F::OptRb] = 1;
    open();
    EXPECT_TRUE(box(6)->isChecked());
    EXPECT_TRUE(box(11)->isChecked());
    EXPECT_TRUE(box(15)->isChecked());
    EXPECT_FALSE(box(9)->isChecked());
    for (int b : {9, 11, 12, 13, 14, 15})
        EXPECT_FALSE(box(b)->isEnabled()) << b;
    EXPECT_EQ(options()[F::OptEcho], 1);
    EXPECT_EQ(options()[F::OptRb], 1);
}

// List 18 stands top left, so every list must lie at or below and at or right of it. Boxes 7, 8
// and 10 must stay hidden after the window is shown.
TEST_F(OptionsWindowTest, ListsStandInTheirOrderAndHiddenBoxesStayHidden) {
    open();
    const int order[] = {18, 19, 0,  1,  2,  3,  4,  5,  6,  7,  8,
                         9,  10, 11, 12, 13, 14, 15, 16, 17, 20, 21};
    // Read top to bottom, a column after the one left of it; all lists stand above the
    // check boxes.
    QStringList names;
    for (int i : order)
        names << list(i)->objectName();
    // The support helper returns the names that break the reading order, so an empty list means
    // the order holds.
    EXPECT_EQ(test::AgainstReadingOrder(window.get(), names), QStringList());
    for (int i : order) {
        EXPECT_GE(list(i)->y(), list(18)->y()) << i;
        EXPECT_GE(list(i)->x(), list(18)->x()) << i;
        // Box 0 is mapped into window coordinates because it can sit inside a group box, where its
        // own position is relative to that box.
        EXPECT_LT(list(i)->geometry().bottom(), box(0)->mapTo(window.get(), QPoint()).y()) << i;
    }
    for (int b = 0; b < kOptionCheckBoxCount; ++b)
        EXPECT_EQ(box(b)->isVisible(), b != 7 && b != 8 && b != 10) << b;
    // Each label stands left of its list, and each list is wide enough for its entries.
    for (int i = 0; i < kOptionListCount; ++i) {
        auto* label = window->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
        EXPECT_LT(label->geometry().right(), list(i)->x()) << i;
        EXPECT_GE(list(i)->width(), list(i)->sizeHint().width()) << i;
        EXPECT_GE(label->width(), label->sizeHint().width()) << i;
    }
}

// The Chinese texts replace labels, box texts and list entries, but the group box title stays
// "Mode Option".
TEST_F(OptionsWindowTest, ShowsTheTextsOfTheLanguage) {
    ctx.languageId = kChinese;
    open();
    EXPECT_EQ(window->windowTitle(), "可选功能");
    EXPECT_EQ(window->findChild<QLabel*>("Label1_0")->text(), "超时定时器(TOT)[秒]");
    EXPECT_EQ(window->findChild<QLabel*>("Label1_1")->text(), "RB 频率[Hz]");
    EXPECT_EQ(box(6)->text(), "允许独立改变信道数据");
    EXPECT_EQ(window->findChild<QGroupBox*>("Frame1")->title(), "Mode Option");
    EXPECT_EQ(list(8)->itemText(3), "TOT剩余时间显示");
    EXPECT_EQ(list(0)->itemText(0), "关");
}

// Reshowing must not fill the lists a second time, hence the unchanged count. It must show the new
// record: 40 shows as "400", and PaEnable 0 clears box 4.
TEST_F(OptionsWindowTest, ReShowDataShowsTheRecordAgain) {
    open();
    const int length = list(1)->count();
    options()[F::RbFrequency] = 40;
    options()[F::PaEnable] = 0;
    window->ReShowData();
    EXPECT_EQ(list(1)->count(), length);
    EXPECT_EQ(list(1)->currentText(), "400");
    EXPECT_FALSE(box(4)->isChecked());
}

} // namespace
} // namespace qm

// End to end: values typed into the three editor windows (one of them still open in its
// editor) are written to qm8300-radio over a real pseudo-terminal, the document is then
// replaced by a fresh one, read back from the radio, and the reopened windows show the same
// values.
#include "app/LinkCompletion.h"
#include "common/SerialTransport.h"
#include "editors/widgets/FrmEmbMsg.h"
#include "editors/widgets/FrmOptFeatures.h"
#include "editors/widgets/frmCommChInfo.h"
#include "link/LinkEngine.h"
#include "model/InitialValues.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"
#include "support/RadioEmulatorProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

class NoMainWindow : public MainWindowServices {
public:
    void LoadNewDoc_() override {}
    void showTitle() override {}
};

class EditorsRadioRoundTrip : public test::AppFixture {
protected:
    EditorsRadioRoundTrip() {
        ctx.link = {1, 0, 1};
        engine.events.finished = [this](const LinkOutcome& outcome) {
            CompleteLinkOperation(ctx, outcome, {});
            succeeded = outcome.success;
            if (loop)
                loop->quit();
        };
    }

    void openWindows() {
        channels = std::make_unique<frmCommChInfo>(ctx, mainWindow);
        options = std::make_unique<FrmOptFeatures>(ctx);
        message = std::make_unique<FrmEmbMsg>(ctx);
        for (QWidget* w : windows()) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        settle();
    }
    void closeWindows() {
        channels.reset();
        options.reset();
        message.reset();
    }
    QList<QWidget*> windows() const { return {channels.get(), options.get(), message.get()}; }
    void settle() {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!channels->findChild<QTimer*>("TimerFocus")->isActive());
    }

    // Runs the link operation to its end; false when it failed or did not end in time.
    bool finish(bool started) {
        if (!started)
            return false;
        QEventLoop wait;
        loop = &wait;
        QTimer::singleShot(120000, &wait, &QEventLoop::quit);
        if (engine.kind() != LinkOperation::None)
            wait.exec();
        loop = nullptr;
        return engine.kind() == LinkOperation::None && succeeded;
    }

    QTableWidget* grid() const { return channels->findChild<QTableWidget*>("MSFlexGrid1"); }
    QLineEdit* text1() const { return channels->findChild<QLineEdit*>("Text1"); }
    void clickCell(int row, int column) {
        QTableWidgetItem* item = grid()->item(row - 1, column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(item).center());
        settle();
    }
    QComboBox* list(int i) const {
        return options->findChild<QComboBox*>(QStringLiteral("Combo1_%1").arg(i));
    }
    QCheckBox* box(int i) const {
        return options->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i));
    }
    QLineEdit* messageField(int i) const {
        return message->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
    }

    NoMainWindow mainWindow;
    QtSerialTransport transport;
    QtWaitTimer timer;
    DirectoryPortSource ports{settingsFile, PortScan::SettingsOnly};
    LinkEngine engine{ctx, transport, timer, ports};
    bool succeeded = false;
    QEventLoop* loop = nullptr;
    std::unique_ptr<frmCommChInfo> channels;
    std::unique_ptr<FrmOptFeatures> options;
    std::unique_ptr<FrmEmbMsg> message;
};

TEST_F(EditorsRadioRoundTrip, WhatTheWindowsShowComesBackFromTheRadio) {
    test::RadioEmulatorProcess radio({"--register-ini", settingsFile, "--com", "1"});
    ASSERT_EQ(radio.error(), QString());
    InitialiseNewDocument(ctx, QDate(2026, 3, 5));
    openWindows();

    // Channel 5 of group A: a receive frequency committed with Enter, then a transmit
    // frequency typed and left open in its editor.
    clickCell(5, 1);
    QTest::keyClicks(text1(), "28.3");
    QTest::keyClick(text1(), Qt::Key_Return);
    settle();
    ASSERT_EQ(grid()->currentColumn(), 2);
    text1()->selectAll();
    QTest::keyClicks(text1(), "28.45678");
    // Options: battery minimum 10.5 V, FM off.
    while (list(10)->currentIndex() > 15)
        QTest::keyClick(list(10), Qt::Key_Up);
    QTest::mouseClick(box(2), Qt::LeftButton, {}, QPoint(8, box(2)->height() / 2));
    // Message line 1 typed, its field not left.
    QTest::keyClicks(messageField(0), "HELLO QM");

    // The write command makes each editor commit what is still being edited.
    for (QWidget* w : windows())
        dynamic_cast<EditorWindow*>(w)->validateEdits();
    ASSERT_TRUE(finish(engine.startWrite())) << engine.lastError().toStdString();
    closeWindows();

    InitialiseNewDocument(ctx, QDate(2026, 3, 5));
    ASSERT_EQ(ctx.doc.document.channels.ChannelCount[0], 1);
    ASSERT_TRUE(finish(engine.startRead())) << engine.lastError().toStdString();
    openWindows();

    EXPECT_EQ(channels->cellText(5, 1), "28.300000");
    // The radio keeps 100 Hz steps: the tens of hertz typed do not reach it.
    EXPECT_EQ(channels->cellText(5, 2), "28.456700");
    EXPECT_EQ(channels->cellText(5, 4), "Enable");
    EXPECT_EQ(channels->cellText(5, 9), "Add");
    EXPECT_EQ(channels->cellText(1, 1), "28.015000");
    EXPECT_EQ(list(10)->currentText(), "10.5");
    EXPECT_FALSE(box(2)->isChecked());
    EXPECT_TRUE(box(0)->isChecked());
    EXPECT_EQ(messageField(0)->text(), "HELLO QM");
    EXPECT_EQ(messageField(1)->text(), "");
}

} // namespace
} // namespace qm

// The factory tool's window driven like a user would, against qm8300-radio on a
// pseudo-terminal: read, write, group write and its stop, the key and focus rules, and the
// port list.
#include "../ToolTestSupport.h"
#include "common/IniFile.h"
#include "infotool/ToolTexts.h"
#include "infotool/widgets/FrmMain.h"
#include "infotool/widgets/ToolFieldRules.h"
#include "support/AccessibleNames.h"
#include "support/ChildLimits.h"
#include "support/QStringPrinter.h"
#include "support/TabOrder.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"
#include "support/TimerFiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using infotool::FrmMain;
using infotool::LoadToolSettings;

// The COM number every test writes as comPort and registers its radio under.
constexpr int kCom = 4;

// Each test builds one window, through open or by hand, and reaches its controls by object name.
// settingsFile, dir and prompt come from InstallationFixture.
class FrmMainTest : public InstallationFixture {
protected:
    // A window whose settings file names COM4; radioArgs: a radio on it (none when null).
    void open(const QStringList* radioArgs) {
        // comPort is written before LoadToolSettings runs, so the window starts on COM4.
        IniFile(settingsFile)
            .write(QStringLiteral("language"), QStringLiteral("comPort"), QString::number(kCom));
        // Only a null pointer means no radio. An empty list still starts one with the emulator's
        // default options, which several tests rely on.
        if (radioArgs) {
            radio = StartRadio(settingsFile, kCom, *radioArgs);
            ASSERT_EQ(radio->error(), QString());
        }
        // With PortScan::SettingsOnly the port list is built from the settings file's SerialPorts
        // entries. The port tests below shape that list by writing those entries.
        window = std::make_unique<FrmMain>(LoadToolSettings(settingsFile), prompt,
                                           PortScan::SettingsOnly);
        // Form_Load runs before show. It fills the controls and the port list, and it already
        // prompts when there is no port.
        window->Form_Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // A missing control is recorded as a failure that names it, and null is returned.
    template <typename T> T* child(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Text1_4 is a QPlainTextEdit, so it is fetched through child and not through this helper.
    QLineEdit* text1(int i) {
        return child<QLineEdit>(QStringLiteral("Text1_%1").arg(i).toLatin1());
    }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // A prompt marks the end of an operation; WaitFor keeps the event loop running until one
    // appears.
    bool waitForMessage() {
        return WaitFor([this] { return !prompt.shown.isEmpty(); });
    }
    // Types text character by character, any character (QTest::keyClicks takes ASCII only).
    static void type(QWidget* box, const QString& text) {
        // Each key event carries one whole character. A character beyond the BMP is two UTF-16
        // units, high surrogate first, so for "😀" len is 2 and both units travel in one event.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype len = text[i].isHighSurrogate() ? 2 : 1;
            // Key_unknown together with the text makes the box treat it as typed input, so the
            // box's own typing rules (digits, byte limits, GBK) decide what stays.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, len),
                                Qt::NoModifier);
            i += len;
        }
    }
    // The old text is cleared by Delete on a full selection, a key path, and not by setText. The
    // new text then goes in one character at a time.
    void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        type(box, text);
    }

    // Kept for the whole test so the emulator keeps running until the test stops it or the fixture
    // is destroyed.
    std::unique_ptr<RadioEmulatorProcess> radio;
    std::unique_ptr<FrmMain> window;
};

// The empty list still starts a default radio, but nothing is read from it, so the window shows
// its initial record. The serial number is today's date followed by 00000001, and Text1_6 is the
// month followed by "-1-E-1".
TEST_F(FrmMainTest, StartsWithTheInitialRecordAndThePortOfTheSettings) {
    const QStringList none;
    open(&none);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QM_8300Svc"));
    EXPECT_EQ(child<QComboBox>("Combo2")->currentText(), QStringLiteral("COM4"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(text1(0)->text(), QStringLiteral("0595"));
    EXPECT_EQ(text1(1)->text(), today.toString(QStringLiteral("yyyyMMdd")) + "00000001");
    EXPECT_EQ(text1(6)->text(), today.toString(QStringLiteral("MM")) + "-1-E-1");
    EXPECT_EQ(text1(7)->text(), QStringLiteral("001A"));
    EXPECT_EQ(text1(5)->text(), QStringLiteral("V5.00"));
    EXPECT_EQ(child<QComboBox>("Combo1_0")->currentText(), QStringLiteral("KAVEL QM-8300"));
    EXPECT_EQ(child<QComboBox>("Combo1_1")->currentText(),
              QStringLiteral("25.605000 - 30.115000 MHz"));
    EXPECT_EQ(child<QLineEdit>("Text2_0")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<QLineEdit>("Text2_1")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>("Label6")->text(), QString());
    EXPECT_EQ(child<QPushButton>("Command4")->text(), QStringLiteral("&MulWrite"));
    EXPECT_EQ(child<QCheckBox>("Check4")->text(), QStringLiteral("Squelch 2(Otherwise Squelch 1)"));
}

// The stored record is encoded into the image's information area, and the byte at the area's base
// is set to 1. After the read, Check3 is expected checked. --firmware V612 must come back as
// "V6.12" in Text1_5.
TEST_F(FrmMainTest, ReadShowsTheRadioAndWriteTakesTheEdits) {
    QByteArray image = RandomImage(3);
    InformationRecord stored = ResetInformationRecord(QDate(2023, 11, 20), QLocale::c());
    stored.serialNumber = QStringLiteral("2023112000000005");
    stored.serviceDescription = QStringLiteral("line one\r\nline two");
    EncodeInformationFields(stored, AreaOf(image));
    image[kInformationBaseAddress] = 0x01;
    ASSERT_TRUE(WriteWholeFile(dir.filePath("radio.img"), image));
    const QStringList args = {"--image",    dir.filePath("radio.img"),
                              "--save",     dir.filePath("saved.img"),
                              "--firmware", "V612"};
    open(&args);

    click("Command1");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Read Complete!")});
    EXPECT_EQ(prompt.kinds(),
              QList<PromptKind>{infotool::promptKind(infotool::ToolText::ReadComplete)});
    EXPECT_EQ(text1(1)->text(), QStringLiteral("2023112000000005"));
    EXPECT_EQ(text1(5)->text(), QStringLiteral("V6.12"));
    // The description stored with CR LF shows as one newline in the box. It is written back to the
    // radio as CR LF.
    EXPECT_EQ(child<QPlainTextEdit>("Text1_4")->toPlainText(),
              QStringLiteral("line one\nline two"));
    EXPECT_TRUE(child<QCheckBox>("Check3")->isChecked());

    // Cleared so that waitForMessage waits for the write's prompt and not the read's.
    prompt.shown.clear();
    retype(text1(8), QStringLiteral("DEALER42"));
    retype(text1(11), QStringLiteral("Zhao"));
    click("Command2");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Write Complete!")});
    // After the write the box's serial number is one higher (…05 to …06). The radio keeps …05,
    // since a single write leaves the factory part alone.
    EXPECT_EQ(text1(1)->text(), QStringLiteral("2023112000000006"));
    ASSERT_TRUE(radio->stop());

    const InformationRecord written = DecodeImageRecord(ReadWholeFile(dir.filePath("saved.img")));
    EXPECT_EQ(written.dealerCode, QStringLiteral("DEALER42"));
    EXPECT_EQ(written.seller, QStringLiteral("Zhao"));
    EXPECT_EQ(written.serviceDescription, QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(written.serialNumber, QStringLiteral("2023112000000005")) << "factory part kept";
}

// The serial number is set with setText, which bypasses the digit-only key rules. While the group
// write runs, Read and Write are disabled, the button reads "Stop &MulWrite" and Text2_1 shows
// index 1. Afterwards all of this is undone, the radio holds …20 and the box has moved on to …21.
TEST_F(FrmMainTest, GroupWriteOfOneRadio) {
    const QStringList args = {"--save", dir.filePath("saved.img")};
    open(&args);
    auto* count = child<QLineEdit>("Text2_0");
    retype(count, QStringLiteral("1"));
    text1(1)->setText(QStringLiteral("2024010100000020"));

    click("Command4");
    EXPECT_FALSE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Command2")->isEnabled());
    EXPECT_EQ(child<QPushButton>("Command4")->text(), QStringLiteral("Stop &MulWrite"));
    EXPECT_EQ(child<QLineEdit>("Text2_1")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>("Label6")->text(), QStringLiteral("Writting Data..."));

    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("MulWrite Complete!")});
    EXPECT_TRUE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command2")->isEnabled());
    EXPECT_EQ(child<QPushButton>("Command4")->text(), QStringLiteral("&MulWrite"));
    EXPECT_EQ(child<QLineEdit>("Text2_1")->text(), QString());
    EXPECT_EQ(child<QLabel>("Label6")->text(), QString());
    EXPECT_EQ(text1(1)->text(), QStringLiteral("2024010100000021"));
    ASSERT_TRUE(radio->stop());
    EXPECT_EQ(DecodeImageRecord(ReadWholeFile(dir.filePath("saved.img"))).serialNumber,
              QStringLiteral("2024010100000020"));
}

// Two radios are asked for and only the default one answers. Once the window shows "Waitting
// next..." with index 2, the first is done. The second click stops the group write at once: the
// buttons, the caption, the index and the status are all back before any timer runs.
TEST_F(FrmMainTest, StopWhileWaitingForTheNextRadio) {
    const QStringList none;
    open(&none);
    retype(child<QLineEdit>("Text2_0"), QStringLiteral("2"));
    click("Command4");
    auto* status = child<QLabel>("Label6");
    ASSERT_TRUE(WaitFor([&] { return status->text() == QStringLiteral("Waitting next..."); }));
    EXPECT_EQ(child<QLineEdit>("Text2_1")->text(), QStringLiteral("2"));

    click("Command4");
    EXPECT_TRUE(child<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Command2")->isEnabled());
    EXPECT_EQ(child<QPushButton>("Command4")->text(), QStringLiteral("&MulWrite"));
    EXPECT_EQ(child<QLineEdit>("Text2_1")->text(), QString());
    EXPECT_EQ(status->text(), QString());
    // The reply wait under way runs out: the exchange ends without a word.
    auto* wait = child<QTimer>("WaitTimer");
    // FireTimer makes the pending reply wait expire now instead of after its time.
    ASSERT_TRUE(FireTimer(wait));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(wait->isActive()) << "no further poll";
}

// Letters, the dash and the é key event are all dropped, and Backspace still edits. A Ctrl+V of
// digits is refused too, so pasting is refused here whatever the content. Return moves the focus
// away and keeps the text.
TEST_F(FrmMainTest, SerialNumberTakesDigitsOnly) {
    const QStringList none;
    open(&none);
    QLineEdit* serial = text1(1);
    serial->setFocus();
    serial->clear();
    QTest::keyClicks(serial, QStringLiteral("12a3-"));
    QTest::sendKeyEvent(QTest::Click, serial, Qt::Key_Eacute, QStringLiteral("\u00e9"),
                        Qt::NoModifier);
    QTest::keyClicks(serial, QStringLiteral("4"));
    EXPECT_EQ(serial->text(), QStringLiteral("1234"));
    QTest::keyClick(serial, Qt::Key_Backspace);
    EXPECT_EQ(serial->text(), QStringLiteral("123"));

    QApplication::clipboard()->setText(QStringLiteral("999"));
    QTest::keyClick(serial, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(serial->text(), QStringLiteral("123"));

    QTest::keyClick(serial, Qt::Key_Return);
    EXPECT_FALSE(serial->hasFocus());
    EXPECT_EQ(serial->text(), QStringLiteral("123"));
}

// CR LF counts as two of the 80 stored characters. 40 'a' plus 2 for the line break leaves 38, so
// only 38 of the 45 'b' stay.
TEST_F(FrmMainTest, ServiceDescriptionHoldsEightyStoredCharacters) {
    const QStringList none;
    open(&none);
    auto* description = child<QPlainTextEdit>("Text1_4");
    description->setFocus();
    QTest::keyClicks(description, QString(40, QLatin1Char('a')));
    QTest::keyClick(description, Qt::Key_Return); // stored as CR LF: two characters
    QTest::keyClicks(description, QString(45, QLatin1Char('b')));
    EXPECT_EQ(description->toPlainText(),
              QString(40, QLatin1Char('a')) + "\n" + QString(38, QLatin1Char('b')));
}

// The boxes hold what their fields take in GBK bytes, a Chinese character two; characters
// GBK lacks are refused as typed; and the radio gets exactly what the window shows.
TEST_F(FrmMainTest, ChineseTextIsLimitedByTheBytesOfItsFieldAndReachesTheRadioAsShown) {
    const QStringList args = {"--save", dir.filePath("saved.img")};
    open(&args);
    // Sixteen Chinese characters, two GBK bytes each, 32 bytes in all.
    const QString hundred = QStringLiteral("一二三四五六七八九十百千万亿兆京");
    QLineEdit* dealer = text1(8);
    // The dealer field takes 16 bytes, so 8 of the characters fit.
    retype(dealer, hundred); // 16 characters, 32 bytes, into 16 bytes
    EXPECT_EQ(dealer->text(), hundred.left(8));

    auto* description = child<QPlainTextEdit>("Text1_4");
    description->setFocus();
    description->selectAll();
    // Three copies make 48 characters, 96 bytes; the 80-byte description keeps the first 40.
    type(description, hundred + hundred + hundred); // 48 characters into 80 bytes
    EXPECT_EQ(description->toPlainText(), (hundred + hundred + hundred).left(40));

    QLineEdit* seller = text1(11);
    // Latin letters are one byte each. Hangul and the emoji have no GBK form and are refused as
    // typed, while 李 fits.
    retype(seller, QStringLiteral("Zhao한😀李")); // GBK lacks the second and the third
    EXPECT_EQ(seller->text(), QStringLiteral("Zhao李"));

    // A paste takes what fits of its text, whole characters only.
    QLineEdit* stock = text1(9);
    stock->setFocus();
    stock->selectAll();
    // "A" is one byte, and seven characters make 14 more, 15 in all. An eighth would bring it to
    // 17, over the 16 bytes, and no half character is taken.
    QApplication::clipboard()->setText(QStringLiteral("A") + hundred);
    QTest::keyClick(stock, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(stock->text(), QStringLiteral("A") + hundred.left(7));

    // A snapshot of the boxes before the write. The write must not change them, and the saved
    // image must decode to exactly these texts, with Text1_9 being the stock date.
    const QStringList shown = {dealer->text(), description->toPlainText(), seller->text(),
                               stock->text()};
    click("Command2");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Write Complete!")});
    EXPECT_EQ(
        (QStringList{dealer->text(), description->toPlainText(), seller->text(), stock->text()}),
        shown);
    ASSERT_TRUE(radio->stop());
    const InformationRecord written = DecodeImageRecord(ReadWholeFile(dir.filePath("saved.img")));
    EXPECT_EQ(written.dealerCode, shown[0]);
    EXPECT_EQ(written.serviceDescription, shown[1]);
    EXPECT_EQ(written.seller, shown[2]);
    EXPECT_EQ(written.stockDate, shown[3]);
}

// The serial number box takes digits typed one by one, nothing pasted by any way.
TEST_F(FrmMainTest, SerialNumberRefusesTheContextMenuInputMethodAndDrops) {
    const QStringList none;
    open(&none);
    QLineEdit* serial = text1(1);
    serial->setFocus();
    // Three digits leave the box room, so a refused paste cannot be blamed on length.
    serial->setText(QStringLiteral("123")); // room for what a paste would bring
    serial->deselect();
    const QString before = serial->text();
    QApplication::clipboard()->setText(QStringLiteral("12-1-E-1"));

    // The context menu's Paste, if the box offers a menu.
    bool menuShown = false;
    // Queued now, it runs once events are processed. If a popup menu is open by then, it triggers
    // its Paste entry and closes it; if not, it does nothing.
    QTimer::singleShot(0, window.get(), [&menuShown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuShown = true;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                action->trigger();
        menu->close();
    });
    const QPoint inside(5, serial->height() / 2);
    // A mouse context menu event is sent straight to the box, the same way a right-click would
    // reach it.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inside, serial->mapToGlobal(inside));
    QApplication::sendEvent(serial, &menuEvent);
    // Lets the queued check run even though no menu opened. It must find none, and the text must
    // be unchanged.
    QApplication::processEvents();
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(serial->text(), before);

    // Text of an input method.
    serial->setText(before);
    // A committed input method string would bypass key events, and the box must refuse it as well.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("1-E-1"));
    QApplication::sendEvent(serial, &composed);
    EXPECT_EQ(serial->text(), before);

    // A drop of text.
    serial->setText(before);
    QMimeData mime;
    mime.setText(QStringLiteral("12-1-E-1"));
    // A drag enter comes first, then the drop, the way a real drag arrives. Neither may change the
    // text.
    QDragEnterEvent enter(inside, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(serial, &enter);
    QDropEvent drop(inside, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(serial, &drop);
    EXPECT_EQ(serial->text(), before);
}

// Tab goes through the window top to bottom, left to right in a row, and round again;
// Shift+Tab goes the same way back.
TEST_F(FrmMainTest, TabFollowsTheWindowTopToBottomLeftToRight) {
    const QStringList none;
    open(&none);
    // Tab moves focus only inside the active window, so activation is awaited first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QStringList expected = {"Check1",   "Check2",   "Check3",   "Check4",  "Text1_0",
                                  "Combo1_0", "Combo1_1", "Text1_1",  "Text1_2", "Text1_6",
                                  "Text1_7",  "Text1_3",  "Text1_4",  "Text1_8", "Text1_9",
                                  "Text1_10", "Text1_11", "Text2_0",  "Text2_1", "Command4",
                                  "Combo2",   "Command1", "Command2", "Command3"};
    const QStringList forward = TabChain(child<QWidget>("Check1"));
    EXPECT_EQ(forward, expected);
    // The chain has as many entries as the window has tab stops, so no control is skipped or
    // visited twice.
    EXPECT_EQ(forward.size(), TabStops(window.get())) << "every control once";
    EXPECT_EQ(AgainstReadingOrder(window.get(), forward), QStringList());
    // Backtab from the last control must give the forward chain exactly reversed.
    EXPECT_EQ(TabChain(child<QWidget>("Command3"), Qt::Key_Backtab),
              QStringList(expected.rbegin(), expected.rend()));
}

// A screen reader reads a name for every control: a box the label beside it, a button its
// caption.
TEST_F(FrmMainTest, EveryControlHasAName) {
    const QStringList none;
    open(&none);
    // UnnamedControls lists every control without an accessible name, and the list must be empty.
    EXPECT_EQ(UnnamedControls(window.get()), QStringList());
}

// Focus on an empty date box fills in today. A date already there is kept when focus comes back,
// and the dealer box, not a date box, stays empty on focus.
TEST_F(FrmMainTest, EmptyDateBoxIsFilledWithTodayOnEntry) {
    const QStringList none;
    open(&none);
    QLineEdit* stock = text1(9);
    ASSERT_TRUE(stock->text().isEmpty());
    stock->setFocus();
    EXPECT_EQ(stock->text(), infotool::TodayText());

    stock->setText(QStringLiteral("2020-01-01"));
    text1(8)->setFocus();
    stock->setFocus();
    EXPECT_EQ(stock->text(), QStringLiteral("2020-01-01"));

    QLineEdit* dealer = text1(8);
    dealer->setFocus();
    EXPECT_TRUE(dealer->text().isEmpty()) << "not a date box";
}

// No radio is started and no comPort is written, so the list is empty. Form_Load prompts "No Com
// Port!" and the port is 0. Read repeats the prompt, and the link stays idle, so no exchange
// starts.
TEST_F(FrmMainTest, NoPortAtStartAndAtRead) {
    window =
        std::make_unique<FrmMain>(LoadToolSettings(settingsFile), prompt, PortScan::SettingsOnly);
    window->Form_Load();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No Com Port!")});
    EXPECT_EQ(window->toolPort(), 0);
    EXPECT_EQ(child<QComboBox>("Combo2")->count(), 0);

    click("Command1");
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("No Com Port!"), QStringLiteral("No Com Port!")}));
    EXPECT_EQ(window->link().toolState(), infotool::ToolState::Idle);
}

// COM9 is not among the listed ports, so the first listed, COM2, is chosen and written back as
// comPort 2 during load. Key_Down moves to COM5, and that pick is written at once.
TEST_F(FrmMainTest, PortChoiceIsWrittenToTheSettings) {
    IniFile settings(settingsFile);
    settings.write(QStringLiteral("language"), QStringLiteral("comPort"), QStringLiteral("9"));
    settings.write(QStringLiteral("SerialPorts"), QStringLiteral("COM2"),
                   QStringLiteral("/dev/null"));
    settings.write(QStringLiteral("SerialPorts"), QStringLiteral("COM5"),
                   QStringLiteral("/dev/zero"));
    window =
        std::make_unique<FrmMain>(LoadToolSettings(settingsFile), prompt, PortScan::SettingsOnly);
    window->Form_Load();

    auto* combo = child<QComboBox>("Combo2");
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM2")) << "COM9 is not present";
    EXPECT_EQ(settings.read(QStringLiteral("language"), QStringLiteral("comPort")),
              QStringLiteral("2"));

    window->show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(window->toolPort(), 5);
    EXPECT_EQ(settings.read(QStringLiteral("language"), QStringLiteral("comPort")),
              QStringLiteral("5"));
}

// A port that cannot be stored (the disk is full) is still the port of this run: the
// start-up's rewrite and the operator's pick say so once, with the file and the cause.
TEST_F(FrmMainTest, APortThatCannotBeStoredHoldsForTheRunAndIsToldOnce) {
    // The file is padded past 20000 bytes. With FileSizeLimit(4096) in force, rewriting it is
    // expected to fail with "file too large". The load's switch to COM2 and the pick of COM5 both
    // take effect for the run, yet only one prompt appears, naming COM2, and the file stays
    // unchanged byte for byte.
    IniFile settings(settingsFile);
    settings.write(QStringLiteral("language"), QStringLiteral("comPort"), QStringLiteral("9"));
    settings.write(QStringLiteral("SerialPorts"), QStringLiteral("COM2"),
                   QStringLiteral("/dev/null"));
    settings.write(QStringLiteral("SerialPorts"), QStringLiteral("COM5"),
                   QStringLiteral("/dev/zero"));
    QByteArray bytes = ReadWholeFile(settingsFile);
    while (bytes.size() < 20000)
        bytes += "; a comment that makes the settings file larger than may be written\r\n";
    ASSERT_TRUE(WriteWholeFile(settingsFile, bytes));

    FileSizeLimit full(4096);
    ASSERT_TRUE(full.applied());
    window =
        std::make_unique<FrmMain>(LoadToolSettings(settingsFile), prompt, PortScan::SettingsOnly);
    window->Form_Load();
    EXPECT_EQ(window->toolPort(), 2);
    window->show();
    auto* combo = child<QComboBox>("Combo2");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(window->toolPort(), 5);

    ASSERT_EQ(prompt.shown.size(), 1) << prompt.texts().join('\n').toStdString();
    EXPECT_EQ(prompt.shown[0].text,
              QStringLiteral("COM2 could not be saved in the settings file. It is used until the "
                             "tool ends."));
    EXPECT_TRUE(prompt.shown[0].detail.startsWith(settingsFile + ": file too large"))
        << prompt.shown[0].detail.toStdString();
    EXPECT_EQ(ReadWholeFile(settingsFile), bytes);
}

// The operator's port stays chosen: while it is away for a moment the first port stands in,
// and when it is back it is selected again; while a read or write runs, the port timer
// changes nothing.
class PortTimerTest : public FrmMainTest {
protected:
    void SetUp() override {
        settings.write(QStringLiteral("SerialPorts"), QStringLiteral("COM2"),
                       QStringLiteral("/dev/null"));
        const QStringList silent = {"--silent"};
        open(&silent); // the radio on COM4, the port of the settings
        ASSERT_EQ(window->toolPort(), kCom);
    }
    // Toggles COM4's SerialPorts entry between the radio's device and no device. The write must
    // succeed for the next tick to mean anything.
    void setPortPresent(bool present) {
        ASSERT_TRUE(settings.write(QStringLiteral("SerialPorts"), QStringLiteral("COM%1").arg(kCom),
                                   present ? radio->device() : QString()));
    }
    // Fires the port refresh timer once instead of waiting for it.
    void tick() { ASSERT_TRUE(FireTimer(child<QTimer>("ReShowComPortTimer"))); }
    QString shownPort() { return child<QComboBox>("Combo2")->currentText(); }

    IniFile settings{settingsFile};
};

// While COM4 is away COM2 stands in, and further ticks keep COM2. As soon as COM4 is listed again
// it is selected and written back as comPort.
TEST_F(PortTimerTest, TheChosenPortIsSelectedAgainWhenItComesBack) {
    setPortPresent(false);
    tick();
    EXPECT_EQ(window->toolPort(), 2);
    EXPECT_EQ(shownPort(), QStringLiteral("COM2"));
    tick();
    EXPECT_EQ(window->toolPort(), 2);

    setPortPresent(true);
    tick();
    EXPECT_EQ(window->toolPort(), kCom);
    EXPECT_EQ(shownPort(), QStringLiteral("COM4"));
    EXPECT_EQ(settings.read(QStringLiteral("language"), QStringLiteral("comPort")),
              QString::number(kCom));
}

// Read, Write and MulWrite are each started against the silent radio. While the link is busy,
// removing COM4 and ticking must not switch the port. The prompts are cleared on each pass, so
// exactly one "Communication Error!" is expected, and the tick after the end still keeps COM4.
TEST_F(PortTimerTest, ARunningReadOrWriteKeepsItsPort) {
    for (const char* command : {"Command1", "Command2", "Command4"}) {
        SCOPED_TRACE(command);
        prompt.shown.clear();
        click(command);
        ASSERT_NE(window->link().toolState(), infotool::ToolState::Idle);
        setPortPresent(false);
        tick();
        EXPECT_EQ(window->toolPort(), kCom);
        EXPECT_EQ(shownPort(), QStringLiteral("COM4"));

        // The silent radio: the wait for its reply runs out and the operation ends.
        setPortPresent(true);
        ASSERT_TRUE(FireTimer(child<QTimer>("WaitTimer")));
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Communication Error!")});
        ASSERT_EQ(window->link().toolState(), infotool::ToolState::Idle);
        tick();
        EXPECT_EQ(window->toolPort(), kCom);
    }
}

} // namespace
} // namespace qm::test

// The automatic search of link settings over the fakes: the order of the combinations, what
// is found, remembered and saved.
#include "LinkFixture.h"

#include "common/IniFile.h"
#include "common/LinkFrames.h"
#include "common/Texts.h"
#include "support/TestFiles.h"

#include <QDir>

namespace qm::test {
namespace {

// Two listed ports, COM 3 on /dev/a and COM 5 on /dev/b; the link starts on COM 3, and every
// caption and every saved port is recorded for the checks.
class Search : public LinkFixture {
protected:
    Search() {
        ports.list = {{3, QStringLiteral("/dev/a")}, {5, QStringLiteral("/dev/b")}};
        ctx.link.comPort = 3;
        engine.events.caption = [this](const QString& c) { captions << c; };
        engine.events.settingsSaved = [this](int port) { saved << port; };
    }
    // The combinations opened, as "device stopbits/handshaking".
    QStringList opened() const {
        QStringList out;
        for (const auto& o : transport.opens)
            out << QStringLiteral("%1 %2/%3")
                       .arg(o.device)
                       .arg(o.line.stopBits)
                       .arg(o.line.handshaking);
        return out;
    }
    int stored(const char* key) const {
        return IniFile(ctx.paths.settingsFile).readInt(QStringLiteral("language"), key, -1);
    }

    QStringList captions;
    QList<int> saved;
};

// The radio answers only on /dev/b with two stop bits and handshaking 0. The search retries the
// read's own /dev/a 1/0 as its first combination, then goes through stop bits 1..2 and handshaking
// 0..3 per device and stops at /dev/b 2/0: 8 + 4 + 1 = 13 combinations, 12 of them silent. Hence 2
// own + 12 × 3 + 1 answering = 39 PROGRAM frames.
TEST_F(Search, TriesEveryCombinationInOrderUntilTheRadioAnswers) {
    fillRadioMemory(21);
    radioDevice = QStringLiteral("/dev/b");
    radioLine = {2, 0};

    ASSERT_TRUE(engine.startRead());
    run();

    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    QStringList expected{"/dev/a 1/0"}; // the settings of the read itself
    for (const char* dev : {"/dev/a", "/dev/b"})
        for (int sb = 1; sb <= 2; ++sb)
            for (int hs = 0; hs <= 3; ++hs)
                if (!(dev == QLatin1String("/dev/b") && sb == 2 && hs > 0))
                    expected << QStringLiteral("%1 %2/%3").arg(dev).arg(sb).arg(hs);
    EXPECT_EQ(opened(), expected);
    // Three PROGRAM frames on each silent combination, two on the read's own settings.
    EXPECT_EQ(programCount(), 2 + 12 * 3 + 1);
    EXPECT_EQ(ctx.link.comPort, 5);
    EXPECT_EQ(ctx.link.stopBits, 2);
    EXPECT_EQ(ctx.link.handshaking, 0);
    EXPECT_EQ(stored("comPort"), 5);
    EXPECT_EQ(stored("StopBit"), 2);
    EXPECT_EQ(stored("Handshaking"), 0);
    EXPECT_EQ(saved, QList<int>{5});
    EXPECT_EQ(captions, (QStringList{englishText(TextId::MsgSearchCaption), QString()}));
    EXPECT_TRUE(
        std::equal(ctx.image.begin(), ctx.image.begin() + kImageReadEnd, radio->memory().begin()));
}

// Settings found but not storable (a folder stands where the file should be): the read goes
// on with them, and the cause is reported instead of "saved".
TEST_F(Search, SettingsThatCannotBeStoredAreReportedWithTheCause) {
    // A folder made at the settings file path makes storing fail; the found settings are still
    // used for the read, and the cause goes to settingsNotSaved instead of settingsSaved.
    ASSERT_TRUE(QDir().mkpath(ctx.paths.settingsFile));
    QStringList notSaved;
    engine.events.settingsNotSaved = [&](int port, const QString& cause) {
        notSaved << QStringLiteral("%1: %2").arg(port).arg(cause);
    };
    fillRadioMemory(22);
    radioDevice = QStringLiteral("/dev/b");
    ASSERT_TRUE(engine.startRead());
    run();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    EXPECT_EQ(ctx.link.comPort, 5);
    EXPECT_EQ(saved, QList<int>{});
    EXPECT_EQ(notSaved, QStringList{"5: cannot be read (is a folder), so it is not written"});
}

// /dev/a never opens: it shows up once in the opens and the search moves straight to /dev/b 1/0,
// so the rest of the /dev/a combinations are not tried. The failure shows no prompt.
TEST_F(Search, PortThatDoesNotOpenIsSkippedWithoutAMessage) {
    radioDevice = QStringLiteral("/dev/b");
    transport.failingDevices = {QStringLiteral("/dev/a")};
    ctx.link.comPort = 5;
    ctx.link.stopBits = 2; // silent at first
    ASSERT_TRUE(engine.startRead());
    run();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    EXPECT_EQ(opened(), (QStringList{"/dev/b 2/0", "/dev/a 1/0", "/dev/b 1/0"}));
    EXPECT_EQ(prompt.texts(),
              (QStringList{englishText(TextId::MsgConfirmRead), englishText(TextId::MsgReadDone)}));
}

// A radio that acknowledges but never identifies is treated as silent: one open on the own
// settings, then 2 stop bits × 4 handshaking modes = 8 on the only port, and the Cancel answer to
// the connection question ends the read with nothing stored.
TEST_F(Search, RadioThatAcknowledgesButDoesNotIdentifyCountsAsSilent) {
    emulator::FaultPlan faults;
    faults.noIdent = true;
    setRadio({}, faults);
    ports.list = {{3, QStringLiteral("/dev/radio1")}};
    radioDevice = QStringLiteral("/dev/radio1");
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
    ASSERT_TRUE(engine.startRead());
    run();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_EQ(transport.opens.size(), 1 + 8);
    EXPECT_EQ(prompt.shown.last().text, englishText(TextId::MsgCheckConnection));
    EXPECT_EQ(prompt.shown.last().buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(stored("comPort"), -1);
}

// The radio of another model answers on /dev/a 1/0, yet all 16 combinations of both ports are
// tried. Only then is the remembered candidate opened once more, which gives 1 + 16 + 1 opens. The
// read ends with the model message and the end command, and sends no read request.
TEST_F(Search, OtherModelIsRememberedAndTheTransferRestartsOnIt) {
    setRadio({"MV63", 248, 0, "V600"}, {});
    radioDevice = QStringLiteral("/dev/a");
    radioLine = {1, 0};
    ctx.link.stopBits = 2; // the stored settings do not reach it
    ASSERT_TRUE(engine.startRead());
    run();

    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_EQ(transport.opens.size(), 1 + 16 + 1); // own settings, both ports, the candidate
    EXPECT_EQ(opened().last(), QStringLiteral("/dev/a 1/0"));
    EXPECT_EQ(stored("comPort"), 3);
    EXPECT_EQ(stored("StopBit"), 1);
    EXPECT_EQ(stored("Handshaking"), 0);
    ASSERT_GE(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text,
              englishText(TextId::MsgModelWrong) + "\r\nPC:KAVEL QM-8300\r\nRadio:MV63");
    EXPECT_EQ(transport.writes.last(), EndCommand());
    EXPECT_TRUE(framesStartingWith('R', 4).isEmpty());
}

// All frames are muted so nothing answers. The port list is emptied between the two timer fires,
// so the search finds no port at all; Cancel on the connection question ends the read with the
// caption cleared and the port closed.
TEST_F(Search, NoPortAtAllAsksToCheckTheConnectionAndRetriesOnTheSettings) {
    ports.list.clear();
    ctx.link.comPort = 3;
    ports.list = {{3, QStringLiteral("/dev/radio1")}};
    mute = [](const QByteArray&) { return true; };
    ASSERT_TRUE(engine.startRead());
    timer.fire();
    ports.list.clear(); // the adapter is gone when the search looks
    prompt.answers = {PromptAnswer::Cancel};
    timer.fire();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_EQ(prompt.shown.last().text, englishText(TextId::MsgCheckConnection));
    EXPECT_EQ(captions, (QStringList{englishText(TextId::MsgSearchCaption), QString()}));
    EXPECT_FALSE(transport.isOpen());
}

// Two fires use up the waits on the read's own settings. Losing the port in the middle of the
// search moves on to the next combination, handshaking 1 on the same device, still searching and
// without another prompt.
TEST_F(Search, PortLostDuringTheSearchMovesToTheNextCombination) {
    radioDevice = QStringLiteral("/dev/b");
    ctx.link.stopBits = 2;
    ctx.link.comPort = 5;
    ASSERT_TRUE(engine.startRead());
    timer.fire();
    timer.fire(); // the search starts on /dev/a 1/0
    ASSERT_EQ(opened().last(), QStringLiteral("/dev/a 1/0"));
    transport.lose(QStringLiteral("/dev/a: gone"));
    EXPECT_EQ(opened().last(), QStringLiteral("/dev/a 1/1"));
    EXPECT_EQ(engine.kind(), LinkOperation::Search);
    EXPECT_EQ(prompt.shown.size(), 1); // only the confirmation
}

} // namespace
} // namespace qm::test

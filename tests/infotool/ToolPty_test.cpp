// The factory tool's link over a real QSerialPort on a pseudo-terminal, against qm8300-radio
// in its factory information mode: read, single write, and a group write of two radios (two
// emulator runs one after the other on the same COM number).
#include "ToolTestSupport.h"
#include "common/PortDirectory.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "infotool/ToolLink.h"
#include "support/TestInstallation.h"

#include <QDate>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using infotool::GroupStatus;
using infotool::ToolLink;
using infotool::ToolState;

constexpr int kCom = 4;

InformationRecord recordToWrite() {
    InformationRecord r = ResetInformationRecord(QDate(2024, 3, 5), QLocale::c());
    r.serialNumber = QStringLiteral("2024030500000077");
    r.maintainedDate = QStringLiteral("2024-04-01");
    r.dealerCode = QStringLiteral("DEALER-9");
    r.sellDate = QStringLiteral("2024-05-02");
    r.seller = QStringLiteral("Wang");
    r.serviceDescription = QStringLiteral("antenna socket replaced");
    return r;
}

class ToolPtyTest : public InstallationFixture {
protected:
    ToolPtyTest() {
        link.events.getDataByShow = [this] { link.data().record = shown; };
        link.events.showByData = [this] { shown = link.data().record; };
        // Counts the bytes the radio sends, on their way to the link.
        auto toLink = transport.onReceive;
        transport.onReceive = [this, toLink](const QByteArray& chunk) {
            received += chunk.size();
            toLink(chunk);
        };
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    bool messageShown() const { return !prompt.shown.isEmpty(); }

    QtSerialTransport transport;
    QtWaitTimer timer;
    ToolLink link{transport, timer, prompt,
                  [this](int n) { return DeviceOfPort(settingsFile, n, PortScan::SettingsOnly); }};
    InformationRecord shown = recordToWrite();
    qsizetype received = 0;
};

TEST_F(ToolPtyTest, ReadsTheRecordOfTheRadio) {
    QByteArray image = RandomImage(1);
    InformationRecord stored = recordToWrite();
    EncodeInformationFields(stored, AreaOf(image));
    image[kInformationBaseAddress] = 0x01; // factory flag
    ASSERT_TRUE(WriteWholeFile(file("radio.img"), image));
    auto radio = StartRadio(settingsFile, kCom, {"--image", file("radio.img")});
    ASSERT_EQ(radio->error(), QString());
    shown = {};

    link.Read(kCom);
    ASSERT_TRUE(WaitFor([this] { return messageShown(); }));

    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Read Complete!")});
    stored.factoryFlag = true;
    EXPECT_EQ(shown, stored);
    EXPECT_TRUE(std::equal(link.data().InformationBuffer.begin(),
                           link.data().InformationBuffer.end(), AreaOf(image)));
    EXPECT_EQ(link.data().identity.firmwareText, QStringLiteral("V6.00"));
    EXPECT_FALSE(transport.isOpen());
}

TEST_F(ToolPtyTest, SingleWriteChangesOnlyTheDealerPart) {
    const QByteArray before = RandomImage(2);
    ASSERT_TRUE(WriteWholeFile(file("radio.img"), before));
    // The radio refuses the third block once; the tool sends it again.
    auto radio =
        StartRadio(settingsFile, kCom,
                   {"--image", file("radio.img"), "--save", file("saved.img"), "--nak-block", "3"});
    ASSERT_EQ(radio->error(), QString());

    link.Write(kCom);
    ASSERT_TRUE(WaitFor([this] { return messageShown(); }));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Write Complete!")});
    EXPECT_EQ(shown.serialNumber, QStringLiteral("2024030500000078"));
    ASSERT_TRUE(radio->stop());

    const QByteArray after = ReadWholeFile(file("saved.img"));
    ASSERT_EQ(after.size(), 8192);
    const int dealerStart = kInformationBaseAddress + kInfoDealerCodeOffset;
    EXPECT_EQ(after.left(dealerStart), before.left(dealerStart));
    const auto& buffer = link.data().InformationBuffer;
    EXPECT_EQ(after.mid(dealerStart),
              QByteArray(reinterpret_cast<const char*>(buffer.data()) + kInfoDealerCodeOffset,
                         kInformationAreaSize - kInfoDealerCodeOffset));
    const InformationRecord written = DecodeImageRecord(after);
    EXPECT_EQ(written.dealerCode, QStringLiteral("DEALER-9"));
    EXPECT_EQ(written.sellDate, QStringLiteral("2024-05-02"));
    EXPECT_EQ(written.seller, QStringLiteral("Wang"));
    EXPECT_EQ(written.serviceDescription, QStringLiteral("antenna socket replaced"));
}

TEST_F(ToolPtyTest, GroupWriteOfTwoRadiosOneAfterTheOther) {
    auto radio1 = StartRadio(settingsFile, kCom, {"--save", file("radio1.img")});
    ASSERT_EQ(radio1->error(), QString());

    link.StartGroupWrite(kCom, 2);
    ASSERT_TRUE(WaitFor([this] { return link.groupStatus() == GroupStatus::WaitingNext; }));
    EXPECT_EQ(link.groupIndex(), 2);
    // Radio 1 stays connected and answers poll after poll (3 bytes each), so no reply wait
    // ever runs out: it is not taken for the next radio.
    const qsizetype before = received;
    ASSERT_TRUE(WaitFor([&] { return received >= before + 5 * 3; }));
    EXPECT_EQ(link.groupStatus(), GroupStatus::WaitingNext);

    // Radio 1 is unplugged, and after two silent polls radio 2 comes on the same COM number.
    ASSERT_TRUE(radio1->stop());
    ASSERT_TRUE(WaitFor([this] { return link.pollCounter() >= 2; }));
    auto radio2 = StartRadio(settingsFile, kCom, {"--save", file("radio2.img")});
    ASSERT_EQ(radio2->error(), QString());
    ASSERT_TRUE(WaitFor([this] { return messageShown(); }));
    ASSERT_TRUE(radio2->stop());

    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("MulWrite Complete!")});
    EXPECT_EQ(link.toolState(), ToolState::Idle);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(shown.serialNumber, QStringLiteral("2024030500000079"));

    InformationRecord expected1 = recordToWrite();
    InformationRecord expected2 = recordToWrite();
    expected2.serialNumber = QStringLiteral("2024030500000078");
    EXPECT_EQ(DecodeImageRecord(ReadWholeFile(file("radio1.img"))), expected1)
        << "radio 1 was written once";
    EXPECT_EQ(DecodeImageRecord(ReadWholeFile(file("radio2.img"))), expected2);
}

} // namespace
} // namespace qm::test

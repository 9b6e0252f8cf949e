// The serial transport over QSerialPort on real pseudo-terminals of qm8300-radio: the line
// settings reach the terminal, the receive threshold, and the causes of failures.
#include "common/LinkFrames.h"
#include "common/SerialTransport.h"
#include "support/EventLoopWait.h"
#include "support/RadioEmulatorProcess.h"

#include <gtest/gtest.h>
#include <termios.h>

namespace qm::test {
namespace {

// The waits of these tests are short: the radio is on a local pseudo-terminal.
constexpr int kWaitMs = 5000;

// Opens the terminal once for each of the eight pairs of stop bits 1..2 and handshaking 0..3. It
// expects 9600 baud, 8 data bits and no parity every time, and CSTOPB only at 2 stop bits. The
// handshaking value reads as two switches: RTS/CTS for 2 and 3, XON/XOFF for 1 and 3. So 3 turns
// both on and 0 neither.
TEST(SerialTransport, LineSettingsReachTheTerminal) {
    RadioEmulatorProcess radio;
    ASSERT_EQ(radio.error(), QString());
    for (int stopBits = 1; stopBits <= 2; ++stopBits) {
        for (int handshaking = 0; handshaking <= 3; ++handshaking) {
            SCOPED_TRACE(QStringLiteral("stop bits %1, handshaking %2")
                             .arg(stopBits)
                             .arg(handshaking)
                             .toStdString());
            QtSerialTransport transport;
            // Setting DTR/RTS fails on a pseudo-terminal; the port opens all the same.
            ASSERT_TRUE(transport.open(radio.device(), {stopBits, handshaking}))
                << qPrintable(transport.errorText());
            // tcgetattr on the port's own descriptor shows what the terminal actually holds, not
            // what the transport asked for.
            termios tio{};
            ASSERT_EQ(tcgetattr(transport.port().handle(), &tio), 0);
            EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
            EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
            EXPECT_EQ(tio.c_cflag & PARENB, 0u);
            EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, stopBits == 2);
            EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, handshaking >= 2);
            EXPECT_EQ((tio.c_iflag & IXON) != 0, handshaking == 1 || handshaking == 3);
            EXPECT_EQ((tio.c_iflag & IXOFF) != 0, handshaking == 1 || handshaking == 3);
            transport.close();
        }
    }
}

// At threshold 1 the acknowledgement is handed over alone. At threshold 69 the paced block reply
// is held back until all 69 bytes are in, so it arrives as a single chunk although it trickles in.
TEST(SerialTransport, WholeReplyArrivesAsOneChunkAtTheThreshold) {
    // Paced: the 69 bytes of a block trickle in over 72 ms.
    RadioEmulatorProcess radio({"--pace"});
    ASSERT_EQ(radio.error(), QString());
    QtSerialTransport transport;
    QList<QByteArray> chunks;
    transport.onReceive = [&](const QByteArray& c) { chunks << c; };
    ASSERT_TRUE(transport.open(radio.device(), {1, 0}));

    transport.setReceiveThreshold(1);
    ASSERT_TRUE(transport.write(ProgramCommand()));
    ASSERT_TRUE(WaitFor([&] { return !chunks.isEmpty(); }, kWaitMs));
    EXPECT_EQ(chunks, QList<QByteArray>{Ack()});

    chunks.clear();
    transport.setReceiveThreshold(69);
    transport.clearBuffers();
    ASSERT_TRUE(transport.write(ReadRequest(0, 64)));
    ASSERT_TRUE(WaitFor([&] { return !chunks.isEmpty(); }, kWaitMs));
    // One chunk, not several: the threshold, not the pacing, decides when received data is passed
    // on.
    ASSERT_EQ(chunks.size(), 1);
    EXPECT_EQ(chunks[0].size(), 69);
    EXPECT_EQ(chunks[0].left(4), QByteArray::fromHex("57000040"));
}

// A second transport on a device the first holds fails as Busy, with a text naming the device, and
// stays closed. A path that does not exist fails as NoSuchDevice. The same object opens once the
// first lets go, so earlier failed opens leave it usable.
TEST(SerialTransport, CausesOfOpenFailures) {
    RadioEmulatorProcess radio;
    ASSERT_EQ(radio.error(), QString());
    QtSerialTransport first;
    ASSERT_TRUE(first.open(radio.device(), {1, 0}));
    QtSerialTransport second;
    EXPECT_FALSE(second.open(radio.device(), {1, 0}));
    EXPECT_EQ(second.openFailure(), OpenFailure::Busy);
    EXPECT_TRUE(second.errorText().contains(radio.device())) << qPrintable(second.errorText());
    EXPECT_TRUE(second.errorText().contains("busy")) << qPrintable(second.errorText());
    EXPECT_FALSE(second.isOpen());

    EXPECT_FALSE(second.open(QStringLiteral("/dev/qm8300-no-such-port"), {1, 0}));
    EXPECT_EQ(second.openFailure(), OpenFailure::NoSuchDevice);
    EXPECT_EQ(second.errorText(), QStringLiteral("no such device: /dev/qm8300-no-such-port"));

    // Closed, the port is free again.
    first.close();
    EXPECT_TRUE(second.open(radio.device(), {1, 0})) << qPrintable(second.errorText());
}

// The message is built from the cause, the device, a group name and the system's text.
// PermissionDenied adds the usermod hint for dialout but not for root. Busy uses neither the group
// nor the system text, and Other puts the device before the system text.
TEST(SerialTransport, OpenFailureTexts) {
    const QString dev = QStringLiteral("/dev/ttyUSB0");
    EXPECT_EQ(OpenFailureText(OpenFailure::PermissionDenied, dev, "dialout", {}),
              QStringLiteral("permission denied on /dev/ttyUSB0; add yourself to the group "
                             "dialout (sudo usermod -aG dialout $USER, then log in again)"));
    EXPECT_EQ(OpenFailureText(OpenFailure::PermissionDenied, dev, "root", {}),
              QStringLiteral("permission denied on /dev/ttyUSB0"));
    EXPECT_EQ(OpenFailureText(OpenFailure::Busy, dev, {}, {}),
              QStringLiteral("device busy: /dev/ttyUSB0 is in use by another program"));
    EXPECT_EQ(OpenFailureText(OpenFailure::Other, dev, {}, "Inappropriate ioctl for device"),
              QStringLiteral("/dev/ttyUSB0: Inappropriate ioctl for device"));
}

// The emulator drops the device at the block request. The loss must come through onLost exactly
// once, leave the transport closed and make later writes fail.
TEST(SerialTransport, VanishedDeviceIsReportedOnceAndClosed) {
    RadioEmulatorProcess radio({"--unplug-block", "1"});
    ASSERT_EQ(radio.error(), QString());
    QtSerialTransport transport;
    int lost = 0;
    QString cause;
    transport.onLost = [&](const QString& c) {
        ++lost;
        cause = c;
    };
    ASSERT_TRUE(transport.open(radio.device(), {1, 0}));
    ASSERT_TRUE(transport.write(ProgramCommand()));
    ASSERT_TRUE(transport.write(ReadRequest(0, 64))); // the cable is pulled here
    ASSERT_TRUE(WaitFor([&] { return lost > 0; }, kWaitMs));
    // A predicate that never holds just runs the event loop for 200 ms, giving a second report
    // time to arrive.
    WaitFor([] { return false; }, 200); // no second report
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(transport.isOpen());
    // Said as the device's disappearance, not as the system's bare "Inappropriate ioctl".
    EXPECT_TRUE(
        cause.startsWith(QStringLiteral("the serial device %1 disappeared").arg(radio.device())))
        << qPrintable(cause);
    EXPECT_FALSE(transport.write(Ack()));
}

} // namespace
} // namespace qm::test

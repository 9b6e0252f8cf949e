#pragma once
// The frames of the serial link, shared by the programming program, the factory tool and
// the radio emulator. Addresses are 16 bits, high byte first; lengths are one byte.
//
//   frame           bytes                                          reply length
//   ProgramCommand  "PROGRAM"                                      1   (Ack)
//   IdentRequest    0x02                                           14  (IdentReply "P"...)
//   Ack             0x06                                           1
//   EndCommand      "E"                                            1
//   ReadRequest     "R" addrH addrL len                            len + 5 (a DataBlock)
//   DataBlock       "W" addrH addrL len data... checksum           1   (Ack)
//
// The factory information mode appends 0x06 to its data blocks and answers 0x0A (negative)
// to a block it refuses.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace qm {

constexpr uint8_t kAckByte = 0x06;
constexpr uint8_t kIdentRequestByte = 0x02;
constexpr uint8_t kEndByte = 0x45;          // "E"
constexpr uint8_t kNakByte = 0x0A;          // negative reply of the factory information mode
constexpr uint8_t kReadByte = 0x52;         // "R"
constexpr uint8_t kWriteByte = 0x57;        // "W"
constexpr uint8_t kIdentReplyByte = 0x50;   // "P"
constexpr uint8_t kVersionReplyByte = 0x56; // "V"
constexpr int kIdentReplyLength = 14;
constexpr int kVersionReplyLength = 10;
constexpr int kBlockOverhead = 5; // "W", address (2), length, checksum

// The entry word of the radio's factory information mode (7 upper-case letters) and the two
// letters of its answer, which the radio follows with 0x06. The firmware's own values are not
// documented; these are the defaults of the factory tool and the radio emulator, and both
// take other values from their settings or command line.
inline constexpr char kFactoryStartWord[] = "SERVICE";
inline constexpr char kFactoryStartAnswer[] = "SV";

QByteArray ProgramCommand();
QByteArray IdentRequest();
QByteArray Ack();
QByteArray EndCommand();
QByteArray ReadRequest(int address, int length);
// "W", address, length, the data, checksum; with trailingAck also 0x06 after the checksum.
QByteArray DataBlock(int address, QByteArrayView data, bool trailingAck = false);

} // namespace qm

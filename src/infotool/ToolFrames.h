#pragma once
// The frames of the factory information mode and the recognition of the radio's replies.
//
//   frame                 bytes                                        reply   threshold
//   start command         the entry word, 7 upper-case letters         3       1
//   identification req.   0x02                                         14      14
//   acknowledgement       0x06                                         1       1
//   read request          "R" addrH addrL 0x10                         22      22
//   data block            "W" addrH addrL 0x10 data(16) checksum 0x06  1       1
//   end command           "END"                                        1       1
//
// Replies: the start answer (two letters, 0x06), 0x06 acknowledgement, 0x0A negative reply
// (send the last frame again), the 14-byte identification "P"..., and a data block
// "W" addrH addrL len data checksum 0x06.
#include "common/InformationRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qm::infotool {

constexpr int kToolBlockLength = 16;
constexpr int kToolReadReplyLength = kToolBlockLength + 6; // "W", address, length, sum, 0x06
constexpr int kToolStartAnswerLength = 3;
constexpr int kToolIdentReplyLength = 14;
constexpr int kToolReceiveCapacity = 101; // receive accumulator, positions 0..100

// Replies the tool tells apart. None: not a reply of the tool's (noise, partial, damaged).
enum class ToolReply { None, StartAnswer, Ack, Negative, Ident, DataBlock };

QByteArray ToolStartCommand(const QByteArray& entryWord);
// The answer to the start command: the two letters followed by 0x06.
QByteArray ToolStartAnswer(const QByteArray& answerLetters);
QByteArray ToolReadRequest(int address);
// The block of 16 bytes of area (indexed by radio address - 0x1F00) at address.
QByteArray ToolDataBlock(int address, const InformationArea& area);
QByteArray ToolEndCommand();

// Recognises a received chunk. The start answer is looked for at the end of the receive
// accumulator, and only while it is awaited, so that a data block that happens to end in the
// same three bytes is never taken for it. The other tests look at the chunk alone.
ToolReply RecognizeToolReply(QByteArrayView chunk, QByteArrayView accumulator, bool startAwaited,
                             QByteArrayView startAnswer);

// A data block reply with its trailing 0x06 and a valid checksum.
bool IsToolDataBlock(QByteArrayView chunk);
// Copies the block's 16 data bytes into area when its address lies from 0x1F00 to 0x1FF0;
// false (nothing stored) for any other address.
bool StoreToolDataBlock(QByteArrayView block, InformationArea& area);

// The identification values of an identification reply.
struct ToolIdentity {
    QString modelCode = QStringLiteral("KT41");
    int bandByte = 4;
    QString firmwareText = QStringLiteral("V5.00"); // as shown: "V600" reads "V6.00"
};
ToolIdentity ParseToolIdentity(QByteArrayView identReply);

} // namespace qm::infotool

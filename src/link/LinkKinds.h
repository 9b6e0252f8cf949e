#pragma once
// The link operations (LinkOperation), the steps of an exchange and the transfer cursor of each
// operation.
//
//   kind                      block  start  end   blocks
//   1 read the image            64    -64   7648  0, 64, ..., 7616      (120)
//   2 write the image           16      0   7648  16, 32, ..., 7632     (477)
//   3 read the information      16   7920   8192  7936, 7952, ..., 8176 (16)
//   9 search of link settings (runs inside a read or write)
//
// The cursor points at the block last requested or sent: moving on adds the block length,
// then compares with the end address. The addresses are those of the image's memory map
// (model/RadioImage.h): a write leaves out the unused bytes before the channel slots, the
// information read covers the information area only.
#include "model/RadioImage.h"

namespace qm {

enum class LinkOperation : int {
    None = 0,
    ReadImage = 1,
    WriteImage = 2,
    ReadInformation = 3,
    Search = 9,
};

// LinkStep: which reply is awaited.
enum LinkStepValue : int {
    kStepIdle = 0,
    kStepProgram = 1,    // ProgramCommand sent, Ack awaited
    kStepIdent = 2,      // IdentRequest sent, IdentReply awaited
    kStepIdentAck = 3,   // Ack after the identification sent, Ack awaited
    kStepBlock = 4,      // ReadRequest or DataBlock sent
    kStepBlockAck = 5,   // Ack after a received block sent (reads)
    kStepEnd = 69,       // EndCommand after the last block
    kStepEndFailed = 70, // EndCommand after a failed identity check
};

constexpr int kWaitTimerMs = 300;

constexpr int kReadBlockLength = 64;
constexpr int kWriteBlockLength = 16;
constexpr int kInformationBlockLength = 16;

struct TransferCursor {
    int blockLength = 0;
    int address = 0;
    int endAddress = 0;
    bool operator==(const TransferCursor&) const = default;
};

// The cursor at the start of an operation of kind (all zero for other kinds).
constexpr TransferCursor CursorForKind(LinkOperation kind) {
    switch (kind) {
    case LinkOperation::ReadImage:
        return {kReadBlockLength, -kReadBlockLength, kImageTransferEnd};
    case LinkOperation::WriteImage:
        return {kWriteBlockLength, kChannelSlotsStart - kWriteBlockLength, kImageTransferEnd};
    case LinkOperation::ReadInformation:
        return {kInformationBlockLength, kInformationStart - kInformationBlockLength,
                kInformationStart + kInformationSize};
    default:
        return {};
    }
}

} // namespace qm

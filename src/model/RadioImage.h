#pragma once
// RadioImage: the radio's 8192-byte memory as it crosses the link.
//
// Memory map (addresses decimal [hex]):
//      0 [0000]   16  not used, never written to the radio
//     16 [0010] 6480  channel slots: 6 groups x 60 channels x 18 bytes
//   6496 [1960]  928  not used, sent as 0xFF
//   7424 [1D00]   48  channel present bit map, 8 bytes a group
//   7472 [1D30]   48  channel scan bit map, 8 bytes a group
//   7520 [1D60]   38  option area (7551 not used)
//   7558 [1D86]   10  not used, sent as 0xFF
//   7568 [1D90]   14  identity area: copy of the identification reply
//   7582 [1D9E]    2  not used, sent as 0xFF
//   7584 [1DA0]   64  embedded message, two lines of 32 bytes
//   7648 [1DE0]  288  outside the image transfers
//   7936 [1F00]  256  information area (read by the information read only)
#include <array>
#include <cstdint>

namespace qm {

constexpr int kImageSize = 8192;
constexpr int kChannelSlotsStart = 16;
constexpr int kChannelSlotSize = 18;
constexpr int kPresentMapStart = 7424;
constexpr int kScanMapStart = 7472;
constexpr int kOptionAreaStart = 7520;
constexpr int kOptionAreaEnd = 7558; // one past the last option byte
constexpr int kIdentityStart = 7568;
constexpr int kIdentitySize = 14;
constexpr int kMessageAreaStart = 7584;
constexpr int kMessageLineSize = 32;
constexpr int kImageTransferEnd = 7648;
constexpr int kInformationStart = 7936;
constexpr int kInformationSize = 256;

using RadioImage = std::array<uint8_t, kImageSize>;

// Start of the slot of channel n (1..60) of group g (0..5).
constexpr int channelSlotAddress(int group, int channel) {
    return kChannelSlotsStart + (group * 60 + channel - 1) * kChannelSlotSize;
}
// Byte of channel n of group g in a bit map starting at base; the bit is (n - 1) % 8.
constexpr int channelMapByte(int base, int group, int channel) {
    return base + group * 8 + (channel - 1) / 8;
}
constexpr uint8_t channelMapBit(int channel) {
    return uint8_t(1u << ((channel - 1) % 8));
}

} // namespace qm

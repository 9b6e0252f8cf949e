#pragma once
// The channel switches' one table: for each of a channel's seven switches (the six of the
// slot's switch byte, and Scan) its member of ChannelRecord, its column header and the two
// words of its list in the interface language, its place in the radio image and in the data
// file, its CSV column and its JSON key. The image codec, the data file, the channel store and
// the row commands, CSV, the differences, the report, the JSON and text output and the
// channel window all work from it; a new switch is a row here and a member of ChannelRecord.
//
//   switch   image                        data file   CSV         JSON     list
//   Busy     slot byte 10, bit 1 (0x02)   22          Busy        busy     Disable / Enable
//   Echo     bit 3 (0x08)                 24          Echo        echo     Disable / Enable
//   HiCut    bit 4 (0x10)                 26          HiCut       hiCut    Disable / Enable
//   Plus10k  bit 5 (0x20)                 28          Plus10kHz   plus10k  Disable / Enable
//   NbAnl    bit 6 (0x40)                 30          NbAnl       nbAnl    Disable / Enable
//   Rb       bit 7 (0x80)                 32          Rb          rb       Disable / Enable
//   Scan     scan bit map 0x1D30          20          (Skip)      scan     Del / Add
//
// The order of the table is the channel window's: columns 3..9. A new channel has Scan and
// Echo on, the others off.
#include "common/Texts.h"
#include "model/RadioDocument.h"
#include "model/RadioImage.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

enum class ChannelSwitch : int { Busy, Echo, HiCut, Plus10k, NbAnl, Rb, Scan };

struct ChannelSwitchInfo {
    ChannelSwitch id;
    int16_t ChannelRecord::*member;
    TextId header;         // the channel window's column header, also the report's and the diff's
    TextId offText;        // the list's entry 0
    TextId onText;         // the list's entry 1
    uint8_t slotMask;      // its bit in byte 10 of the channel slot; 0 when it is not there
    int bitMap;            // start of the image's channel bit map that holds it; 0 for none
    int fileOffset;        // its int16 within the data file's channel record
    const char* csvColumn; // its column in CSV; nullptr when it has none of its own
    const char* jsonKey;
    bool newChannel; // its setting in a new channel
};

inline constexpr std::array<ChannelSwitchInfo, 7> kChannelSwitches = {{
    {ChannelSwitch::Busy, &ChannelRecord::Busy, TextId::ChHeaderBusy, TextId::ChSwitchDisable,
     TextId::ChSwitchEnable, 0x02, 0, 22, "Busy", "busy", false},
    {ChannelSwitch::Echo, &ChannelRecord::Echo, TextId::ChHeaderEcho, TextId::ChSwitchDisable,
     TextId::ChSwitchEnable, 0x08, 0, 24, "Echo", "echo", true},
    {ChannelSwitch::HiCut, &ChannelRecord::HiCut, TextId::ChHeaderHiCut, TextId::ChSwitchDisable,
     TextId::ChSwitchEnable, 0x10, 0, 26, "HiCut", "hiCut", false},
    {ChannelSwitch::Plus10k, &ChannelRecord::Plus10k, TextId::ChHeaderPlus10k,
     TextId::ChSwitchDisable, TextId::ChSwitchEnable, 0x20, 0, 28, "Plus10kHz", "plus10k", false},
    {ChannelSwitch::NbAnl, &ChannelRecord::NbAnl, TextId::ChHeaderNbAnl, TextId::ChSwitchDisable,
     TextId::ChSwitchEnable, 0x40, 0, 30, "NbAnl", "nbAnl", false},
    {ChannelSwitch::Rb, &ChannelRecord::Rb, TextId::ChHeaderRb, TextId::ChSwitchDisable,
     TextId::ChSwitchEnable, 0x80, 0, 32, "Rb", "rb", false},
    {ChannelSwitch::Scan, &ChannelRecord::Scan, TextId::ChHeaderScan, TextId::ChScanDel,
     TextId::ChScanAdd, 0, kScanMapStart, 20, nullptr, "scan", true},
}};

constexpr int kChannelSwitchCount = int(kChannelSwitches.size());

constexpr const ChannelSwitchInfo& SwitchInfo(ChannelSwitch s) {
    return kChannelSwitches[std::size_t(s)];
}

// The switches that have a CSV column of their own, in table order.
constexpr int CsvSwitchColumnCount() {
    int n = 0;
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        n += s.csvColumn ? 1 : 0;
    return n;
}

// The seven switches of one channel, on or off; as a new channel has them until set.
class ChannelSwitches {
public:
    constexpr ChannelSwitches() {
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            m_on[std::size_t(s.id)] = s.newChannel;
    }
    constexpr bool& operator[](ChannelSwitch s) { return m_on[std::size_t(s)]; }
    constexpr bool operator[](ChannelSwitch s) const { return m_on[std::size_t(s)]; }

    constexpr bool operator==(const ChannelSwitches&) const = default;

private:
    std::array<bool, kChannelSwitchCount> m_on{};
};

namespace detail {
constexpr bool switchesInEnumOrder() {
    for (int i = 0; i < kChannelSwitchCount; ++i)
        if (int(kChannelSwitches[std::size_t(i)].id) != i)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::switchesInEnumOrder(), "kChannelSwitches follows ChannelSwitch");

} // namespace qm

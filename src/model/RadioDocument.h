/*
 * Declares the document as plain aggregates with defaulted equality: a channel table, a model
 * record, an option block wrapping the option record, the DTMF, test-frequency and fixed-size sync
 * lists, and the two message lines. Every list is a fixed-size array, so every document has the
 * same shape whatever its count members hold; nothing here ties a count to its array.
 */
#pragma once
// RadioDocument: the structured document every editor works on and the data file stores.
// Members in file order; the byte layout (14531 bytes, little-endian) is in DataFileLayout.h.
#include "model/FixedText.h"
#include "model/OptionRecord.h"

#include <array>
#include <cstdint>

namespace qm {

constexpr int kGroupCount = 6;
constexpr int kChannelsPerGroup = 60;

struct ChannelRecord {
    int16_t ChannelNo = 0;
    int16_t InUse = 0;
    // Frequencies start as zeros, unlike the message lines, which start as withNul of an empty
    // text.
    FixedText<8> RxFreq = FixedText<8>::zeros();
    FixedText<8> TxFreq = FixedText<8>::zeros();
    int16_t Scan = 0;
    int16_t Busy = 0;
    int16_t Echo = 0;
    int16_t HiCut = 0;
    int16_t Plus10k = 0;
    int16_t NbAnl = 0;
    int16_t Rb = 0;
    int16_t RxOffset = 0;
    int16_t TxOffset = 0;

    bool operator==(const ChannelRecord&) const = default;
};

struct ChannelTable {
    int16_t CurrentGroup = 0;
    // One count per group, kept apart from the 60 fixed slots of each group.
    std::array<int16_t, kGroupCount> ChannelCount{};
    // records[g][p - 1] is position p (1..60) of group g.
    std::array<std::array<ChannelRecord, kChannelsPerGroup>, kGroupCount> records{};

    bool operator==(const ChannelTable&) const = default;
};

struct ModelRecord {
    FixedText<6> ModelCode;
    int16_t ModelType = 248;
    int16_t BandFlag = 0;
    FixedText<8> Date;
    FixedText<5> SoftVersion;
    FixedText<6> ModelCodeCopy;
    int16_t BandFlagCopy = 0;
    int16_t Marker = 67;

    bool operator==(const ModelRecord&) const = default;
};

struct DtmfSettings {
    std::array<int16_t, 6> head{};
    FixedText<10> text1;
    std::array<int16_t, 5> middle{};
    FixedText<10> text2;
    int16_t tail = 0;

    bool operator==(const DtmfSettings&) const = default;
};

struct FleetSyncSettings {
    int16_t a = 0;
    int32_t b = 0;
    int16_t c = 0;
    int32_t d = 0;
    int32_t e = 0;
    int16_t f = 0;

    bool operator==(const FleetSyncSettings&) const = default;
};

struct OptionBlock {
    OptionRecord options;
    int16_t KeyA = 0;
    int16_t KeyB = 0;
    std::array<int16_t, 7> ScanSettings{};
    DtmfSettings Dtmf;
    FleetSyncSettings FleetSync;

    bool operator==(const OptionBlock&) const = default;
};

struct DtmfEntry {
    int16_t code = 0;
    FixedText<16> text = FixedText<16>::zeros();
    bool operator==(const DtmfEntry&) const = default;
};

struct TestFrequencyEntry {
    int16_t number = 0;
    FixedText<8> rx = FixedText<8>::zeros();
    FixedText<8> tx = FixedText<8>::zeros();
    int16_t a = 0;
    int16_t b = 0;
    bool operator==(const TestFrequencyEntry&) const = default;
};

struct FleetSyncEntry {
    int16_t a = 0;
    int16_t b = 0;
    int32_t c = 0;
    bool operator==(const FleetSyncEntry&) const = default;
};

struct RadioDocument {
    FixedText<4> Version = FixedText<4>::fromBytes("V600");
    ChannelTable channels;
    ModelRecord model;
    OptionBlock optionBlock;
    // Separate from the 8 fixed entries of DtmfList.
    int16_t DtmfCount = 0;
    std::array<DtmfEntry, 8> DtmfList{};
    int16_t TestFrequencyCount = 0;
    std::array<TestFrequencyEntry, 16> TestFrequencies{};
    // Starts as an empty line: one NUL and then blanks.
    FixedText<32> MessageLine1 = FixedText<32>::withNul({});
    FixedText<32> MessageLine2 = FixedText<32>::withNul({});
    int16_t FleetSyncCount = 0;
    std::array<FleetSyncEntry, 8> FleetSyncList{};

    // Shortcut to the option record inside optionBlock, used by PackOptions and UnpackOptions
    // callers.
    OptionRecord& options() { return optionBlock.options; }
    const OptionRecord& options() const { return optionBlock.options; }

    // Compares every member, including entries beyond the count members.
    bool operator==(const RadioDocument&) const = default;
};

} // namespace qm

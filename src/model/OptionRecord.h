/*
 * Stores the 45 radio-wide option values as signed 16-bit numbers, reached either by OptionField
 * or by field number 1..45; both map to index number - 1 of one zero-initialised array.
 */
#pragma once
// OptionRecord: the 45 radio-wide option values, 16-bit signed, field numbers 1..45.
// Their image bytes, lists and window rules are in editors/OptionFields.h.
#include <array>
#include <cstdint>

namespace qm {

// Numbered 1..45 in the order of kFields, which optionFieldInfo relies on to find a field's row.
enum class OptionField : int {
    Tot = 1,
    RbFrequency,
    RbTime,
    CwSideTone,
    FrequencyStep,
    LcdDisplay,
    ScanMode,
    ScanResumeTime,
    LcdDisplayInTx,
    SwrProtectValue,
    BatteryProtectMin,
    BatteryProtectMax,
    LsbEnable,
    UsbEnable,
    FmEnable,
    AmEnable,
    PaEnable,
    CwEnable,
    SingleChangeData,
    CommonOption,
    SingleChangeRxTx,
    FmSqDelay,
    AmSqDelay,
    CwSqDelay,
    EmergencyChannelA, // 25..30: EmergencyChannel of groups A..F, channel number - 1
    EmergencyChannelB,
    EmergencyChannelC,
    EmergencyChannelD,
    EmergencyChannelE,
    EmergencyChannelF,
    MicGain,
    MonGain,
    OptBusy,
    OptEcho,
    OptHiCut,
    OptPlus10k,
    OptNbAnl,
    OptRb,
    SwrProtectEnabled,
    DcProtectEnabled,
    SingleTone,
    ClarifierMode,
    PushMode,
    CwSideVol,
    BeepVol,
};

// Must equal the number of enumerators; the values array and kFields are sized by it.
constexpr int kOptionFieldCount = 45;

struct OptionRecord {
    std::array<int16_t, kOptionFieldCount> values{};

    // No bounds check: f must be one of the 45 enumerators.
    int16_t& operator[](OptionField f) { return values[static_cast<int>(f) - 1]; }
    int16_t operator[](OptionField f) const { return values[static_cast<int>(f) - 1]; }
    // Field number 1..45.
    int16_t& number(int n) { return values[n - 1]; }
    // n must be 1..45.
    int16_t number(int n) const { return values[n - 1]; }

    int16_t& emergencyChannel(int group) {
        // group 0..5 picks fields 25..30: group 2 is index 24 + 2 = 26, EmergencyChannelC.
        return values[static_cast<int>(OptionField::EmergencyChannelA) - 1 + group];
    }
    int16_t emergencyChannel(int group) const {
        return values[static_cast<int>(OptionField::EmergencyChannelA) - 1 + group];
    }

    // Compares all 45 values.
    bool operator==(const OptionRecord&) const = default;
};

} // namespace qm

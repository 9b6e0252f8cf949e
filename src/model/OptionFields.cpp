/*
 * Holds the constant tables behind the option record and the functions that read them. kFields
 * maps each of the 45 fields, in field-number order, to its image bytes and to the list or check
 * box that shows it; kLists and kBoxes describe those controls. The text functions turn a list's
 * numbers into labels and entries, and ShownListPosition and ShownCheckState decide what the
 * window shows for a stored value. PackOptions writes the record into the option area, using those
 * shown values for bits and for bytes out of range; UnpackOptions reads it back and leaves
 * Document fields alone.
 */
#include "model/OptionFields.h"

#include <array>

namespace qm {
namespace {

using F = OptionField;
using K = OptionKind;

// A readLimit of 255 keeps every byte read, since no byte is above it; CwSideVol and BeepVol use
// 63 instead, so a read byte of 64..255 becomes 0.
constexpr int kNoLimit = 255;
// Both bit bytes are zeroed by PackOptions before bits are ORed in, so bits with no row here (mode
// bits 6 and 7, channel option bits 0 and 2) always go out as 0.
constexpr int kModeBits = 0x1D6C;
constexpr int kChannelOptionBits = 0x1D6E;

// clang-format off
constexpr std::array<OptionFieldInfo, kOptionFieldCount> kFields = {{
    // field                 name                 kind         address bit list box limit
    {F::Tot,                "Tot",               K::Byte,     0x1D60, -1,  0, -1, kNoLimit},
    {F::RbFrequency,        "RbFrequency",       K::Word,     0x1D61, -1,  1, -1, kNoLimit},
    {F::RbTime,             "RbTime",            K::Byte,     0x1D63, -1,  2, -1, kNoLimit},
    {F::CwSideTone,         "CwSideTone",        K::Word,     0x1D64, -1,  3, -1, kNoLimit},
    {F::FrequencyStep,      "FrequencyStep",     K::Byte,     0x1D66, -1,  4, -1, kNoLimit},
    {F::LcdDisplay,         "LcdDisplay",        K::Byte,     0x1D70, -1,  5, -1, kNoLimit},
    {F::ScanMode,           "ScanMode",          K::Byte,     0x1D71, -1,  6, -1, kNoLimit},
    {F::ScanResumeTime,     "ScanResumeTime",    K::Byte,     0x1D67, -1,  7, -1, kNoLimit},
    {F::LcdDisplayInTx,     "LcdDisplayInTx",    K::Byte,     0x1D68, -1,  8, -1, kNoLimit},
    {F::SwrProtectValue,    "SwrProtectValue",   K::Byte,     0x1D69, -1,  9, -1, kNoLimit},
    {F::BatteryProtectMin,  "BatteryProtectMin", K::Byte,     0x1D6B, -1, 10, -1, kNoLimit},
    {F::BatteryProtectMax,  "BatteryProtectMax", K::Byte,     0x1D6A, -1, 11, -1, kNoLimit},
    {F::LsbEnable,          "LsbEnable",         K::Bit,      kModeBits, 0, -1,  0, kNoLimit},
    {F::UsbEnable,          "UsbEnable",         K::Bit,      kModeBits, 1, -1,  1, kNoLimit},
    {F::FmEnable,           "FmEnable",          K::Bit,      kModeBits, 2, -1,  2, kNoLimit},
    {F::AmEnable,           "AmEnable",          K::Bit,      kModeBits, 3, -1,  3, kNoLimit},
    {F::PaEnable,           "PaEnable",          K::Bit,      kModeBits, 4, -1,  4, kNoLimit},
    {F::CwEnable,           "CwEnable",          K::Bit,      kModeBits, 5, -1,  5, kNoLimit},
    {F::SingleChangeData,   "SingleChangeData",  K::Byte,     0x1D6D, -1, -1,  6, kNoLimit},
    {F::CommonOption,       "CommonOption",      K::Document, -1,     -1, -1,  7, kNoLimit},
    {F::SingleChangeRxTx,   "SingleChangeRxTx",  K::Byte,     0x1D6F, -1, -1,  8, kNoLimit},
    {F::FmSqDelay,          "FmSqDelay",         K::Byte,     0x1D72, -1, 12, -1, kNoLimit},
    {F::AmSqDelay,          "AmSqDelay",         K::Byte,     0x1D73, -1, 13, -1, kNoLimit},
    {F::CwSqDelay,          "CwSqDelay",         K::Byte,     0x1D74, -1, 14, -1, kNoLimit},
    {F::EmergencyChannelA,  "EmergencyChannelA", K::Byte,     0x1D75, -1, -1, -1, kNoLimit},
    {F::EmergencyChannelB,  "EmergencyChannelB", K::Byte,     0x1D76, -1, -1, -1, kNoLimit},
    {F::EmergencyChannelC,  "EmergencyChannelC", K::Byte,     0x1D77, -1, -1, -1, kNoLimit},
    {F::EmergencyChannelD,  "EmergencyChannelD", K::Byte,     0x1D78, -1, -1, -1, kNoLimit},
    {F::EmergencyChannelE,  "EmergencyChannelE", K::Byte,     0x1D79, -1, -1, -1, kNoLimit},
    {F::EmergencyChannelF,  "EmergencyChannelF", K::Byte,     0x1D7A, -1, -1, -1, kNoLimit},
    {F::MicGain,            "MicGain",           K::Byte,     0x1D82, -1, 18, -1, kNoLimit},
    {F::MonGain,            "MonGain",           K::Byte,     0x1D83, -1, 19, -1, kNoLimit},
    {F::OptBusy,            "OptBusy",           K::Bit,      kChannelOptionBits, 1, -1,  9, kNoLimit},
    {F::OptEcho,            "OptEcho",           K::Bit,      kChannelOptionBits, 3, -1, 11, kNoLimit},
    {F::OptHiCut,           "OptHiCut",          K::Bit,      kChannelOptionBits, 4, -1, 12, kNoLimit},
    {F::OptPlus10k,         "OptPlus10k",        K::Bit,      kChannelOptionBits, 5, -1, 13, kNoLimit},
    {F::OptNbAnl,           "OptNbAnl",          K::Bit,      kChannelOptionBits, 6, -1, 14, kNoLimit},
    {F::OptRb,              "OptRb",             K::Bit,      kChannelOptionBits, 7, -1, 15, kNoLimit},
    {F::SwrProtectEnabled,  "SwrProtectEnabled", K::Byte,     0x1D7B, -1, -1, 16, kNoLimit},
    {F::DcProtectEnabled,   "DcProtectEnabled",  K::Byte,     0x1D7C, -1, -1, 17, kNoLimit},
    {F::SingleTone,         "SingleTone",        K::Word,     0x1D7D, -1, 15, -1, kNoLimit},
    {F::ClarifierMode,      "ClarifierMode",     K::Byte,     0x1D80, -1, 16, -1, kNoLimit},
    {F::PushMode,           "PushMode",          K::Byte,     0x1D81, -1, 17, -1, kNoLimit},
    {F::CwSideVol,          "CwSideVol",         K::Byte,     0x1D84, -1, 20, -1, 63},
    {F::BeepVol,            "BeepVol",           K::Byte,     0x1D85, -1, 21, -1, 63},
}};

// First entry of each numeric list whose off flag is set (Tot, MicGain, MonGain, CwSideVol,
// BeepVol); with offset 0 it stands for a stored 0.
constexpr OptionText kOff{"Off", "关"};
// In word lists the position is the stored value minus the offset, so FrequencyStep stored 2 shows
// "100Hz".
constexpr OptionText kStepWords[] = {{"10KHz", "10KHz"}, {"1KHz", "1KHz"}, {"100Hz", "100Hz"},
                                     {"10Hz", "10Hz"}};
constexpr OptionText kOnOffWords[] = {{"Off", "关"}, {"On", "开"}};
constexpr OptionText kScanModeWords[] = {{"Squelch Scan", "静噪扫描"}, {"Time Scan", "时间扫描"}};
constexpr OptionText kTxDisplayWords[] = {
    {"Tx Frequency Display", "发射频率显示"},
    {"SWR LCD Display", "SWR驻波LCD显示"},
    {"Battery Voltage Display", "电池电压显示"},
    {"TOT Remain Time Display", "TOT剩余时间显示"}};
constexpr OptionText kClarifierWords[] = {
    {"Fine", "细调"}, {"Rx/Tx Frequency", "接收/发射 频率"}, {"Tx Frequency", "发射频率"}};
constexpr OptionText kPushWords[] = {
    {"Coarse", "粗调"}, {"Step Frequency", "频率步进"}, {"Tx Frequency", "发射频率"}};

// An empty words span marks a numeric list: optionListEntryCount and optionListEntry test
// words.empty() to choose computed numbers over words.
constexpr std::span<const OptionText> kNumbers{};

// Each index equals the row's position, which kFields' list column and shownValue rely on. Stored
// value = position + offset, shown number = first + position * step: RbFrequency stored 30 is
// position 0 ("300"), stored 300 is position 270 ("3000"); SwrProtectValue stored 12 shows "1.2"
// and stored 200 shows "20.0"; Tot stored 1 is position 1, the first number after "Off", and shows
// "30".
constexpr std::array<OptionListInfo, kOptionListCount> kLists = {{
    // index field offset label unit words off first step count decimals
    {0, F::Tot, 0, {"Time Out Timer(TOT)[s]", "超时定时器(TOT)[秒]"}, "", kNumbers, true, 30, 30, 20, 0},
    {1, F::RbFrequency, 30, {"RB Frequecy", "RB 频率"}, "[Hz]", kNumbers, false, 300, 10, 271, 0},
    {2, F::RbTime, 0, {"RB Time", "RB 时间"}, "[ms]", kNumbers, false, 50, 50, 20, 0},
    {3, F::CwSideTone, 30, {"CW Side Tone", "CW 侧音"}, "[Hz]", kNumbers, false, 300, 10, 271, 0},
    {4, F::FrequencyStep, 0, {"Frequency Step", "频率步进"}, "", kStepWords, false, 0, 0, 0, 0},
    {5, F::LcdDisplay, 0, {"LCD Display", "LCD 显示"}, "", kOnOffWords, false, 0, 0, 0, 0},
    {6, F::ScanMode, 0, {"Scan Mode", "扫描模式"}, "", kScanModeWords, false, 0, 0, 0, 0},
    {7, F::ScanResumeTime, 0, {"Scan Resume Time", "扫描恢复时间"}, "[s]", kNumbers, false, 1, 1, 60, 0},
    {8, F::LcdDisplayInTx, 0, {"LCD Display In Tx", "发射时LCD显示"}, "", kTxDisplayWords, false, 0, 0, 0, 0},
    {9, F::SwrProtectValue, 12, {"SWR Protect value", "驻波保护值"}, "", kNumbers, false, 12, 1, 189, 1},
    {10, F::BatteryProtectMin, 90, {"Battery Voltage Protect Value 1 -- Min", "电池电压保护值1--最低"}, "[V]", kNumbers, false, 90, 1, 81, 1},
    {11, F::BatteryProtectMax, 90, {"Battery Voltage Protect Value 2 -- Max", "电池电压保护值2--最高"}, "[V]", kNumbers, false, 90, 1, 81, 1},
    {12, F::FmSqDelay, 0, {"FM SQ Close Delay Time", "FM SQ关闭延时时间"}, "[ms]", kNumbers, false, 5, 5, 60, 0},
    {13, F::AmSqDelay, 0, {"AM SQ Close Delay Time", "AM SQ关闭延时时间"}, "[ms]", kNumbers, false, 5, 5, 60, 0},
    {14, F::CwSqDelay, 0, {"CW/USB/LSB SQ Close Delay Time", "CW/USB/LSB SQ关闭延时时间"}, "[ms]", kNumbers, false, 5, 5, 200, 0},
    {15, F::SingleTone, 30, {"Single Tone", "单音"}, "[Hz]", kNumbers, false, 300, 10, 271, 0},
    {16, F::ClarifierMode, 0, {"Clarifier Mode", "Clarifier Mode"}, "", kClarifierWords, false, 0, 0, 0, 0},
    {17, F::PushMode, 0, {"Push Mode", "Push Mode"}, "", kPushWords, false, 0, 0, 0, 0},
    {18, F::MicGain, 0, {"MIC Gain", "MIC Gain"}, "", kNumbers, true, 1, 1, 63, 0},
    {19, F::MonGain, 0, {"MON Gain", "MON Gain"}, "", kNumbers, true, 1, 1, 63, 0},
    {20, F::CwSideVol, 0, {"CW SIDE VOL", "CW SIDE VOL"}, "", kNumbers, true, 1, 1, 63, 0},
    {21, F::BeepVol, 0, {"BEEP VOL", "BEEP VOL"}, "", kNumbers, true, 1, 1, 63, 0},
}};

// Each index equals the row's position and matches the checkBox column of kFields. Box 10 has no
// field, so it always shows its default, unticked.
const std::array<OptionCheckBoxInfo, kOptionCheckBoxCount> kBoxes = {{
    {0, {"LSB Enable", "使用LSB"}, F::LsbEnable, true, true},
    {1, {"USB Enable", "使用USB"}, F::UsbEnable, true, true},
    {2, {"FM Enable", "使用FM"}, F::FmEnable, true, true},
    {3, {"AM Enable", "使用AM"}, F::AmEnable, true, true},
    {4, {"PA Enalbe", "使用PA"}, F::PaEnable, true, true},
    {5, {"CW Enable", "使用CW"}, F::CwEnable, true, true},
    {6, {"Single Change Data", "允许独立改变信道数据"}, F::SingleChangeData, false, true},
    {7, {"Common Option", "信道设置公共信道"}, F::CommonOption, false, false},
    {8, {"Single Change RX/TX Frequency", "允许独立改变收发频率"}, F::SingleChangeRxTx, false, false},
    {9, {"BUSY", "BUSY"}, F::OptBusy, false, true},
    {10, {"VOIC", "VOIC"}, std::nullopt, false, false},
    {11, {"ECHO", "ECHO"}, F::OptEcho, true, true},
    {12, {"HI-CUT", "HI-CUT"}, F::OptHiCut, false, true},
    {13, {"+10KHz", "+10KHz"}, F::OptPlus10k, false, true},
    {14, {"NB/ANL", "NB/ANL"}, F::OptNbAnl, false, true},
    {15, {"RB", "RB"}, F::OptRb, false, true},
    {16, {"SWR Protect Enabled", "驻波保护使能"}, F::SwrProtectEnabled, true, true},
    {17, {"DC Protect Enabled", "低电压保护使能"}, F::DcProtectEnabled, true, true},
}};
// clang-format on

bool validList(int list) {
    // Every public lookup by list number goes through this, so a bad number gives empty text, no
    // entries or position 0 rather than a read past kLists.
    return list >= 0 && list < kOptionListCount;
}
bool validBox(int box) {
    // Same guard for box numbers; a bad box shows unticked.
    return box >= 0 && box < kOptionCheckBoxCount;
}

// The value the options window would show for field: the value itself, or for a list or box
// field that cannot be shown the value of the first entry or of the box's default.
int shownValue(const OptionRecord& record, const OptionFieldInfo& info) {
    // Turns the shown position back into a stored value. SwrProtectValue stored 300 gives position
    // 288, beyond its 189 entries, so position 0 and a result of 0 + 12 = 12.
    if (info.list >= 0)
        return ShownListPosition(record, info.list) + kLists[size_t(info.list)].offset;
    // A stored 0 or 1 passes through; any other value, such as 2, becomes the box default as 0 or
    // 1.
    if (info.checkBox >= 0)
        return ShownCheckState(record, info.checkBox) ? 1 : 0;
    // Fields no control shows (the emergency channels) keep their raw value; a Byte out of range
    // then keeps its low 8 bits when cast, -1 giving 0xFF and 300 giving 44.
    return record[info.field];
}

} // namespace

// languageId 2 selects Chinese; both texts are decoded as UTF-8, which leaves the ASCII English
// unchanged.
QString OptionText::text(int languageId) const {
    return QString::fromUtf8(languageId == 2 ? chinese : english);
}

std::span<const OptionFieldInfo> optionFields() {
    return kFields;
}

const OptionFieldInfo& optionFieldInfo(OptionField field) {
    // Relies on kFields rows being in enum order, field n at index n - 1; field must be one of the
    // 45 enumerators.
    return kFields[size_t(static_cast<int>(field) - 1)];
}

// Linear, case-sensitive search over the 45 names; an unknown name gives nullopt.
std::optional<OptionField> optionFieldByName(const QString& name) {
    for (const auto& f : kFields) {
        if (name == QLatin1String(f.name))
            return f.field;
    }
    return std::nullopt;
}

std::span<const OptionListInfo> optionLists() {
    return kLists;
}
std::span<const OptionCheckBoxInfo> optionCheckBoxes() {
    return kBoxes;
}

std::span<const int> optionListWindowOrder() {
    // MIC and MON gain on top, then the lists in index order, the two volumes at the end.
    static constexpr std::array<int, kOptionListCount> kOrder = {
        18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21};
    // A static array, so the span stays valid for the program's life.
    return kOrder;
}

QString optionListLabel(int list, int languageId) {
    if (!validList(list))
        return {};
    const auto& l = kLists[size_t(list)];
    // The unit is appended with no space: "RB Time" and "[ms]" give "RB Time[ms]"; Tot keeps its
    // unit inside the label.
    return l.label.text(languageId) + QLatin1String(l.unit);
}

int optionListEntryCount(int list) {
    if (!validList(list))
        return 0;
    const auto& l = kLists[size_t(list)];
    if (!l.words.empty())
        return int(l.words.size());
    // Tot has 20 numbers plus "Off", so 21 entries; CwSqDelay has 200.
    return l.count + (l.off ? 1 : 0);
}

QString optionListEntry(int list, int position, int languageId) {
    // An invalid list has 0 entries, so this check also keeps kLists from being indexed with a bad
    // list.
    if (position < 0 || position >= optionListEntryCount(list))
        return {};
    const auto& l = kLists[size_t(list)];
    if (!l.words.empty())
        return l.words[size_t(position)].text(languageId);
    if (l.off) {
        if (position == 0)
            return kOff.text(languageId);
        // "Off" takes position 0, so the numbers start one position later.
        --position;
    }
    // CwSqDelay position 3 gives 5 + 3 * 5 = 20.
    const int value = l.first + position * l.step;
    if (l.decimals == 0)
        return QString::number(value);
    // Any nonzero decimals prints one digit after the point: value 125 gives "12.5".
    return QStringLiteral("%1.%2").arg(value / 10).arg(value % 10);
}

QStringList optionListEntries(int list, int languageId) {
    QStringList entries;
    const int n = optionListEntryCount(list);
    for (int i = 0; i < n; ++i)
        entries << optionListEntry(list, i, languageId);
    // An invalid list yields an empty list.
    return entries;
}

int ShownListPosition(const OptionRecord& record, int list) {
    if (!validList(list))
        return 0;
    const auto& l = kLists[size_t(list)];
    // BatteryProtectMin stored 0 gives 0 - 90 = -90.
    const int position = int(record[l.field]) - l.offset;
    // A position outside the list falls back to the first entry, so -90 shows "9.0".
    return position >= 0 && position < optionListEntryCount(list) ? position : 0;
}

bool ShownCheckState(const OptionRecord& record, int box) {
    if (!validBox(box))
        return false;
    const auto& b = kBoxes[size_t(box)];
    // A box with no field shows only its default.
    if (!b.field)
        return b.defaultTicked;
    const int16_t v = record[*b.field];
    // A stored 2 or -1 shows the box's default.
    return v == 0 || v == 1 ? v == 1 : b.defaultTicked;
}

void PackOptions(const OptionRecord& record, RadioImage& image) {
    // Bit rows only OR in set bits, so both bit bytes start from zero; without this, bits already
    // in the image would survive. All other option bytes are expected cleared by the caller.
    image[kModeBits] = 0;
    image[kChannelOptionBits] = 0;
    for (const auto& f : kFields) {
        const int value = record[f.field];
        switch (f.kind) {
        case OptionKind::Byte:
            // A value no byte can hold (only from a damaged file) goes out as the window
            // would show it.
            image[size_t(f.address)] =
                uint8_t(value >= 0 && value <= 255 ? value : shownValue(record, f));
            break;
        case OptionKind::Word:
            // High byte first; 3000 goes out as 0x0B 0xB8, and -1 as 0xFF 0xFF, which
            // UnpackOptions reads back as -1.
            image[size_t(f.address)] = uint8_t((value >> 8) & 0xFF);
            image[size_t(f.address) + 1] = uint8_t(value & 0xFF);
            break;
        case OptionKind::Bit:
            // Uses the shown state, so a stored value other than 0 or 1 writes the box default.
            if (shownValue(record, f) != 0)
                image[size_t(f.address)] |= uint8_t(1u << f.bit);
            break;
        // CommonOption has no address (-1) and must not be written.
        case OptionKind::Document:
            break;
        }
    }
}

// Every field but CommonOption is overwritten from the image.
void UnpackOptions(OptionRecord& record, const RadioImage& image) {
    for (const auto& f : kFields) {
        switch (f.kind) {
        case OptionKind::Byte: {
            const int b = image[size_t(f.address)];
            // A byte above readLimit reads as 0; BeepVol byte 0x80 becomes 0, the "Off" entry.
            record[f.field] = int16_t(b > f.readLimit ? 0 : b);
            break;
        }
        case OptionKind::Word:
            // A high byte of 0x80 or more gives a negative value, which no list holds: the
            // window shows the first entry, and an unchanged record writes the same bytes back.
            record[f.field] = static_cast<int16_t>(
                uint16_t(image[size_t(f.address)] << 8 | image[size_t(f.address) + 1]));
            break;
        case OptionKind::Bit:
            // Each bit reads as 0 or 1, so bit fields always hold a value their box shows as is.
            record[f.field] = int16_t((image[size_t(f.address)] >> f.bit) & 1);
            break;
        case OptionKind::Document:
            break;
        }
    }
}

} // namespace qm

#pragma once
// The option record's one table: for each of the 45 fields its name, its bytes in the radio
// image and the control of the options window that shows it; the 22 lists with their labels
// and entries; the 18 check boxes with their captions and defaults. The packer, the unpacker,
// the options window and the JSON output of the command-line tool all work from it.
//
// Option area of the image, 0x1D60..0x1D85 (16-bit values high byte first):
//   1D60 Tot            1D61/62 RbFrequency   1D63 RbTime         1D64/65 CwSideTone
//   1D66 FrequencyStep  1D67 ScanResumeTime   1D68 LcdDisplayInTx 1D69 SwrProtectValue
//   1D6A BatteryProtectMax (note the crossed order)  1D6B BatteryProtectMin
//   1D6C mode bits: 0 LSB 1 USB 2 FM 3 AM 4 PA 5 CW (6, 7 written 0)
//   1D6D SingleChangeData  1D6E channel option bits: 1 BUSY 3 ECHO 4 HI-CUT 5 +10KHz 6 NB/ANL 7 RB
//   1D6F SingleChangeRxTx  1D70 LcdDisplay  1D71 ScanMode  1D72..74 FM/AM/CW squelch delays
//   1D75..7A EmergencyChannel A..F  1D7B SwrProtectEnabled  1D7C DcProtectEnabled
//   1D7D/7E SingleTone  (1D7F not written)  1D80 ClarifierMode  1D81 PushMode
//   1D82 MicGain  1D83 MonGain  1D84 CwSideVol  1D85 BeepVol
// CommonOption is kept in the document only.
#include "model/OptionRecord.h"
#include "model/RadioImage.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace qm {

// An English and a Chinese text of the options window.
struct OptionText {
    const char* english;
    const char* chinese;
    QString text(int languageId) const; // 2 Chinese, anything else English
};

enum class OptionKind {
    Byte,     // one byte at address
    Word,     // two bytes at address, high byte first
    Bit,      // one bit of the byte at address
    Document, // not in the image
};

struct OptionFieldInfo {
    OptionField field;
    const char* name; // the field's name, also its JSON key
    OptionKind kind;
    int address;   // image address (first byte of a Word); -1 for Document
    int bit;       // bit number for Bit, else -1
    int list;      // list 0..21 that shows the field, or -1
    int checkBox;  // check box 0..17 that shows the field, or -1
    int readLimit; // a byte read from the radio above this value reads as 0
};

// A list's entries: either words, or numbers first, first + step, ... shown with decimals
// places after dividing by 10^decimals, optionally after an "Off" entry.
struct OptionListInfo {
    int index; // 0..21, also SaveOptFeat's code
    OptionField field;
    int offset; // stored value = position + offset
    OptionText label;
    const char* unit; // appended to the label in both languages ("[Hz]"), may be ""
    std::span<const OptionText> words; // non-empty for word lists
    bool off;                          // numeric list starting with "Off" / "关"
    int first;
    int step;
    int count; // number of numeric entries (after "Off")
    int decimals;
};

struct OptionCheckBoxInfo {
    int index; // 0..17; SaveOptFeat's code is 100 + index
    OptionText caption;
    std::optional<OptionField> field; // box 10 ("VOIC") stores nothing
    bool defaultTicked;               // shown when the field holds neither 0 nor 1
    bool shown;                       // boxes 7, 8 and 10 are not shown
};

constexpr int kOptionListCount = 22;
constexpr int kOptionCheckBoxCount = 18;
constexpr int kCheckBoxCodeBase = 100;
// Boxes of the operating modes, of "Single Change Data" and of the channel options it governs.
constexpr int kFirstModeBox = 0;
constexpr int kLastModeBox = 5;
constexpr int kSingleChangeDataBox = 6;
constexpr int kFirstChannelOptionBox = 9;
constexpr int kLastChannelOptionBox = 15;

std::span<const OptionFieldInfo> optionFields(); // in field order 1..45
const OptionFieldInfo& optionFieldInfo(OptionField field);
std::optional<OptionField> optionFieldByName(const QString& name);

std::span<const OptionListInfo> optionLists();          // index 0..21
std::span<const OptionCheckBoxInfo> optionCheckBoxes(); // index 0..17
// The list indexes in the order the options window shows the lists, from top to bottom.
std::span<const int> optionListWindowOrder();

// List texts for languageId.
QString optionListLabel(int list, int languageId); // label with its unit
int optionListEntryCount(int list);
QString optionListEntry(int list, int position, int languageId);
QStringList optionListEntries(int list, int languageId);

// The position a list shows for the record: the field minus the list's offset, or the first
// entry (0) when that is outside the list.
int ShownListPosition(const OptionRecord& record, int list);
// The state a check box shows: its field when that is 0 or 1, else the box's default.
bool ShownCheckState(const OptionRecord& record, int box);

// Option step of PackDocument: the record into 0x1D60..0x1D85 of an image cleared before.
void PackOptions(const OptionRecord& record, RadioImage& image);
// Option step of UnpackImage; CommonOption keeps its value.
void UnpackOptions(OptionRecord& record, const RadioImage& image);

} // namespace qm

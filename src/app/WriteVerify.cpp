/*
 * Compares the written image with the image read back, byte by byte over the transfer range, and
 * names each differing address by the part of the memory it belongs to. That part can be a channel
 * slot field, a channel or scan map byte, an option, the identity or a message character.
 * TellVerifyResult ties the two together: it compares, then builds one DescribeDifference line per
 * difference for the message detail.
 */
#include "app/WriteVerify.h"

#include "model/ChannelTable.h"
#include "model/OptionFields.h"
#include "model/RadioDocument.h"

namespace qm {
namespace {

// Names a byte by its offset inside a channel slot: 0–2 receive frequency, 3–4 receive offset, 5–7
// transmit frequency, 8–9 transmit offset, 10 switches, anything later unused. For example, offset
// 6 gives transmit frequency.
TextId slotPart(int offset) {
    if (offset < 3)
        return TextId::VerifyReceiveFrequency;
    if (offset < 5)
        return TextId::VerifyReceiveOffset;
    if (offset < 8)
        return TextId::VerifyTransmitFrequency;
    if (offset < 10)
        return TextId::VerifyTransmitOffset;
    if (offset == 10)
        return TextId::VerifySwitches;
    return TextId::VerifyUnusedSlotByte;
}

// A byte of a map of one bit a channel: 8 channels of a group.
QString mapByte(int address, int base, TextId what, int languageId) {
    // Each map byte covers 8 channels, and 8 bytes make a group. Address base+10 gives group index
    // 1 and first = 2*8+1 = 17, so the label reads channels 17 to 24.
    const int group = (address - base) / 8;
    const int first = (address - base) % 8 * 8 + 1;
    return text(what, languageId).arg(GroupLetter(group)).arg(first).arg(first + 7);
}

// An option as the options window labels it ("CW Side Tone[Hz]", "LSB Enable"); the
// emergency channels, which the channel window sets, by their group.
QString optionLabel(const OptionFieldInfo& f, int languageId) {
    // The labels are tried in order: the list's label, the check box caption, the emergency
    // channel group, then the field's raw name.
    if (f.list >= 0)
        return optionListLabel(f.list, languageId);
    if (f.checkBox >= 0)
        return optionCheckBoxes()[size_t(f.checkBox)].caption.text(languageId);
    const int emergency = int(f.field) - int(OptionField::EmergencyChannelA);
    if (emergency >= 0 && emergency < kGroupCount)
        return text(TextId::VerifyEmergencyChannel, languageId).arg(GroupLetter(emergency));
    return QLatin1String(f.name);
}

QString optionAt(int address, int languageId) {
    QStringList names;
    for (const OptionFieldInfo& f : optionFields()) {
        if (f.address < 0)
            continue;
        // A Word field spans two bytes, so its second address names it too.
        const int last = f.kind == OptionKind::Word ? f.address + 1 : f.address;
        // Several fields may share a byte, so every field covering the address is named, joined by
        // commas.
        if (address >= f.address && address <= last)
            names << optionLabel(f, languageId);
    }
    if (names.isEmpty())
        return text(TextId::VerifyUnusedOptionByte, languageId);
    return text(TextId::VerifyOption, languageId).arg(names.join(QStringLiteral(", ")));
}

} // namespace

QList<ImageDifference> CompareWrittenImage(const RadioImage& written, const RadioImage& readBack) {
    QList<ImageDifference> out;
    // Only the transferred range is compared; bytes outside it are never reported.
    for (int a = kChannelSlotsStart; a < kImageTransferEnd; ++a)
        if (written[size_t(a)] != readBack[size_t(a)])
            out.append({a, written[size_t(a)], readBack[size_t(a)]});
    return out;
}

QString DescribeImageAddress(int address, int languageId) {
    // The end of the last channel slot of the last group bounds the slot area.
    const int slotsEnd = channelSlotAddress(kGroupCount - 1, kChannelsPerGroup) + kChannelSlotSize;
    if (address >= kChannelSlotsStart && address < slotsEnd) {
        // index counts slots across all groups. Its remainder by kChannelsPerGroup plus 1 gives
        // the channel number, and its quotient gives the group.
        const int index = (address - kChannelSlotsStart) / kChannelSlotSize;
        const int offset = (address - kChannelSlotsStart) % kChannelSlotSize;
        return text(TextId::VerifyChannelPart, languageId)
            .arg(index % kChannelsPerGroup + 1)
            .arg(GroupLetter(index / kChannelsPerGroup), text(slotPart(offset), languageId));
    }
    if (address >= kPresentMapStart && address < kPresentMapStart + 48)
        return mapByte(address, kPresentMapStart, TextId::VerifyChannelListByte, languageId);
    if (address >= kScanMapStart && address < kScanMapStart + 48)
        return mapByte(address, kScanMapStart, TextId::VerifyScanListByte, languageId);
    if (address >= kOptionAreaStart && address < kOptionAreaEnd)
        return optionAt(address, languageId);
    if (address >= kIdentityStart && address < kIdentityStart + kIdentitySize)
        return text(TextId::VerifyRadioIdentity, languageId);
    if (address >= kMessageAreaStart && address < kMessageAreaStart + 2 * kMessageLineSize) {
        const int offset = address - kMessageAreaStart;
        return text(TextId::VerifyMessageCharacter, languageId)
            .arg(offset / kMessageLineSize + 1)
            .arg(offset % kMessageLineSize + 1);
    }
    return text(TextId::VerifyUnusedMemory, languageId);
}

bool TellVerifyResult(AppContext& ctx, const RadioImage& written) {
    const QList<ImageDifference> differences = CompareWrittenImage(written, ctx.image);
    TellVerifyResult(ctx, differences);
    return differences.isEmpty();
}

void TellVerifyResult(AppContext& ctx, const QList<ImageDifference>& differences) {
    if (differences.isEmpty()) {
        ctx.ask(TextId::MsgVerifyDone, PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    QStringList lines;
    // At most kVerifyDetailLines lines are listed. With 130 differences, 100 are described and a
    // last line tells of 30 more.
    for (const ImageDifference& d :
         differences.first(std::min<qsizetype>(differences.size(), kVerifyDetailLines)))
        lines << DescribeDifference(d, ctx.languageId);
    if (differences.size() > kVerifyDetailLines)
        lines << ctx.text(TextId::MsgVerifyMore).arg(differences.size() - kVerifyDetailLines);
    ctx.ask(TextId::MsgVerifyFailed, PromptIcon::Warning, PromptButtons::Ok,
            lines.join(QLatin1Char('\n')));
}

QString DescribeDifference(const ImageDifference& d, int languageId) {
    // The address is shown as four hex digits, and both bytes as two, all zero-padded.
    return text(TextId::VerifyDifference, languageId)
        .arg(d.address, 4, 16, QLatin1Char('0'))
        .arg(DescribeImageAddress(d.address, languageId))
        .arg(d.written, 2, 16, QLatin1Char('0'))
        .arg(d.held, 2, 16, QLatin1Char('0'));
}

} // namespace qm

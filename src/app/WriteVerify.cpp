#include "app/WriteVerify.h"

#include "model/OptionFields.h"
#include "model/RadioDocument.h"

namespace qm {
namespace {

QString groupLetter(int group) {
    return QString(QChar('A' + group));
}

QString slotPart(int offset) {
    if (offset < 3)
        return QStringLiteral("receive frequency");
    if (offset < 5)
        return QStringLiteral("receive fine offset");
    if (offset < 8)
        return QStringLiteral("transmit frequency");
    if (offset < 10)
        return QStringLiteral("transmit fine offset");
    if (offset == 10)
        return QStringLiteral("switches (Busy, Echo, HiCut, +10KHz, NB/ANL, RB)");
    return QStringLiteral("unused slot byte");
}

QString mapByte(int address, int base, const char* what) {
    const int group = (address - base) / 8;
    const int first = (address - base) % 8 * 8 + 1;
    return QStringLiteral("%1 of group %2, channels %3-%4")
        .arg(QLatin1String(what), groupLetter(group))
        .arg(first)
        .arg(first + 7);
}

QString optionAt(int address) {
    QStringList names;
    for (const OptionFieldInfo& f : optionFields()) {
        if (f.address < 0)
            continue;
        const int last = f.kind == OptionKind::Word ? f.address + 1 : f.address;
        if (address >= f.address && address <= last)
            names << QLatin1String(f.name);
    }
    if (names.isEmpty())
        return QStringLiteral("unused option byte");
    return QStringLiteral("option ") + names.join(QStringLiteral(", "));
}

} // namespace

QList<ImageDifference> CompareWrittenImage(const RadioImage& written, const RadioImage& readBack) {
    QList<ImageDifference> out;
    for (int a = kChannelSlotsStart; a < kImageTransferEnd; ++a)
        if (written[size_t(a)] != readBack[size_t(a)])
            out.append({a, written[size_t(a)], readBack[size_t(a)]});
    return out;
}

QString DescribeImageAddress(int address) {
    const int slotsEnd = channelSlotAddress(kGroupCount - 1, kChannelsPerGroup) + kChannelSlotSize;
    if (address >= kChannelSlotsStart && address < slotsEnd) {
        const int index = (address - kChannelSlotsStart) / kChannelSlotSize;
        const int offset = (address - kChannelSlotsStart) % kChannelSlotSize;
        return QStringLiteral("channel %1 of group %2, %3")
            .arg(index % kChannelsPerGroup + 1)
            .arg(groupLetter(index / kChannelsPerGroup), slotPart(offset));
    }
    if (address >= kPresentMapStart && address < kPresentMapStart + 48)
        return mapByte(address, kPresentMapStart, "channel list");
    if (address >= kScanMapStart && address < kScanMapStart + 48)
        return mapByte(address, kScanMapStart, "scan list");
    if (address >= kOptionAreaStart && address < kOptionAreaEnd)
        return optionAt(address);
    if (address >= kIdentityStart && address < kIdentityStart + kIdentitySize)
        return QStringLiteral("radio identity");
    if (address >= kMessageAreaStart && address < kMessageAreaStart + 2 * kMessageLineSize) {
        const int offset = address - kMessageAreaStart;
        return QStringLiteral("message line %1, character %2")
            .arg(offset / kMessageLineSize + 1)
            .arg(offset % kMessageLineSize + 1);
    }
    return QStringLiteral("unused memory");
}

bool TellVerifyResult(AppContext& ctx, const RadioImage& written) {
    const QList<ImageDifference> differences = CompareWrittenImage(written, ctx.image);
    if (differences.isEmpty()) {
        ctx.ask(TextId::MsgVerifyDone, PromptIcon::Information, PromptButtons::Ok);
        return true;
    }
    QStringList lines;
    for (const ImageDifference& d :
         differences.first(std::min<qsizetype>(differences.size(), kVerifyDetailLines)))
        lines << DescribeDifference(d);
    if (differences.size() > kVerifyDetailLines)
        lines << ctx.text(TextId::MsgVerifyMore).arg(differences.size() - kVerifyDetailLines);
    ctx.ask(TextId::MsgVerifyFailed, PromptIcon::Warning, PromptButtons::Ok,
            lines.join(QLatin1Char('\n')));
    return false;
}

QString DescribeDifference(const ImageDifference& d) {
    return QStringLiteral("0x%1 %2: written 0x%3, the radio holds 0x%4")
        .arg(d.address, 4, 16, QLatin1Char('0'))
        .arg(DescribeImageAddress(d.address))
        .arg(d.written, 2, 16, QLatin1Char('0'))
        .arg(d.held, 2, 16, QLatin1Char('0'));
}

} // namespace qm

/*
 * Converts the 256-byte information area to and from an InformationRecord, and text to and from
 * the ANSI code page. Text fields are read up to their width, stopping at 0x00 or 0xFF, and
 * decoded as GBK when Qt offers that converter, else as Latin-1. They are then trimmed of trailing
 * blanks and cut at a NUL. Writing encodes the same trimmed text and pads with 0x00. The area code
 * alone is one byte per character, and the serial helpers add one to a digit tail.
 */
#include "common/InformationCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace qm {
namespace {

constexpr const char* kAnsiCodec = "GBK";

// Trailing blanks removed, then cut at the first NUL.
QString meaningfulText(QString text) {
    // Blanks are trimmed before the NUL cut, so blanks just before a NUL survive: "AB \0" becomes
    // "AB ".
    while (!text.isEmpty() && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// The bytes of a field up to its width, stopping before the first 0x00 or 0xFF.
QByteArray fieldBytes(const uint8_t* area, int offset, int width) {
    int n = 0;
    // A field whose first byte is 0x00 or 0xFF reads as empty.
    while (n < width && area[offset + n] != 0x00 && area[offset + n] != 0xFF)
        ++n;
    return QByteArray(reinterpret_cast<const char*>(area + offset), n);
}

QString decodeField(const uint8_t* area, int offset, int width) {
    return meaningfulText(DecodeAnsiText(fieldBytes(area, offset, width)));
}

void encodeField(uint8_t* area, int offset, int width, const QString& text) {
    const QByteArray bytes = EncodeAnsiText(meaningfulText(text), width);
    // Bytes past the encoded text are set to 0x00, so a shorter value leaves nothing of the old
    // one.
    for (int i = 0; i < width; ++i)
        area[offset + i] = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0x00;
}

// The area code is read one byte per character (DecodeInformationArea) and written the same
// way, so that a read and a write give the radio back the bytes it had; a character beyond
// one byte becomes "?".
void encodeByteField(uint8_t* area, int offset, int width, const QString& text) {
    const QByteArray bytes = meaningfulText(text).toLatin1();
    for (int i = 0; i < width; ++i)
        area[offset + i] = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0x00;
}

bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// digits + 1, leading zeros dropped, then padded with zeros to at least 8 digits.
QString incrementDigits(const QString& digits) {
    QString n = digits;
    // Example: "0099" becomes "99", both nines roll to "0" with a carry, "1" is prepended to give
    // "100", and padding gives "00000100".
    while (n.size() > 1 && n.front() == QLatin1Char('0'))
        n.remove(0, 1);
    int i = int(n.size()) - 1;
    while (i >= 0 && n[i] == QLatin1Char('9')) {
        n[i] = QLatin1Char('0');
        --i;
    }
    if (i < 0)
        n.prepend(QLatin1Char('1'));
    else
        n[i] = QChar(n[i].unicode() + 1);
    return n.rightJustified(8, QLatin1Char('0'));
}

} // namespace

bool AnsiIsGbk() {
    // The static is initialised on the first call only, so the converter is probed once per
    // process.
    static const bool available = QStringDecoder(kAnsiCodec).isValid();
    return available;
}

QString DecodeAnsiText(QByteArrayView bytes) {
    // All-ASCII bytes take the Latin-1 path, which decodes them exactly as GBK would.
    const bool plain = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (plain || !AnsiIsGbk())
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(kAnsiCodec);
    return decoder.decode(bytes);
}

qsizetype CharacterLength(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

int AnsiCharBytes(QStringView character) {
    if (character.isEmpty())
        return 0;
    if (!AnsiIsGbk())
        return character.size() == 1 && character[0].unicode() <= 0xFF ? 1 : 0;
    if (character.size() == 1 && character[0].unicode() < 0x80)
        return 1;
    QStringEncoder encoder(kAnsiCodec);
    const QByteArray bytes = encoder.encode(character);
    // The converter writes '?' for a character it lacks and nothing for a lone surrogate.
    return encoder.hasError() ? 0 : static_cast<int>(bytes.size());
}

QByteArray EncodeAnsiText(const QString& text, int maxBytes) {
    QByteArray out;
    if (!AnsiIsGbk()) {
        out = text.toLatin1();
        out.truncate(std::max(0, maxBytes));
        return out;
    }
    QStringEncoder encoder(kAnsiCodec);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = CharacterLength(text, i);
        // Encoding one whole character at a time, pair included, lets the byte limit drop a
        // two-byte character whole instead of splitting it.
        QByteArray ch = encoder.encode(QStringView(text).mid(i, len));
        // An empty result, as for a lone surrogate, becomes "?" so the character still takes one
        // byte.
        if (ch.isEmpty())
            ch = "?";
        // The loop stops at the first character that does not fit, without trying later ones. With
        // maxBytes 3, "ab" plus a two-byte character plus "c" gives "ab".
        if (out.size() + ch.size() > maxBytes)
            break;
        out += ch;
        i += len;
    }
    return out;
}

InformationRecord DecodeInformationArea(const uint8_t* area, InfoVariant variant) {
    const bool tool = variant == InfoVariant::FactoryTool;
    InformationRecord r;
    // The area code is read byte by byte, one character each, without trimming.
    r.areaCode = QString::fromLatin1(fieldBytes(area, kInfoAreaCodeOffset, 4));
    r.serialNumber = decodeField(area, kInfoSerialOffset, 16);
    r.productionDate = decodeField(area, kInfoProductionDateOffset, 16);
    r.manufactureCode = decodeField(area, kInfoManufactureCodeOffset, 8);
    r.userCode = decodeField(area, kInfoUserCodeOffset, 4);

    int maintainedWidth = 16;
    if (tool) {
        // The tool ends the maintained date at a CR LF pair inside the field.
        for (int i = 0; i <= 14; ++i) {
            if (area[kInfoMaintainedDateOffset + i] == 0x0D &&
                area[kInfoMaintainedDateOffset + i + 1] == 0x0A) {
                maintainedWidth = i;
                break;
            }
        }
    }
    r.maintainedDate = decodeField(area, kInfoMaintainedDateOffset, maintainedWidth);
    r.dealerCode = decodeField(area, kInfoDealerCodeOffset, 16);
    r.stockDate = decodeField(area, kInfoStockDateOffset, 16);
    r.sellDate = decodeField(area, kInfoSellDateOffset, 16);
    r.seller = decodeField(area, kInfoSellerOffset, 16);
    r.serviceDescription =
        decodeField(area, kInfoDescriptionOffset,
                    tool ? kInfoDescriptionWidthTool : kInfoDescriptionWidthProgram);
    // The programming-program variant reports false here whatever the flag byte holds.
    r.factoryFlag = tool && (area[kInfoFlagOffset] & 0x01) != 0;
    return r;
}

void EncodeInformationFields(const InformationRecord& r, uint8_t* area) {
    encodeByteField(area, kInfoAreaCodeOffset, 4, r.areaCode);
    encodeField(area, kInfoSerialOffset, 16, r.serialNumber);
    encodeField(area, kInfoProductionDateOffset, 16, r.productionDate);
    encodeField(area, kInfoManufactureCodeOffset, 8, r.manufactureCode);
    encodeField(area, kInfoUserCodeOffset, 4, r.userCode);
    encodeField(area, kInfoMaintainedDateOffset, 16, r.maintainedDate);
    encodeField(area, kInfoDealerCodeOffset, 16, r.dealerCode);
    encodeField(area, kInfoStockDateOffset, 16, r.stockDate);
    encodeField(area, kInfoSellDateOffset, 16, r.sellDate);
    encodeField(area, kInfoSellerOffset, 16, r.seller);
    // The description is always written 80 bytes wide, so bytes 0xE0..0xEF, which the 96-byte read
    // covers, keep their old contents.
    encodeField(area, kInfoDescriptionOffset, kInfoDescriptionWidthTool, r.serviceDescription);
}

InformationRecord ResetInformationRecord(const QDate& today, const QLocale& locale) {
    InformationRecord r;
    r.areaCode = QStringLiteral("0595");
    // The serial is the yyyyMMdd date followed by eight digits, so IncrementSerialNumber raises
    // that 8-digit tail.
    r.serialNumber = today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00000001");
    r.productionDate = locale.toString(today, QLocale::ShortFormat);
    r.manufactureCode = today.toString(QStringLiteral("MM")) + QStringLiteral("-1-E-1");
    r.userCode = QStringLiteral("001A");
    return r;
}

QString IncrementSerialNumber(const QString& serial) {
    const QString text = meaningfulText(serial);
    // Example: "ABCDEFGH00000009" keeps "ABCDEFGH", and its tail becomes "00000010"; a tail with a
    // non-digit returns the text unchanged.
    if (text.size() > 8) {
        const QString tail = text.mid(8);
        if (allDigits(tail))
            return text.left(8) + incrementDigits(tail);
        return text;
    }
    // Short all-digit text grows to 8 digits: "42" gives "00000043".
    if (allDigits(text))
        return incrementDigits(text);
    return text;
}

} // namespace qm

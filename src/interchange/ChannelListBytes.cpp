// The text of a channel list file's bytes: the byte-order marks of UTF-8 and UTF-16, UTF-8
// without one, and Windows-1252 (what spreadsheets on Windows save as "CSV") for bytes that
// are not valid UTF-8.
#include "interchange/ChannelImport.h"

#include <QStringDecoder>

#include <array>

namespace qm {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes it leaves undefined keep their code points,
// as Windows itself reads them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString windows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = uint8_t(c);
        *out++ = b >= 0x80 && b <= 0x9F ? QChar(kWindows1252High[size_t(b - 0x80)]) : QChar(b);
    }
    return text;
}

QString decode(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* error) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (error)
        *error = decoder.hasError();
    return text;
}

} // namespace

DecodedText DecodeChannelListBytes(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return {decode(QStringConverter::Utf8, view.sliced(3), nullptr), TextEncoding::Utf8Bom};
    if (view.startsWith("\xFF\xFE"))
        return {decode(QStringConverter::Utf16LE, view.sliced(2), nullptr), TextEncoding::Utf16Le};
    if (view.startsWith("\xFE\xFF"))
        return {decode(QStringConverter::Utf16BE, view.sliced(2), nullptr), TextEncoding::Utf16Be};
    bool error = false;
    QString text = decode(QStringConverter::Utf8, view, &error);
    if (!error)
        return {std::move(text), TextEncoding::Utf8};
    return {windows1252(bytes), TextEncoding::Windows1252};
}

TextMessage EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return Message(TextId::CsvEncodingUtf8);
    case TextEncoding::Utf8Bom:
        return Message(TextId::CsvEncodingUtf8Bom);
    case TextEncoding::Utf16Le:
        return Message(TextId::CsvEncodingUtf16Le);
    case TextEncoding::Utf16Be:
        return Message(TextId::CsvEncodingUtf16Be);
    case TextEncoding::Windows1252:
        return Message(TextId::CsvEncodingWindows1252);
    }
    return Message(TextId::CsvEncodingUtf8);
}

TextMessage SeparatorName(QChar separator) {
    if (separator == QLatin1Char(';'))
        return Message(TextId::CsvSeparatorSemicolon);
    if (separator == QLatin1Char('\t'))
        return Message(TextId::CsvSeparatorTab);
    return Message(TextId::CsvSeparatorComma);
}

} // namespace qm

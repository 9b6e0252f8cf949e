#include "model/MessageImage.h"

namespace qm {
namespace {

void packLine(const FixedText<32>& line, RadioImage& image, int address) {
    // Trailing blanks go, the text ends at its NUL; the freed bytes are 0xFF.
    const QByteArray text = line.meaningful();
    for (int i = 0; i < kMessageLineLength; ++i)
        image[size_t(address + i)] = i < text.size() ? uint8_t(text[i]) : 0xFF;
}

FixedText<32> unpackLine(const RadioImage& image, int address) {
    QByteArray text;
    for (int i = 0; i < kMessageLineLength && image[size_t(address + i)] != 0xFF; ++i)
        text += char(image[size_t(address + i)]);
    return FixedText<32>::withNul(text);
}

} // namespace

FixedText<32> StoreMessageLine(const QString& text) {
    // One byte per character; characters above 127 cannot be typed into the field.
    return FixedText<32>::withNul(text.left(kMessageLineLength).toLatin1());
}

QString ShowMessageLine(const FixedText<32>& line) {
    const QByteArray raw = line.raw();
    const qsizetype nul = raw.indexOf('\0');
    return QString::fromLatin1(nul >= 0 ? raw.left(nul) : raw);
}

void PackMessage(const RadioDocument& document, RadioImage& image) {
    packLine(document.MessageLine1, image, kMessageAreaStart);
    packLine(document.MessageLine2, image, kMessageAreaStart + kMessageLineSize);
}

void UnpackMessage(RadioDocument& document, const RadioImage& image) {
    document.MessageLine1 = unpackLine(image, kMessageAreaStart);
    document.MessageLine2 = unpackLine(image, kMessageAreaStart + kMessageLineSize);
}

} // namespace qm

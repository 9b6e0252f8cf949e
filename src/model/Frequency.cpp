#include "model/Frequency.h"

#include "model/AppContext.h"

#include <QLocale>
#include <cmath>

namespace qm {
namespace {

bool allDigits(const QByteArray& text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool isNoFrequency(const QByteArray& meaningful) {
    return meaningful.isEmpty() || meaningful == "FFFFFFFF";
}

void warnOutOfRange(AppContext& ctx) {
    ctx.ask(TextId::MsgOutOfRange, PromptIcon::Warning, PromptButtons::Ok);
}

} // namespace

std::optional<double> ParseNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString FormatMHz(double mhz) {
    return QLocale::c().toString(mhz, 'f', 6);
}

BandLimits ParseBandLimits(const QString& bandText) {
    BandLimits limits;
    const qsizetype dash = bandText.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return limits;
    if (auto lower = ParseNumber(bandText.left(dash)))
        limits.lower = *lower;
    const qsizetype from = dash + 3;
    // Without " MHz" the upper limit runs to the end of the text.
    const qsizetype unit = bandText.indexOf(QStringLiteral(" MHz"), dash);
    const QString upperText = unit < 0 ? bandText.mid(from) : bandText.mid(from, unit - from);
    if (auto upper = ParseNumber(upperText))
        limits.upper = *upper;
    return limits;
}

void SetBand(DocumentState& state, const QString& bandText) {
    state.bandText = bandText;
    const BandLimits limits = ParseBandLimits(bandText);
    state.bandLowerMHz = limits.lower;
    state.bandUpperMHz = limits.upper;
}

int BandFlagOf(const QString& bandText) {
    return bandText == kBand1Text ? 1 : 0;
}

QString BandTextOf(int flag) {
    return flag == 1 ? kBand1Text : kBand0Text;
}

QString StoredToDisplay(AppContext& ctx, const FixedText<8>& stored) {
    const QByteArray text = stored.meaningful();
    if (isNoFrequency(text))
        return {};
    if (!allDigits(text)) {
        ctx.ask(TextId::MsgNotIsNumeric, PromptIcon::None, PromptButtons::Ok);
        return FormatMHz(ctx.doc.bandLowerMHz);
    }
    // "28015000" reads as 28.015000; a short text such as "285" as 28.5.
    const QString withPoint = QString::fromLatin1(text.left(2) + '.' + text.mid(2));
    return FormatMHz(ParseNumber(withPoint).value_or(0.0));
}

QByteArray DisplayToStored(const QString& display) {
    if (display.isEmpty())
        return {};
    QString text = display;
    if (text.indexOf('.') < 0)
        return text.toLatin1();
    // Two digits of whole megahertz in front of the point.
    while (text.indexOf('.') < 2)
        text.prepend('0');
    const qsizetype point = text.indexOf('.');
    return (text.left(2) + text.mid(point + 1)).toLatin1();
}

double TruncateTo10Hz(const DocumentState& state, double mhz) {
    const long long h = std::llround(mhz * 1'000'000.0);
    const long long l = std::llround(state.bandLowerMHz * 1'000'000.0);
    const long long r = ((h - l) % 10 + 10) % 10;
    return static_cast<double>(h - r) / 1'000'000.0;
}

double CheckFrequency(AppContext& ctx, double mhz, bool clamp) {
    const DocumentState& s = ctx.doc;
    if (mhz < s.bandLowerMHz) {
        warnOutOfRange(ctx);
        return clamp ? s.bandLowerMHz : 0.0;
    }
    if (mhz <= s.bandUpperMHz)
        return TruncateTo10Hz(s, mhz);
    warnOutOfRange(ctx);
    return clamp ? s.bandUpperMHz : 0.0;
}

double RejectNonNumeric(AppContext& ctx, bool clamp) {
    warnOutOfRange(ctx);
    return clamp ? ctx.doc.bandLowerMHz : 0.0;
}

QString NormalizeFrequency(AppContext& ctx, const QString& typed, bool clamp) {
    const auto number = ParseNumber(typed);
    const double v = number ? CheckFrequency(ctx, *number, clamp) : RejectNonNumeric(ctx, clamp);
    return v == 0.0 ? QString() : FormatMHz(v);
}

std::array<uint8_t, 5> StoredToImage(const FixedText<8>& stored) {
    QByteArray text = stored.meaningful();
    if (isNoFrequency(text) || !allDigits(text))
        return {0xFF, 0xFF, 0xFF, 0x00, 0x00};
    while (text.size() < 8)
        text.append('0');
    // Two decimal digits read as one hexadecimal byte: packed decimal.
    auto bcd = [&](int i) { return uint8_t(((text[i] - '0') << 4) | (text[i + 1] - '0')); };
    return {bcd(0), bcd(2), bcd(4), 0x00, 0x00};
}

int FineOffsetHz(const uint8_t* fiveBytes) {
    return ((fiveBytes[4] & 0x7F) * 256 + fiveBytes[3]) * 10;
}

std::optional<QByteArray> ImageToStored(const uint8_t* fiveBytes) {
    // The three bytes as hexadecimal digits, then "00": a number only when every digit is
    // decimal (packed decimal), else no frequency.
    long long text = 0;
    for (int i = 0; i < 3; ++i) {
        const int high = fiveBytes[i] >> 4;
        const int low = fiveBytes[i] & 0x0F;
        if (high > 9 || low > 9)
            return std::nullopt;
        text = text * 100 + high * 10 + low;
    }
    const long long offset = FineOffsetHz(fiveBytes);
    const long long hertz = text * 100 + ((fiveBytes[4] & 0x80) ? -offset : offset);
    if (hertz < 0 || hertz > 99'999'999)
        return std::nullopt;
    // Eight digits whatever the value: a stored text is read with two digits of megahertz in
    // front (see StoredToDisplay), so 9.5 MHz is "09500000", never "9500000" (95 MHz).
    return QByteArray::number(hertz).rightJustified(8, '0');
}

QString ByteToHex2(uint8_t value) {
    return QStringLiteral("%1").arg(value, 2, 16, QChar('0')).toUpper();
}

} // namespace qm

/*
 * Converts channel frequencies between typed megahertz numbers, whole-hertz values, the stored
 * text of up to eight digits and the five packed-decimal image bytes, and checks typed values
 * against the document's band limits. Typed text goes through TypedMHz::parse, then CheckFrequency
 * compares the exact number with bandLower and bandUpper before rounding it and cutting it to a 10
 * Hz step from the lower limit. Stored text is read by fromStored and StoredToDisplay and written
 * back by DisplayToStored, while StoredToImage and ImageToStored move it to and from the image.
 * The range checks read the limits that SetBand stores in the state.
 */
#include "model/Frequency.h"

#include "model/AppContext.h"

#include <QLocale>
#include <cmath>

namespace qm {
namespace {

// kHertzLimit sits just under the largest int64_t (about 9.22e18), so llround of any product below
// it still fits.
constexpr int64_t kHzPerMHz = 1'000'000;
// Hertz beyond this do not fit 64 bits (with room for rounding).
constexpr double kHertzLimit = 9.2e18;
// Sums and differences of typed numbers are taken in whole hertz up to this many megahertz.
constexpr double kWholeHertzSumLimitMHz = 1'000'000.0;

// Empty text counts as not digits.
bool allDigits(const QByteArray& text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The argument is the field after FixedText::meaningful, so a field of only blanks, or one that
// starts with a NUL, arrives here empty.
bool isNoFrequency(const QByteArray& meaningful) {
    return meaningful.isEmpty() || meaningful == "FFFFFFFF";
}

} // namespace

Frequency Frequency::parseMHz(const QString& text) {
    const auto typed = TypedMHz::parse(text);
    // Text that does not parse and a number beyond 64-bit hertz both give the default, invalid
    // Frequency.
    return typed ? typed->nearestHertz() : Frequency();
}

Frequency Frequency::fromStored(const FixedText<8>& stored) {
    const QByteArray text = stored.meaningful();
    if (isNoFrequency(text) || !allDigits(text))
        return {};
    // Two digits of whole megahertz, then the fraction: "285" is 28.5 MHz.
    const int64_t mhz = text.left(2).toLongLong();
    // The fraction is padded on the right to six digits, so "285" gives 28 and "500000", which is
    // 28 500 000 Hz, and "5" gives 5 and "000000", which is 5 MHz.
    const QByteArray fraction = text.mid(2).leftJustified(6, '0', true);
    return fromHz(mhz * kHzPerMHz + fraction.toLongLong());
}

QString Frequency::toMHzText() const {
    if (!m_valid)
        return {};
    // The magnitude unsigned, so that the most negative value has one too.
    const uint64_t magnitude = m_hz < 0 ? uint64_t(0) - uint64_t(m_hz) : uint64_t(m_hz);
    // The sign is written separately because the whole-megahertz part loses it when it is 0: -500
    // 000 Hz gives "-", 0 and "500000", which reads "-0.500000".
    return QStringLiteral("%1%2.%3")
        .arg(m_hz < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / uint64_t(kHzPerMHz))
        .arg(magnitude % uint64_t(kHzPerMHz), 6, 10, QLatin1Char('0'));
}

std::optional<TypedMHz> TypedMHz::parse(const QString& text) {
    bool ok = false;
    // QLocale::c() makes "." the decimal separator whatever the system locale, and trimmed()
    // allows blanks around the number.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinite and NaN results are rejected even when the conversion reports success.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return TypedMHz(v);
}

Frequency TypedMHz::nearestHertz() const {
    const double hz = m_mhz * double(kHzPerMHz);
    // The test is a negated less-than, so a NaN product also fails and llround is only reached
    // with values that fit in int64_t.
    if (!(std::fabs(hz) < kHertzLimit))
        return {};
    return Frequency::fromHz(std::llround(hz));
}

bool TypedMHz::below(Frequency f) const {
    // This compares the unrounded product, not nearestHertz, so the verdict does not depend on
    // rounding.
    return m_mhz * double(kHzPerMHz) < double(f.hz());
}

bool TypedMHz::above(Frequency f) const {
    return m_mhz * double(kHzPerMHz) > double(f.hz());
}

QString TypedMHz::toMHzText() const {
    return QLocale::c().toString(m_mhz, 'f', 6);
}

TypedMHz TypedMHz::plus(TypedMHz other) const {
    // Within this limit, nearestHertz of each operand is always valid, because a million megahertz
    // is only 1e12 Hz. The sum is taken in integers: 29 690 000 + 10 000 = 29 700 000 Hz.
    if (std::fabs(m_mhz) <= kWholeHertzSumLimitMHz &&
        std::fabs(other.m_mhz) <= kWholeHertzSumLimitMHz)
        return TypedMHz(double(nearestHertz().hz() + other.nearestHertz().hz()) /
                        double(kHzPerMHz));
    return TypedMHz(m_mhz + other.m_mhz);
}

TypedMHz TypedMHz::minus(TypedMHz other) const {
    // Negating the other operand keeps the difference on the same whole-hertz path as plus.
    return plus(TypedMHz(-other.m_mhz));
}

BandLimits ParseBandLimits(const QString& bandText) {
    BandLimits limits;
    // For "25.615000 - 30.105000 MHz" the dash is at index 9, so the upper text starts at 12 and
    // stops at " MHz" (index 21). This gives limits of 25 615 000 and 30 105 000 Hz.
    const qsizetype dash = bandText.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return limits;
    // A lower part that does not parse leaves the 100 MHz default in place. The upper part is
    // treated the same way.
    if (const Frequency lower = Frequency::parseMHz(bandText.left(dash)); lower.valid())
        limits.lower = lower;
    // This skips the three characters of " - ".
    const qsizetype from = dash + 3;
    // Without " MHz" the upper limit runs to the end of the text.
    const qsizetype unit = bandText.indexOf(QStringLiteral(" MHz"), dash);
    // The " MHz" search starts at the dash, so only a unit after the separator ends the upper
    // text.
    const QString upperText = unit < 0 ? bandText.mid(from) : bandText.mid(from, unit - from);
    if (const Frequency upper = Frequency::parseMHz(upperText); upper.valid())
        limits.upper = upper;
    return limits;
}

void SetBand(DocumentState& state, const QString& bandText) {
    // The text is kept as given, even when neither limit parses.
    state.bandText = bandText;
    const BandLimits limits = ParseBandLimits(bandText);
    state.bandLower = limits.lower;
    state.bandUpper = limits.upper;
}

int BandFlagOf(const QString& bandText) {
    return bandText == kBand1Text ? 1 : 0;
}

QString BandTextOf(int flag) {
    return flag == 1 ? kBand1Text : kBand0Text;
}

StoredDisplay StoredToDisplay(const DocumentState& state, const FixedText<8>& stored) {
    // The no-frequency test comes first, so an empty field or "FFFFFFFF" shows as "" rather than
    // as the lower limit.
    if (isNoFrequency(stored.meaningful()))
        return {};
    const Frequency f = Frequency::fromStored(stored);
    // Text made only of digits always gives a valid frequency, so only other text reaches here. It
    // is shown as the lower limit, with notNumeric set.
    if (!f.valid())
        return {state.bandLower.toMHzText(), true};
    return {f.toMHzText(), false};
}

QByteArray DisplayToStored(const QString& display) {
    if (display.isEmpty())
        return {};
    QString text = display;
    // Text without a point is returned unchanged: "28" is stored as "28", which fromStored reads
    // as 28 MHz.
    if (text.indexOf('.') < 0)
        return text.toLatin1();
    // Two digits of whole megahertz in front of the point.
    while (text.indexOf('.') < 2)
        text.prepend('0');
    // Zeros were added in front until the point is at index 2: "9.5" becomes "09.5" and is stored
    // as "095", which reads back as 9.5 MHz.
    const qsizetype point = text.indexOf('.');
    return (text.left(2) + text.mid(point + 1)).toLatin1();
}

Frequency TruncateTo10Hz(const DocumentState& state, Frequency f) {
    const int64_t h = f.hz();
    // The remainder of the distance from the lower limit decides the cut, so the 10 Hz grid starts
    // at that limit rather than at zero.
    const int64_t l = state.bandLower.hz();
    // Adding 10 before the second modulo keeps r in 0..9 for values below the limit, so the cut
    // always rounds down. With a lower limit of 25 615 000, 28 015 037 gives r = 7 and becomes 28
    // 015 030.
    const int64_t r = ((h - l) % 10 + 10) % 10;
    return Frequency::fromHz(h - r);
}

Frequency FrequencyInBand(const DocumentState& state, Frequency f) {
    // Values equal to either limit are accepted.
    if (!f.valid() || f.hz() < state.bandLower.hz() || f.hz() > state.bandUpper.hz())
        return {};
    return TruncateTo10Hz(state, f);
}

FrequencyCheck CheckFrequency(const DocumentState& state, TypedMHz typed, bool clamp) {
    // The verdict is decided on the exact typed number, and only an in-band value is rounded:
    // 25.6149999 is BelowBand for a lower limit of 25 615 000 Hz.
    if (typed.below(state.bandLower))
        return {clamp ? state.bandLower : Frequency(), FrequencyVerdict::BelowBand};
    if (!typed.above(state.bandUpper))
        return {TruncateTo10Hz(state, typed.nearestHertz()), FrequencyVerdict::InBand};
    return {clamp ? state.bandUpper : Frequency(), FrequencyVerdict::AboveBand};
}

FrequencyCheck RejectNonNumeric(const DocumentState& state, bool clamp) {
    // Text that is not a number is handled like a value below the band, so with clamp it takes the
    // lower limit.
    return {clamp ? state.bandLower : Frequency(), FrequencyVerdict::NotNumeric};
}

FrequencyCheck NormalizeFrequency(const DocumentState& state, const QString& typed, bool clamp) {
    const auto number = TypedMHz::parse(typed);
    return number ? CheckFrequency(state, *number, clamp) : RejectNonNumeric(state, clamp);
}

std::array<uint8_t, 5> StoredToImage(const FixedText<8>& stored) {
    // No-frequency text and text that is not all digits become FF FF FF, with a zero fine offset.
    QByteArray text = stored.meaningful();
    if (isNoFrequency(text) || !allDigits(text))
        return {0xFF, 0xFF, 0xFF, 0x00, 0x00};
    // Short text is padded with zeros to eight digits: "285" becomes "28500000" and packs to 28 50
    // 00. The last two digits are not packed, because the bytes hold 100 Hz units.
    while (text.size() < 8)
        text.append('0');
    // Two decimal digits read as one hexadecimal byte: packed decimal.
    auto bcd = [&](int i) { return uint8_t(((text[i] - '0') << 4) | (text[i + 1] - '0')); };
    return {bcd(0), bcd(2), bcd(4), 0x00, 0x00};
}

int FineOffsetHz(const uint8_t* fiveBytes) {
    // Bit 7 of byte 4 holds the sign and is masked off here. Bytes 3 = 0x05 and 4 = 0x01 give (256
    // + 5) * 10 = 2610 Hz.
    return ((fiveBytes[4] & 0x7F) * 256 + fiveBytes[3]) * 10;
}

std::optional<QByteArray> ImageToStored(const uint8_t* fiveBytes) {
    // The three bytes as hexadecimal digits, then "00": a number only when every digit is
    // decimal (packed decimal), else no frequency.
    long long text = 0;
    // Each byte adds two decimal digits: 28 01 50 gives 280150 hundreds of hertz.
    for (int i = 0; i < 3; ++i) {
        const int high = fiveBytes[i] >> 4;
        const int low = fiveBytes[i] & 0x0F;
        if (high > 9 || low > 9)
            return std::nullopt;
        text = text * 100 + high * 10 + low;
    }
    const long long offset = FineOffsetHz(fiveBytes);
    // Multiplying by 100 turns 280150 into 28 015 000 Hz. The offset is then subtracted when bit 7
    // of byte 4 is set and added otherwise.
    const long long hertz = text * 100 + ((fiveBytes[4] & 0x80) ? -offset : offset);
    // A negative result, or one with more than eight digits, has no stored text.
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

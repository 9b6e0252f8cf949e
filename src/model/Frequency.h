#pragma once
// A channel frequency: the value the model computes with, and the three forms it takes.
//
//   value         Frequency     whole hertz in 64 bits, or no frequency
//   display text  "28.015000"   megahertz, six decimals, "." as separator; "" = no frequency
//   stored text   "28015000"    8 digits in hertz, kept in a FixedText<8> (blank-padded);
//                               an empty field or "FFFFFFFF" = no frequency
//   image form    28 01 50 00 00  three packed-decimal bytes (100 Hz units, most significant
//                               first), then a 15-bit fine offset in 10 Hz units: low byte,
//                               then high 7 bits with the sign in bit 7 (1 = subtract)
//
// What the user types is a TypedMHz, any number at all; the typing rules (CheckFrequency) make
// a Frequency of it. Every number is parsed and formatted with "." whatever the user's locale
// says.
#include "model/FixedText.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <compare>
#include <cstdint>
#include <optional>

namespace qm {

struct DocumentState;

class Frequency {
public:
    constexpr Frequency() = default; // no frequency
    static constexpr Frequency fromHz(int64_t hz) { return Frequency(hz); }
    // Megahertz to the nearest hertz, as typed ("28.015"); no frequency for a text that is not
    // a number and for a number beyond 64-bit hertz.
    static Frequency parseMHz(const QString& text);
    // The stored text's hertz: "28015000", or a short "285" for 28.5 MHz (two digits of whole
    // megahertz, then the fraction); no frequency for an empty field, "FFFFFFFF" and a text
    // that is not all digits.
    static Frequency fromStored(const FixedText<8>& stored);

    constexpr bool valid() const { return m_valid; }
    constexpr int64_t hz() const { return m_hz; } // 0 for no frequency
    // "#0.000000" in megahertz: "28.015000", "-0.500000"; "" for no frequency.
    QString toMHzText() const;

    constexpr bool operator==(const Frequency&) const = default;
    constexpr std::strong_ordering operator<=>(const Frequency&) const = default;

private:
    constexpr explicit Frequency(int64_t hz) : m_valid(true), m_hz(hz) {}
    bool m_valid = false;
    int64_t m_hz = 0;
};

// A number of megahertz as the user typed it (a grid cell, a CSV field): any finite number,
// however far from every band, kept as typed so that a message can repeat it.
class TypedMHz {
public:
    // "." as decimal separator, blanks around it, a sign and an exponent ("2.8e1") allowed;
    // nullopt for anything that is not a finite number ("abc", "28,5", "", "inf").
    static std::optional<TypedMHz> parse(const QString& text);
    static TypedMHz zero() { return TypedMHz(0.0); }

    // The number to the nearest hertz; no frequency beyond 64-bit hertz.
    Frequency nearestHertz() const;
    // Compared with a frequency as the number it is: 29.7000001 lies above 29.700000 although
    // it is 29.700000 to the nearest hertz.
    bool below(Frequency f) const;
    bool above(Frequency f) const;
    // "#0.000000" of the number itself: "1e13" gives "10000000000000.000000".
    QString toMHzText() const;

    // Sum and difference in whole hertz while both lie within a million megahertz (so that
    // 29.69 + 0.01 is 29.700000, not a hair above it); beyond that as plain numbers.
    TypedMHz plus(TypedMHz other) const;
    TypedMHz minus(TypedMHz other) const;

private:
    explicit TypedMHz(double mhz) : m_mhz(mhz) {}
    double m_mhz = 0.0;
};

struct BandLimits {
    Frequency lower = Frequency::fromHz(100'000'000);
    Frequency upper = Frequency::fromHz(500'000'000);
};

// Limits of a band text "lower - upper MHz"; 100 and 500 MHz for the parts that are missing
// or not numeric.
BandLimits ParseBandLimits(const QString& bandText);
// Sets the document's band text and its limits.
void SetBand(DocumentState& state, const QString& bandText);
// 1 for "25.615000 - 30.105000 MHz", 0 for every other text.
int BandFlagOf(const QString& bandText);
// The band text of flag 1, or of band 0 for every other flag.
QString BandTextOf(int flag);

// A stored text as the channel window shows it.
struct StoredDisplay {
    QString text; // the display text; "" for no frequency
    // The stored text was not all digits (a damaged file): text is the band's lower limit,
    // and whoever shows it says "Not IsNumeric" first.
    bool notNumeric = false;
};
// Stored text to display text.
StoredDisplay StoredToDisplay(const DocumentState& state, const FixedText<8>& stored);
// Display text to stored text: "28.015000" -> "28015000", "28.5" -> "285", "" -> "".
// The caller stores it left-aligned in the 8-byte field.
QByteArray DisplayToStored(const QString& display);

// What the range check made of a typed frequency.
enum class FrequencyVerdict {
    InBand,     // inside the band (limits included), cut to its 10 Hz step
    BelowBand,  // below the lower limit
    AboveBand,  // above the upper limit
    NotNumeric, // not a number: treated as below the band
};
struct FrequencyCheck {
    Frequency value; // the frequency to keep; no frequency when it was rejected
    FrequencyVerdict verdict = FrequencyVerdict::InBand;

    bool inBand() const { return verdict == FrequencyVerdict::InBand; }
    // Whoever shows the result warns "Frequency is out of range." first.
    bool outOfRange() const { return !inBand(); }
    // The display text kept: "" when the frequency was rejected.
    QString displayText() const { return value.toMHzText(); }
};

// Range check of a typed frequency: inside the band the value cut to a 10 Hz step; outside
// the nearer limit (clamp) or no frequency (rejected).
FrequencyCheck CheckFrequency(const DocumentState& state, TypedMHz typed, bool clamp);
// A typed text that is not a number: out of range, the lower limit (clamp) or no frequency.
FrequencyCheck RejectNonNumeric(const DocumentState& state, bool clamp);
// Typed text through CheckFrequency, or RejectNonNumeric when it is not a number.
FrequencyCheck NormalizeFrequency(const DocumentState& state, const QString& typed, bool clamp);
// A frequency inside the band (limits included) cut to its 10 Hz step; no frequency outside.
// The typing rule without its message, for frequencies that are whole hertz already.
Frequency FrequencyInBand(const DocumentState& state, Frequency f);
// Cuts a frequency to a 10 Hz step counted from the band's lower limit.
Frequency TruncateTo10Hz(const DocumentState& state, Frequency f);

// Stored text to the five image bytes. Only a text of digits is written as a frequency
// (shorter texts are filled up with "0"); an empty field, "FFFFFFFF" and anything else
// give FF FF FF 00 00. The fine offset is always written as 0.
std::array<uint8_t, 5> StoredToImage(const FixedText<8>& stored);
// Five image bytes to the stored text (hertz as eight decimal digits, leading zeros below
// 10 MHz), the fine offset applied;
// nullopt when the packed-decimal bytes are not decimal digits or the result does not fit
// eight digits.
std::optional<QByteArray> ImageToStored(const uint8_t* fiveBytes);
// The fine offset magnitude of image bytes 3 and 4, in hertz (without its sign).
int FineOffsetHz(const uint8_t* fiveBytes);
// "05", "AB".
QString ByteToHex2(uint8_t value);

} // namespace qm

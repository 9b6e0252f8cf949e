#pragma once
// The three forms of a channel frequency and the conversions between them.
//
//   display text  "28.015000"   megahertz, six decimals, "." as separator; "" = no frequency
//   stored text   "28015000"    8 digits in hertz, kept in a FixedText<8> (blank-padded);
//                               an empty field or "FFFFFFFF" = no frequency
//   image form    28 01 50 00 00  three packed-decimal bytes (100 Hz units, most significant
//                               first), then a 15-bit fine offset in 10 Hz units: low byte,
//                               then high 7 bits with the sign in bit 7 (1 = subtract)
//
// Every number is parsed and formatted with "." whatever the user's locale says.
#include "model/FixedText.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace qm {

struct AppContext;
struct DocumentState;

struct BandLimits {
    double lower = 100.0;
    double upper = 500.0;
};

// Limits of a band text "lower - upper MHz"; 100 and 500 for the parts that are missing or
// not numeric.
BandLimits ParseBandLimits(const QString& bandText);
// Sets the document's band text and its limits.
void SetBand(DocumentState& state, const QString& bandText);
// 1 for "25.615000 - 30.105000 MHz", 0 for every other text.
int BandFlagOf(const QString& bandText);
// The band text of flag 1, or of band 0 for every other flag.
QString BandTextOf(int flag);

// A typed number, read with "." as decimal separator and blanks around it allowed;
// nullopt for anything that is not a finite number.
std::optional<double> ParseNumber(const QString& text);
// "#0.000000" with "." as separator.
QString FormatMHz(double mhz);

// Stored text to display text. A stored text that is not all digits (a damaged file) shows
// the "Not IsNumeric" box and gives the band's lower limit.
QString StoredToDisplay(AppContext& ctx, const FixedText<8>& stored);
// Display text to stored text: "28.015000" -> "28015000", "28.5" -> "285", "" -> "".
// The caller stores it left-aligned in the 8-byte field.
QByteArray DisplayToStored(const QString& display);

// Range check of a typed frequency: inside the band the value cut to a 10 Hz step, outside
// a warning and the nearer limit (clamp) or 0 (rejected).
double CheckFrequency(AppContext& ctx, double mhz, bool clamp);
// A typed text that is not a number: the same warning, the lower limit (clamp) or 0.
double RejectNonNumeric(AppContext& ctx, bool clamp);
// Typed text to display text, or "" when the frequency was rejected.
QString NormalizeFrequency(AppContext& ctx, const QString& typed, bool clamp);
// Cuts a value to a 10 Hz step counted from the band's lower limit.
double TruncateTo10Hz(const DocumentState& state, double mhz);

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

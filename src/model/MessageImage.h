#pragma once
// The embedded message: two lines of 32 characters in the document (a shorter line is
// followed by one NUL and blanks) and in the message area of the radio image (one byte per
// character, the rest of the 32 bytes 0xFF):
//   0x1DA0  32  line 1
//   0x1DC0  32  line 2
#include "model/FixedText.h"
#include "model/RadioDocument.h"
#include "model/RadioImage.h"

#include <QString>

namespace qm {

constexpr int kMessageLineLength = 32;

// The document form of a typed line: 32 characters unchanged, a shorter line followed by one
// NUL and blanks; a longer text is cut to 32 characters.
FixedText<32> StoreMessageLine(const QString& text);
// The text a message field shows: the line up to its first NUL (a full line whole).
QString ShowMessageLine(const FixedText<32>& line);
// Message step of PackDocument: both lines into 0x1DA0..0x1DDF.
void PackMessage(const RadioDocument& document, RadioImage& image);
// Message step of UnpackImage.
void UnpackMessage(RadioDocument& document, const RadioImage& image);

} // namespace qm

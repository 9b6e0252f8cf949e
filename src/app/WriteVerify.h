#pragma once
// Verify after write: the radio is read back and every byte the write sent is compared with
// what the radio now holds. A difference is told by address and in plain words: which
// channel, which option, which message character.
#include "model/AppContext.h"
#include "model/RadioImage.h"

#include <QList>
#include <QString>

namespace qm {

struct ImageDifference {
    int address = 0;
    uint8_t written = 0;
    uint8_t held = 0; // what the radio holds now
    bool operator==(const ImageDifference&) const = default;
};

// The bytes the write sent (16 .. 7647) that the radio does not hold.
QList<ImageDifference> CompareWrittenImage(const RadioImage& written, const RadioImage& readBack);

// What lies at address of the image, in the language languageId: "channel 12 of group B,
// receive frequency", "option Tot", "message line 1, character 3", ...
QString DescribeImageAddress(int address, int languageId = kEnglish);

// One line for a difference: "0x0022 channel 1 of group A, transmit frequency: written 0x28,
// the radio holds 0x29".
QString DescribeDifference(const ImageDifference& difference, int languageId = kEnglish);

// The verify read has ended with success: ctx.image, read back, is compared with written and
// the user hears the result, "Verify after write: the radio holds exactly what was written."
// or the failure with the differences as the message's detail, one DescribeDifference line in
// the interface language
// each (the first kVerifyDetailLines of them, then how many more). True when nothing differs.
constexpr int kVerifyDetailLines = 100;
bool TellVerifyResult(AppContext& ctx, const RadioImage& written);
// The same for the differences already found.
void TellVerifyResult(AppContext& ctx, const QList<ImageDifference>& differences);

} // namespace qm

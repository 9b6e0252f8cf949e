// Decoding the 256-byte information record in both variants: as the programming program shows
// it (96-byte description, no flag) and as the factory tool edits it (80-byte description,
// the factory flag), then the viewer's fields and the next serial number.
//
// Promises checked: the factory tool's encoding keeps the flag byte, and a record written
// back and read again is written back to the same bytes (what the tool shows after a write
// is what the radio holds).
#include "FuzzContext.h"
#include "common/InformationCodec.h"
#include "service/InformationFields.h"

#include <algorithm>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    InformationArea area;
    area.fill(0xFF);
    std::copy_n(data, std::min<size_t>(size, kInformationAreaSize), area.begin());

    fuzz::FuzzContext f;
    f.ctx.info = DecodeInformationArea(area.data(), InfoVariant::ProgrammingProgram);
    for (const InformationFieldInfo& field : informationFields()) {
        (void)InformationFieldLabel(f.ctx, field);
        (void)InformationFieldValue(f.ctx, field.field);
    }

    const InformationRecord read = DecodeInformationArea(area.data(), InfoVariant::FactoryTool);
    QM_FUZZ_CHECK(read.factoryFlag == bool(area[0] & 1));
    InformationArea written = area;
    EncodeInformationFields(read, written.data());
    QM_FUZZ_CHECK(written[0] == area[0]);
    const InformationRecord again = DecodeInformationArea(written.data(), InfoVariant::FactoryTool);
    InformationArea rewritten = written;
    EncodeInformationFields(again, rewritten.data());
    for (int i = 0; i < kInformationAreaSize; ++i)
        if (rewritten[size_t(i)] != written[size_t(i)])
            std::fprintf(stderr, "offset 0x%02x: written %02x, written again %02x (read %02x)\n", i,
                         written[size_t(i)], rewritten[size_t(i)], area[size_t(i)]);
    QM_FUZZ_CHECK(rewritten == written);
    QM_FUZZ_CHECK(DecodeInformationArea(rewritten.data(), InfoVariant::FactoryTool) == again);

    (void)IncrementSerialNumber(read.serialNumber);
    (void)IncrementSerialNumber(f.ctx.info.serialNumber);
    return 0;
}

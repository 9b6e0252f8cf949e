// Unpacking a radio image, as after a read or "qm8300 unpack": any bytes as the 8192-byte
// memory (a shorter input is the start of a memory otherwise erased to 0xFF), the identity
// the radio reported taken from the image, then the image over the start-up document.
//
// Promises checked: the unpacked document is one the program can save and open again
// unchanged, and packing it for a write and unpacking that image gives the same document,
// but for what a write never sends: the fine offsets below 100 Hz.
#include "FuzzContext.h"
#include "cli/DocumentText.h"
#include "model/DataFile.h"
#include "model/ImageCodec.h"

#include <algorithm>

namespace {

// The document as a write sends it: frequencies to 100 Hz, no fine offsets; message lines as
// shown (up to their NUL, without trailing blanks).
qm::RadioDocument withoutFineOffsets(qm::RadioDocument doc) {
    const auto to100Hz = [](qm::FixedText<8>& f) {
        if (f.bytes[0] >= '0' && f.bytes[0] <= '9')
            f.bytes[6] = f.bytes[7] = '0';
    };
    for (int g = 0; g < qm::kGroupCount; ++g)
        for (int p = 0; p < doc.channels.ChannelCount[size_t(g)]; ++p) {
            qm::ChannelRecord& r = doc.channels.records[size_t(g)][size_t(p)];
            to100Hz(r.RxFreq);
            to100Hz(r.TxFreq);
            r.RxOffset = r.TxOffset = 0;
        }
    doc.MessageLine1 = qm::FixedText<32>::withNul(doc.MessageLine1.meaningful());
    doc.MessageLine2 = qm::FixedText<32>::withNul(doc.MessageLine2.meaningful());
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzContext f;
    AppContext& ctx = f.ctx;
    ctx.image.fill(0xFF);
    std::copy_n(data, std::min<size_t>(size, kImageSize), ctx.image.begin());
    ctx.radio.modelCode =
        QByteArray(reinterpret_cast<const char*>(ctx.image.data()) + kIdentityStart + 1, 4);
    ctx.radio.bandFlag = ctx.image[kIdentityStart + 7];
    const RadioImage image = ctx.image;

    UnpackImage(ctx);
    QM_FUZZ_CHECK(ctx.image == image); // unpacking only reads the image

    // Saved and opened again.
    RadioDocument saved = ctx.doc.document;
    ApplyStateToModelRecord(saved, ctx.doc);
    const auto reopened = ParseDocument(SerializeDocument(saved));
    QM_FUZZ_CHECK(reopened && *reopened == saved);

    // Packed for a write and unpacked again.
    const RadioDocument unpacked = withoutFineOffsets(ctx.doc.document);
    ClearImage(ctx.image);
    PackDocument(ctx);
    std::copy_n(image.begin() + kIdentityStart, kIdentitySize, ctx.image.begin() + kIdentityStart);
    UnpackImage(ctx);
    const RadioDocument repacked = withoutFineOffsets(ctx.doc.document);
    if (!(repacked == unpacked))
        fuzz::PrintDifference(repacked, unpacked);
    QM_FUZZ_CHECK(repacked == unpacked);

    (void)cli::DocumentToText(ctx);
    return 0;
}

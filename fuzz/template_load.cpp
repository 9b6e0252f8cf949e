// Reading a template: any bytes as the template file (missing, short, exact or long). A
// template that reads becomes the document and the saved document; one that does not leaves
// the document with the current model record. Either way the start-up document is then shown
// and packed.
#include "FuzzContext.h"
#include "cli/DocumentText.h"
#include "model/DataFile.h"
#include "model/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzContext f;
    AppContext& ctx = f.ctx;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString pathBefore = ctx.doc.currentFilePath;

    const bool read = LoadTemplateBytes(ctx, bytes);
    QM_FUZZ_CHECK(read == (bytes.size() >= DataFileLayout::kFileSize));
    QM_FUZZ_CHECK(ctx.doc.saved == ctx.doc.document);
    QM_FUZZ_CHECK(!IsDocumentModified(ctx.doc));
    QM_FUZZ_CHECK(ctx.doc.currentFilePath == pathBefore && ctx.doc.hasNoFile);
    if (read) {
        auto expected = ParseDocument(bytes.left(DataFileLayout::kFileSize));
        QM_FUZZ_CHECK(expected);
        expected->Version = FixedText<4>::fromBytes("V600");
        QM_FUZZ_CHECK(ctx.doc.document == *expected);
    }
    (void)cli::DocumentToText(ctx);
    ClearImage(ctx.image);
    PackDocument(ctx);
    return 0;
}

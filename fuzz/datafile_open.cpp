// Opening a data file: any bytes as the whole file (exact, short and long lengths), through
// every check of the open and the message or question for a refused file, then what the
// program does with a document it has opened: save it again, show it, pack it for a write.
//
// Promises checked: a refused file leaves the document as it was; an opened file was exactly
// 14531 bytes and counts as not modified; saving the opened document and opening the saved
// bytes gives the same document.
#include "FuzzContext.h"
#include "app/DataFileMessages.h"
#include "cli/DocumentJson.h"
#include "cli/DocumentText.h"
#include "model/DataFile.h"
#include "model/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzContext f;
    AppContext& ctx = f.ctx;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DocumentState before = ctx.doc;

    if (!TellDataFileOpen(ctx, OpenDataBytes(ctx, bytes, QStringLiteral("fuzz.dat")))) {
        QM_FUZZ_CHECK(ctx.doc.document == before.document && ctx.doc.saved == before.saved);
        QM_FUZZ_CHECK(ctx.doc.currentFilePath == before.currentFilePath);
        return 0;
    }
    QM_FUZZ_CHECK(bytes.size() == DataFileLayout::kFileSize);
    QM_FUZZ_CHECK(!IsDocumentModified(ctx.doc));
    QM_FUZZ_CHECK(ctx.doc.currentFilePath == QStringLiteral("fuzz.dat"));

    // Saved and opened again: the same document.
    RadioDocument saved = ctx.doc.document;
    ApplyStateToModelRecord(saved, ctx.doc);
    const QByteArray record = SerializeDocument(saved);
    QM_FUZZ_CHECK(record.size() == DataFileLayout::kFileSize);
    const auto reopened = ParseDocument(record);
    QM_FUZZ_CHECK(reopened && *reopened == saved);

    // Shown, and packed for a write.
    (void)cli::DocumentToText(ctx);
    (void)cli::DocumentToJson(ctx.doc);
    ClearImage(ctx.image);
    PackDocument(ctx);
    return 0;
}

#include "app/DocumentCompare.h"

#include "app/Backups.h"
#include "app/DataFileMessages.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/ImageCodec.h"
#include "model/InitialValues.h"

#include <QFile>

namespace qm {

void StartupDocument(AppContext& ctx, int bandFlag) {
    SetBand(ctx.doc, BandTextOf(bandFlag));
    InitialiseNewDocument(ctx);
}

std::optional<ComparedDocument> OpenForCompare(const AppContext& ctx, const QString& path,
                                               DocumentSource source) {
    // A context of its own, so that nothing the open touches (document, image, radio, the
    // request to end after starting another version) reaches the one the user works in.
    AppContext reading(ctx.prompt);
    reading.paths = ctx.paths;
    reading.versions = ctx.versions;
    reading.languageId = ctx.languageId;
    reading.localeLanguageId = ctx.localeLanguageId;
    StartupDocument(reading, 0);
    const bool opened = source == DocumentSource::RadioImage ? OpenImageFile(reading, path)
                                                             : OpenDataFileAndTell(reading, path);
    if (!opened)
        return std::nullopt;
    QByteArray bytes;
    if (source == DocumentSource::RadioImage) {
        bytes = QByteArray(reinterpret_cast<const char*>(reading.image.data()), kImageSize);
    } else {
        // The open read the whole record; read it again as bytes. A file that cannot be read
        // a second time gives no bytes, and only the fields are compared.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(DataFileLayout::kFileSize + 1);
    }
    return ComparedDocument{reading.doc, source, bytes};
}

QByteArray EditedDocumentBytes(const AppContext& ctx, DocumentSource kind) {
    if (kind == DocumentSource::DataFile) {
        RadioDocument doc = ctx.doc.document;
        ApplyStateToModelRecord(doc, ctx.doc);
        doc.Version = FixedText<4>::fromBytes("V600");
        return SerializeDocument(doc);
    }
    const auto asBytes = [](const RadioImage& image) {
        return QByteArray(reinterpret_cast<const char*>(image.data()), kImageSize);
    };
    AppContext scratch(ctx.prompt);
    scratch.doc = ctx.doc;
    scratch.radio = ctx.radio;
    scratch.image = ctx.image;
    UnpackImage(scratch);
    // The band is the document's whichever identification the image was taken with.
    scratch.doc.bandText = ctx.doc.bandText;
    scratch.doc.bandLower = ctx.doc.bandLower;
    scratch.doc.bandUpper = ctx.doc.bandUpper;
    const QByteArray taken = asBytes(ctx.image);
    if (DocumentDifferences({scratch.doc, DocumentSource::RadioImage, {}},
                            {ctx.doc, DocumentSource::RadioImage, {}}, ctx.languageId)
            .isEmpty())
        return taken;
    scratch.doc = ctx.doc;
    ClearImage(scratch.image);
    PackDocument(scratch);
    std::copy_n(ctx.image.begin() + kIdentityStart, kIdentitySize,
                scratch.image.begin() + kIdentityStart);
    return asBytes(scratch.image);
}

} // namespace qm

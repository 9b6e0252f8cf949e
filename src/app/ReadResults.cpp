/*
 * Turns a completed read into program state: the whole image into the document, or its information
 * area into ctx.info.
 */
#include "app/ReadResults.h"

#include "common/InformationCodec.h"
#include "model/ImageCodec.h"

namespace qm {

void TakeReadImage(AppContext& ctx) {
    UnpackImage(ctx);
    ctx.doc.currentFilePath = QStringLiteral("new.dat");
    ctx.doc.hasNoFile = true;
}

void TakeInformationArea(AppContext& ctx) {
    ctx.info = DecodeInformationArea(ctx.image.data() + kInformationStart,
                                     InfoVariant::ProgrammingProgram);
    ctx.infoRead = true;
}

} // namespace qm

#include "app/DocumentCompare.h"

#include "app/Backups.h"
#include "app/DataFileMessages.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"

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
    return ComparedDocument{reading.doc, source};
}

} // namespace qm

#pragma once
// A file opened to be compared with another document, never to be edited: a data file or a
// backup image of the radio's memory read into a document of its own, the same way File >
// Open reads it, over the start-up document. The context the file is read for lends only its
// installation, version table, language and prompt; its document, image and radio stay as
// they were.
#include "interchange/DocumentDiff.h"
#include "model/AppContext.h"

#include <optional>

namespace qm {

struct ComparedDocument {
    DocumentState state;
    DocumentSource source = DocumentSource::DataFile;
};

// The start-up document of the given band flag into ctx.doc: initial values, then the
// "_New" template of the version folder's Init folder.
void StartupDocument(AppContext& ctx, int bandFlag);

// The file at path as a document of its own: an image (source RadioImage) with the checks
// and messages of OpenImageFile, anything else a data file with those of OpenDataFileAndTell. The
// version question may be asked, but no other program is started from here. nullopt when
// the file was refused or could not be read; the user has been told why through ctx.prompt.
std::optional<ComparedDocument> OpenForCompare(const AppContext& ctx, const QString& path,
                                               DocumentSource source);

} // namespace qm

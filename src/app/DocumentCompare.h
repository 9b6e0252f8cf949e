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
    QByteArray bytes; // the file's bytes: the image, or the data file's record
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

// The bytes the document being edited stands for, to be compared with a file of the given
// kind. As a data file: the record a save would write. As a radio image: the image the
// document was taken from (read from the radio or opened from a file) while the document
// still holds what that image holds, else the image a write would send (the document packed
// into a cleared image, with the identity area kept).
QByteArray EditedDocumentBytes(const AppContext& ctx, DocumentSource kind);

} // namespace qm

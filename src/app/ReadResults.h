#pragma once
// What a completed read gives the program: the image just read becomes the document, or its
// information area the information record. A read of the radio ends here (LinkCompletion), and
// so does opening a backup image (Backups).
#include "model/AppContext.h"

namespace qm {

// The image just read becomes the document: UnpackImage, the title "new.dat", no file.
void TakeReadImage(AppContext& ctx);

// The information area of the image just read becomes ctx.info.
void TakeInformationArea(AppContext& ctx);

} // namespace qm

#pragma once
// qm8300 show: the document as text for a person, in the user's language where the program
// has the texts (list entries, captions, switch words); field names as in the data file.
#include "model/AppContext.h"

#include <QString>

namespace qm::cli {

QString DocumentToText(AppContext& ctx);

} // namespace qm::cli

#pragma once
// The link settings in the settings file: the settings search stores what it found here.
#include "model/AppContext.h"

namespace qm {

// Writes comPort, Handshaking and StopBit (one write of the file); false with error set to
// the cause when the file cannot be written.
bool SaveLinkSettings(AppContext& ctx, QString* error = nullptr);

} // namespace qm

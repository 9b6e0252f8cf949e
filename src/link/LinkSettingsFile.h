#pragma once
// The link settings in the settings file: the settings search stores what it found here.
#include "model/AppContext.h"

namespace qm {

// Writes comPort, Handshaking and StopBit; false when the file cannot be written.
bool SaveLinkSettings(AppContext& ctx);

} // namespace qm

#pragma once
// The typing rule of the message window's two fields. The message lines themselves (their
// document form and their place in the radio image) are model/MessageImage.h.
#include "model/MessageImage.h"

namespace qm {

// Whether a key typed into a message field is taken: Ctrl+C, Ctrl+V, Ctrl+X (3, 22, 24) and
// every character above 127 are dropped. Enter (13) is taken; the window moves the focus on.
bool MessageKeyAccepted(int code);

} // namespace qm

/*
 * Filters keys typed into message fields to a reduced ASCII set.
 */
#include "editors/MessageLines.h"

namespace qm {

bool MessageKeyAccepted(int code) {
    return code != 3 && code != 22 && code != 24 && code <= 127 && code >= 0;
}

} // namespace qm

#pragma once
// The launcher of the desktop program: starts another installed program version as a
// detached process (StartMatchingVersion decides which and when).
#include "model/AppContext.h"

namespace qm {

class ProcessLauncher : public Launcher {
public:
    bool start(const QString& path) override;
};

} // namespace qm

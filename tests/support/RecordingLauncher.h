#pragma once
// A launcher for tests: records the programs it is asked to start instead of starting them.
#include "model/AppContext.h"

#include <QStringList>

namespace qm::test {

class RecordingLauncher : public Launcher {
public:
    QStringList started;
    bool result = true; // what start() reports

    bool start(const QString& path) override {
        started << path;
        return result;
    }
};

} // namespace qm::test

/*
 * Starts the program at path as a detached process with no arguments.
 */
#include "app/ProcessLauncher.h"

#include <QProcess>

namespace qm {

bool ProcessLauncher::start(const QString& path) {
    return QProcess::startDetached(path, {});
}

} // namespace qm

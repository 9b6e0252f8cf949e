/*
 * Fills TestApp's context with paths and a version table from an installation folder, or with a
 * version table written into dir.
 */
#include "support/AppFixture.h"

#include "app/Settings.h"
#include "model/VersionTable.h"

namespace qm::test {

TestApp::TestApp() {
    useInstallation(dir.path());
}

void TestApp::useVersionTable(const QStringList& firmEntries) {
    writeVersionTable(firmEntries);
    // Reads dir's own Version.ini, not ctx.paths.versionFile, so ctx.paths stay as they were.
    ctx.versions = LoadVersionTable(dir.filePath(QStringLiteral("Version.ini")));
}

void TestApp::useInstallation(const QString& root) {
    ctx.paths = ResolveInstallPaths(root + '/' + versionFolder() + QStringLiteral("/QM_8300"));
    ctx.versions = LoadVersionTable(ctx.paths.versionFile);
}

} // namespace qm::test

#pragma once
// The programming program's context on an empty temporary installation (TestInstallation):
// ctx.paths resolved from the program file <dir>/V600/QM_8300 as the program resolves them at
// start-up, ctx.versions read from Version.ini, questions answered by the scripted prompt.
//
// In one line: `test::TestApp app;`, or a fixture derived from test::AppFixture whose tests
// use dir, settingsFile, prompt and ctx directly.
#include "model/AppContext.h"
#include "support/TestInstallation.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace qm::test {

class TestApp : public TestInstallation {
public:
    TestApp();

    // Writes Version.ini of dir (see writeVersionTable) and reads it into ctx.versions.
    void useVersionTable(const QStringList& firmEntries);
    // Points ctx at another installation folder (a copy of the staged installation): its
    // paths and its version table.
    void useInstallation(const QString& root);

    AppContext ctx{prompt};
};

class AppFixture : public ::testing::Test, public TestApp {};

} // namespace qm::test

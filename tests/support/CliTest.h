#pragma once
// Black-box tests of qm8300: the program run as a process from a temporary copy of the staged
// installation.
#include "support/StagedInstallation.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace qm::test {

class CliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(install.error(), QString()); }

    // Runs qm8300 of the copy with args and waits for its end.
    ProcessResult run(const QStringList& args, const ChildLimits& limits = {},
                      const QProcessEnvironment& env = {}) {
        return RunProgram(install.program(QStringLiteral("qm8300")), args, env, limits);
    }

    StagedInstallation install;
};

} // namespace qm::test

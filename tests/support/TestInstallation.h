#pragma once
// What the tests of both programs start from: an empty temporary installation, answered by a
// scripted prompt.
//
//   <dir>/Version.ini            the version table as shipped: V600 handles V600
//   <dir>/language/              mysetup.ini is not there until a test or the code writes it
//   <dir>/V600/                  the version folder, empty
//
// The programming program's context on it is support/AppFixture.h.
#include "support/ScriptedPrompt.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm::test {

class TestInstallation {
public:
    TestInstallation();

    // The name of the version folder ("V600").
    static QString versionFolder();
    // Writes Version.ini with these Firm entries: a program version followed by the version
    // it handles ("V510V500").
    void writeVersionTable(const QStringList& firmEntries);

    QTemporaryDir dir; // the installation folder
    const QString settingsFile = dir.filePath(QStringLiteral("language/mysetup.ini"));
    ScriptedPrompt prompt;
};

// The GoogleTest fixture over it: the tests use dir, settingsFile and prompt directly.
class InstallationFixture : public ::testing::Test, public TestInstallation {};

} // namespace qm::test

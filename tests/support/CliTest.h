#pragma once
// Black-box tests of qm8300: the program run as a process from a temporary copy of the staged
// installation, with the helpers the command tests share.
#include "support/StagedInstallation.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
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
    // Runs a command that must succeed (exit status 0).
    ProcessResult ok(const QStringList& args) {
        ProcessResult r = run(args);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(args.join(' ')) << "\n" << qPrintable(r.err);
        return r;
    }
    // What `show FILE --json` prints, parsed.
    QJsonObject showJson(const QString& file) {
        const ProcessResult r = ok({QStringLiteral("show"), file, QStringLiteral("--json")});
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
        return doc.object();
    }
    // A file of the test (outside the installation) holding bytes; its path.
    QString scratchFile(const QString& name, const QByteArray& bytes) {
        const QString path = install.scratch(name);
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }
    // A template of the installation's Init folder, such as "0_QM-8300_New.dat".
    QString templateFile(const QString& name) const {
        return install.programFolder() + QStringLiteral("/Init/") + name;
    }

    StagedInstallation install;
};

} // namespace qm::test

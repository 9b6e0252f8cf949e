#pragma once
// A temporary copy of the staged installation for black-box tests of the programs: the
// installation folder with Version.ini and language/mysetup.ini, and the version folder with
// the chosen programs, the Init templates and the pictures. Tests change the copy, never
// build/stage. Removed when the object goes.
#include "support/ChildLimits.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qm::test {

class StagedInstallation {
public:
    explicit StagedInstallation(const QStringList& programs = {QStringLiteral("qm8300")});

    // Empty when the copy is complete; otherwise what went wrong.
    const QString& error() const { return m_error; }

    QString root() const { return m_dir.path(); }
    QString programFolder() const;
    QString program(const QString& name) const { return programFolder() + '/' + name; }
    QString settingsFile() const { return root() + QStringLiteral("/language/mysetup.ini"); }
    QString versionFile() const { return root() + QStringLiteral("/Version.ini"); }
    // A path for test files inside the temporary folder (outside the installation tree).
    QString scratch(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

struct ProcessResult {
    bool finished = false; // false: did not start or did not end in time
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program with args and waits for its end. The environment is the test's own with the
// C locale (English texts) and leak detection off, plus extra; the process runs under limits.
ProcessResult RunProgram(const QString& program, const QStringList& args,
                         const QProcessEnvironment& extra = {}, const ChildLimits& limits = {});

} // namespace qm::test

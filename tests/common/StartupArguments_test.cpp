// The command line of the desktop programs: a data file to open, --version, --help, and the
// complaints about a wrong use.
#include "common/StartupArguments.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qm {
namespace {

using Action = StartupArguments::Action;

// Each case gives the arguments, whether the program accepts a data file, the expected action and
// absolute file, and a piece the printed text must contain.
TEST(StartupArgumentsTest, Table) {
    struct Case {
        QStringList args;
        bool allowFile;
        Action action;
        QString file; // expected absolute file
        QString textPart;
    };
    // Relative names resolve against the current directory, so radio.dat expects cwd + /radio.dat.
    // After -- a name starting with a dash is a file, not an option.
    const QString cwd = QDir::currentPath();
    const Case cases[] = {
        {{"/opt/qm8300/V600/QM_8300"}, true, Action::Start, {}, {}},
        {{"QM_8300", "radio.dat"}, true, Action::Start, cwd + "/radio.dat", {}},
        {{"QM_8300", "/tmp/a b.dat"}, true, Action::Start, "/tmp/a b.dat", {}},
        {{"QM_8300", "--", "-odd.dat"}, true, Action::Start, cwd + "/-odd.dat", {}},
        {{"/usr/bin/QM_8300", "--version"},
         true,
         Action::PrintVersion,
         {},
         "QM_8300 6.1.2\nCopyright"},
        {{"QM_8300Svc", "-v"},
         false,
         Action::PrintVersion,
         {},
         "QM_8300Svc 6.1.2\nCopyright (C) 2026 the QM-8300 software team.\nLicense "
         "GPL-3.0-or-later"},
        {{"QM_8300", "-h"}, true, Action::PrintHelp, {}, "usage: QM_8300 [FILE.dat]"},
        {{"QM_8300Svc", "--help"}, false, Action::PrintHelp, {}, "usage: QM_8300Svc\n"},
        {{"QM_8300", "a.dat", "b.dat"}, true, Action::WrongUsage, {}, "one data file at most"},
        {{"QM_8300Svc", "a.dat"}, false, Action::WrongUsage, {}, "takes no file"},
        {{"QM_8300", "--bogus"}, true, Action::WrongUsage, {}, "bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const StartupArguments s = ParseStartupArguments(c.args, "6.1.2", c.allowFile);
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.file, c.file);
        EXPECT_TRUE(s.text.contains(c.textPart)) << s.text.toStdString();
        // ComplainAboutUsage yields exit status 2 for a wrong use and 0 for every other action.
        EXPECT_EQ(ComplainAboutUsage(s), c.action == Action::WrongUsage ? 2 : 0);
    }
}

} // namespace
} // namespace qm

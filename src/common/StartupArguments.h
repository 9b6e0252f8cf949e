#pragma once
// The command line of the desktop programs:
//
//   QM_8300 [FILE.dat]      the data file is opened at start, after the splash, as File > Open
//   QM_8300 --version | -v  prints "QM_8300 <version>" and the licence, and ends
//   QM_8300 --help | -h     prints the usage and ends
//
// --version and --help are answered before the QApplication exists (no display is needed);
// Qt's own options (-platform, -style, ...) are taken by QApplication before the rest is
// parsed.
#include <QString>
#include <QStringList>

namespace qm {

struct StartupArguments {
    enum class Action { Start, PrintVersion, PrintHelp, WrongUsage };
    Action action = Action::Start;
    QString file; // absolute path of the data file to open at start; empty: none
    QString text; // what to print for PrintVersion, PrintHelp and WrongUsage
};

// arguments as QCoreApplication::arguments() gives them (the program name first).
// allowFile: whether the program takes a data file (QM_8300) or none (QM_8300Svc).
StartupArguments ParseStartupArguments(const QStringList& arguments, const QString& version,
                                       bool allowFile);

// Before the QApplication: when the command line asks for the version or the help, prints it
// and gives the exit status (0; 2 for a wrong use); otherwise -1 and the program starts.
int AnswerBeforeStart(int argc, char** argv, const QString& version, bool allowFile);

// After the QApplication: prints the complaint about a wrong use to stderr and gives 2;
// 0 when the program may start.
int ComplainAboutUsage(const StartupArguments& parsed);

} // namespace qm

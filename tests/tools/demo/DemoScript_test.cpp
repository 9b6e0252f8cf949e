// tools/demo.sh (what `./dev run` starts) run on a copy of the staged installation, with a
// stand-in for the desktop program: the demo radio is the program's port while it runs, and
// the settings file is as it was afterwards, whether the program ends or Ctrl-C stops it.
#include "support/EventLoopWait.h"
#include "support/StagedInstallation.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <ostream>
#include <unistd.h>

namespace qm::test {
namespace {

// The desktop program's stand-in: keeps a copy of the settings file as it starts, does what
// DEMO_PROGRAM_DOES says, then ends (or waits to be stopped).
constexpr char kStandIn[] = R"(#!/bin/sh
settings="$(dirname "$0")/../language/mysetup.ini"
cp "$settings" "$DEMO_SEEN"
case "$DEMO_PROGRAM_DOES" in
pick-port-7) sed -i 's/^comPort=[0-9]*/comPort=7/' "$settings" ;;
wait) touch "$DEMO_SEEN.waiting"; exec sleep 60 ;;
esac
exit 0
)";

struct DemoCase {
    const char* what;
    QByteArray settings; // the settings file before the demo ("" = the staged one)
    const char* programDoes;
    bool interrupt;           // Ctrl-C while the program runs
    QByteArray expectedPort;  // COM key the demo takes
    QByteArray settingsAfter; // "" = as before
};

void PrintTo(const DemoCase& c, std::ostream* os) {
    *os << c.what;
}

class DemoScriptTest : public ::testing::TestWithParam<DemoCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(install.error(), QString());
        const QString standIn = install.program(QStringLiteral("QM_8300"));
        ASSERT_TRUE(WriteWholeFile(standIn, kStandIn));
        ASSERT_TRUE(
            QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    StagedInstallation install{{QStringLiteral("qm8300"), QStringLiteral("qm8300-radio")}};
};

TEST_P(DemoScriptTest, TheDemoRadioIsThePortWhileItRunsAndTheSettingsAreKeptAfterwards) {
    const DemoCase& c = GetParam();
    if (!c.settings.isEmpty()) {
        ASSERT_TRUE(WriteWholeFile(install.settingsFile(), c.settings));
    }
    const QByteArray before = ReadWholeFile(install.settingsFile());
    const QString seen = install.scratch(QStringLiteral("seen.ini"));

    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99")); // the stand-in needs none
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("DEMO_SEEN"), seen);
    env.insert(QStringLiteral("DEMO_PROGRAM_DOES"), QString::fromLatin1(c.programDoes));
    demo.setProcessEnvironment(env);
    // A group of its own, as at a terminal, where Ctrl-C reaches every process of the group.
    demo.setChildProcessModifier([] { ::setpgid(0, 0); });
    demo.start(QStringLiteral("bash"),
               {QStringLiteral(QM_SOURCE_DIR "/tools/demo.sh"), install.root()});
    ASSERT_TRUE(demo.waitForStarted(30000));
    if (c.interrupt) {
        WaitFor(
            [&] {
                return QFileInfo::exists(seen + QStringLiteral(".waiting")) ||
                       demo.state() != QProcess::Running;
            },
            60000);
        ASSERT_TRUE(QFileInfo::exists(seen + QStringLiteral(".waiting")))
            << demo.readAllStandardError().toStdString();
        ::kill(-static_cast<pid_t>(demo.processId()), SIGINT);
    }
    ASSERT_TRUE(demo.waitForFinished(60000));
    const QByteArray err = demo.readAllStandardError();
    EXPECT_EQ(demo.exitCode(), c.interrupt ? 130 : 0) << err.toStdString();

    // While the program ran, the demo radio was its port.
    const QByteArray during = ReadWholeFile(seen);
    const QString number = QString::fromLatin1(c.expectedPort.mid(3));
    const QRegularExpression storedPort(QStringLiteral("^\\s*comport\\s*=\\s*%1\\r?$").arg(number),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::MultilineOption);
    EXPECT_TRUE(storedPort.match(QString::fromLatin1(during)).hasMatch()) << during.toStdString();
    EXPECT_TRUE(during.contains("\n" + c.expectedPort + "=/dev/pts/")) << during.toStdString();

    const QByteArray after = ReadWholeFile(install.settingsFile());
    EXPECT_EQ(after.toStdString(),
              (c.settingsAfter.isEmpty() ? before : c.settingsAfter).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DemoScriptTest,
    ::testing::Values(
        DemoCase{"the staged settings, the program closed", {}, "", false, "COM1", {}},
        DemoCase{"the staged settings, Ctrl-C", {}, "wait", true, "COM1", {}},
        // CR LF lines, names in other cases, and a device that is away keeping COM1.
        DemoCase{"a device away keeps its number",
                 "[Language]\r\nCurrentLanguage=2\r\n  COMPORT = 3\r\nStopBit=1\r\n"
                 "[serialports]\r\nCOM1=/dev/qm-away\r\n",
                 "",
                 false,
                 "COM2",
                 {}},
        DemoCase{"a port picked in the program stays", "[language]\ncomPort=1\n", "pick-port-7",
                 false, "COM1", "[language]\ncomPort=7\n"}),
    [](const ::testing::TestParamInfo<DemoCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

} // namespace
} // namespace qm::test

// The programming program started as a process on a fresh installation: the interface
// language of the first start comes from the system locale and is written to mysetup.ini.
#include "common/IniFile.h"
#include "support/EventLoopWait.h"
#include "support/StagedInstallation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

struct LocaleCase {
    const char* locale;
    const char* storedLanguageBefore;
    const char* languageAfter;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.locale;
}

class FirstStartTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(FirstStartTest, LanguageComesFromTheSystemLocaleAndIsWrittenBack) {
    StagedInstallation install({QStringLiteral("QM_8300")});
    ASSERT_EQ(install.error(), QString());
    IniFile settings(install.settingsFile());
    const QString section = QStringLiteral("language");
    ASSERT_TRUE(settings.write(section, QStringLiteral("IsFirstRun"), QStringLiteral("1")));
    ASSERT_TRUE(settings.write(section, QStringLiteral("CurrentLanguage"),
                               QString::fromLatin1(GetParam().storedLanguageBefore)));

    QTemporaryDir userConfig;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(GetParam().locale));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(GetParam().locale));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), userConfig.path());
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(install.program(QStringLiteral("QM_8300")), {});
    ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();

    // The start-up writes IsFirstRun first and CurrentLanguage a moment later.
    const QString expected = QString::fromLatin1(GetParam().languageAfter);
    auto written = [&] {
        return settings.read(section, QStringLiteral("IsFirstRun")) == QStringLiteral("0") &&
               settings.read(section, QStringLiteral("CurrentLanguage")) == expected;
    };
    WaitFor([&] { return written() || program.state() != QProcess::Running; });
    // The program is still running (the main window is up or on its way) ...
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.terminate();
    program.waitForFinished(10000);

    // ... and has marked the first start done and stored the language of the locale.
    EXPECT_EQ(settings.read(section, QStringLiteral("IsFirstRun")), QStringLiteral("0"));
    EXPECT_EQ(settings.read(section, QStringLiteral("CurrentLanguage")), expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, FirstStartTest,
                         ::testing::Values(LocaleCase{"zh_CN.UTF-8", "1", "2"},
                                           LocaleCase{"en_US.UTF-8", "2", "1"},
                                           LocaleCase{"zh_TW.UTF-8", "2", "1"}),
                         // Named by the locale without its encoding: zh_CN, en_US, zh_TW.
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             const std::string locale = info.param.locale;
                             return locale.substr(0, locale.find('.'));
                         });

} // namespace
} // namespace qm::test

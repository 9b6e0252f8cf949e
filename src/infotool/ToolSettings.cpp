#include "infotool/ToolSettings.h"

#include "common/IniFile.h"
#include "common/LinkFrames.h"
#include "common/SettingsFile.h"
#include "infotool/ToolTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qm::infotool {
namespace {

const QString kLanguageSection = QStringLiteral("language");
const QString kFactorySection = QStringLiteral("factory");

// A whole number within [low, high]; fallback when missing, not a number or outside.
int readNumber(const IniText& ini, const QString& key, int low, int high, int fallback) {
    return NumberInRange(ini.readText(kLanguageSection, key), low, high, fallback);
}

// The word of key when it is n upper-case letters; otherwise the fallback, with a problem
// noted when the key holds something else.
QByteArray readWord(const IniText& ini, const QString& path, const QString& key, int n,
                    const QByteArray& fallback, ToolText problem, QList<ToolProblem>& problems) {
    const auto text = ini.readText(kFactorySection, key);
    if (!text || text->isEmpty())
        return fallback;
    const QByteArray word = text->toLatin1();
    if (text->size() == n && IsUpperLetters(word, n))
        return word;
    problems << ToolProblem{problem,
                            toolText(problem).arg(*text, path, QString::fromLatin1(fallback))};
    return fallback;
}

} // namespace

bool IsUpperLetters(const QByteArray& text, int n) {
    return text.size() == n &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

QString ResolveToolSettingsFile(const QString& programFilePath) {
    const QString programFolder = QFileInfo(programFilePath).absolutePath();
    const QString installFolder = QFileInfo(programFolder).absolutePath();
    const QString installFile =
        QDir::cleanPath(installFolder + QStringLiteral("/language/mysetup.ini"));
    // Otherwise the per-user copy of the programming program, so both keep seeing the same
    // settings.
    return ChooseSettingsFile(installFile, UsesInstallSettingsFile(installFile),
                              PerUserSettingsFolder());
}

ToolSettings LoadToolSettings(const QString& settingsFile) {
    const IniText ini = IniFile(settingsFile).load(); // one read for every key
    ToolSettings s;
    s.settingsFile = settingsFile;
    s.comPort = readNumber(ini, QStringLiteral("comPort"), 0, 32767, 1);
    s.handshaking = readNumber(ini, QStringLiteral("Handshaking"), 0, 3, 0);
    s.stopBits = readNumber(ini, QStringLiteral("StopBit"), 1, 2, 1);
    s.entryWord = readWord(ini, settingsFile, QStringLiteral("EntryWord"), 7,
                           QByteArray(kFactoryStartWord), ToolText::BadEntryWord, s.problems);
    s.entryAnswer = readWord(ini, settingsFile, QStringLiteral("EntryAnswer"), 2,
                             QByteArray(kFactoryStartAnswer), ToolText::BadEntryAnswer, s.problems);
    return s;
}

QString SaveToolPort(const QString& settingsFile, int port) {
    IniFile ini(settingsFile);
    if (ini.writeInt(kLanguageSection, QStringLiteral("comPort"), port))
        return {};
    return QStringLiteral("%1: %2").arg(settingsFile, ini.errorString());
}

} // namespace qm::infotool

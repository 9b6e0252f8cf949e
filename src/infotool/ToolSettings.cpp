#include "infotool/ToolSettings.h"

#include "common/IniFile.h"
#include "common/LinkFrames.h"
#include "infotool/ToolTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace qm::infotool {
namespace {

const QString kLanguageSection = QStringLiteral("language");
const QString kFactorySection = QStringLiteral("factory");

// The value as the private-profile call returns it: the text up to the first NUL.
std::optional<QString> readText(const IniFile& ini, const QString& section, const QString& key) {
    auto value = ini.read(section, key);
    if (value) {
        const qsizetype nul = value->indexOf(QChar(0));
        if (nul >= 0)
            value->truncate(nul);
    }
    return value;
}

// A whole number within [low, high]; fallback when missing, not a number or outside.
int readNumber(const IniFile& ini, const QString& key, int low, int high, int fallback) {
    const auto text = readText(ini, kLanguageSection, key);
    if (!text)
        return fallback;
    bool ok = false;
    const int n = text->trimmed().toInt(&ok);
    return ok && n >= low && n <= high ? n : fallback;
}

// The word of key when it is n upper-case letters; otherwise the fallback, with a problem
// noted when the key holds something else.
QByteArray readWord(const IniFile& ini, const QString& key, int n, const QByteArray& fallback,
                    ToolText problem, QStringList& problems) {
    const auto text = readText(ini, kFactorySection, key);
    if (!text || text->isEmpty())
        return fallback;
    const QByteArray word = text->toLatin1();
    if (text->size() == n && IsUpperLetters(word, n))
        return word;
    problems << toolText(problem).arg(*text, ini.path(), QString::fromLatin1(fallback));
    return fallback;
}

bool canWrite(const QString& path) {
    const QFileInfo file(path);
    if (file.exists())
        return file.isFile() && file.isWritable();
    QFileInfo folder(file.absolutePath());
    while (!folder.exists()) {
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return false;
        folder = QFileInfo(parent);
    }
    return folder.isDir() && folder.isWritable();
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
    if (canWrite(installFile))
        return installFile;
    // The per-user copy of the programming program, so both keep seeing the same settings.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/QM_8300");
    const QString copy = folder + QStringLiteral("/mysetup.ini");
    if (!QFileInfo::exists(copy) && QFileInfo::exists(installFile)) {
        QDir().mkpath(folder);
        if (QFile::copy(installFile, copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner |
                                            QFileDevice::ReadOwner);
    }
    return copy;
}

ToolSettings LoadToolSettings(const QString& settingsFile) {
    const IniFile ini(settingsFile);
    ToolSettings s;
    s.settingsFile = settingsFile;
    s.comPort = readNumber(ini, QStringLiteral("comPort"), 0, 32767, 1);
    s.handshaking = readNumber(ini, QStringLiteral("Handshaking"), 0, 3, 0);
    s.stopBits = readNumber(ini, QStringLiteral("StopBit"), 1, 2, 1);
    s.entryWord = readWord(ini, QStringLiteral("EntryWord"), 7, QByteArray(kFactoryStartWord),
                           ToolText::BadEntryWord, s.problems);
    s.entryAnswer = readWord(ini, QStringLiteral("EntryAnswer"), 2, QByteArray(kFactoryStartAnswer),
                             ToolText::BadEntryAnswer, s.problems);
    return s;
}

bool SaveToolPort(const QString& settingsFile, int port) {
    IniFile ini(settingsFile);
    return ini.writeInt(kLanguageSection, QStringLiteral("comPort"), port);
}

} // namespace qm::infotool

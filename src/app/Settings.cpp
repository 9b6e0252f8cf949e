#include "app/Settings.h"

#include "link/LinkSettingsFile.h"

#include "common/IniFile.h"
#include "common/SafeSave.h"
#include "common/SettingsFile.h"
#include "model/Frequency.h"

#include <QDir>
#include <QFileInfo>

namespace qm {
namespace {

// A value within [low, high]; fallback when missing, not a number or outside.
int readSetting(const IniText& ini, const QString& key, int low, int high, int fallback) {
    return NumberInRange(ini.read(kSettingsSection, key), low, high, fallback);
}

void createIfMissing(IniText& ini, const QString& key, int value) {
    if (!ini.read(kSettingsSection, key))
        ini.setInt(kSettingsSection, key, value);
}

} // namespace

InstallPaths ResolveInstallPaths(const QString& programFilePath) {
    const QFileInfo program(programFilePath);
    InstallPaths paths;
    paths.programFolder = QDir::cleanPath(program.absolutePath());
    paths.installFolder = QDir::cleanPath(QFileInfo(paths.programFolder).absolutePath());
    paths.programName = program.fileName();
    paths.versionFile = QDir(paths.installFolder).filePath(QStringLiteral("Version.ini"));
    const QString installSettings =
        QDir(paths.installFolder).filePath(QStringLiteral("language/mysetup.ini"));
    paths.settingsFile = ChooseSettingsFile(
        installSettings, UsesInstallSettingsFile(installSettings), PerUserSettingsFolder());
    if (const QString unreadable = UnreadableSettingsFile(installSettings); !unreadable.isEmpty())
        paths.settingsNote =
            QStringLiteral("%1; the settings are kept in %2").arg(unreadable, paths.settingsFile);
    return paths;
}

QString LoadSettings(AppContext& ctx, bool systemLocaleIsChinese, SettingsWrites writes) {
    const bool writeBack = writes == SettingsWrites::StartUp;
    // One read of the file for every key, and at most one write for every change below.
    IniFile::Edit ini(ctx.paths.settingsFile);
    ctx.link.comPort = 1;
    ctx.languageId = systemLocaleIsChinese ? kChinese : kEnglish;
    ctx.localeLanguageId = ctx.languageId;
    // A file without the key is treated as a fresh installation.
    const bool firstRun = ini.readBool(kSettingsSection, kIsFirstRun, true);

    DocumentState& doc = ctx.doc;
    doc.modelDisplayName = QStringLiteral("KAVEL QM-8300");
    doc.modelCode = QStringLiteral("KT41");
    doc.bandText = kBand0Text;
    doc.firmwareVersion = kProgramVersion;

    ctx.link.comPort = readSetting(ini, kComPort, 0, 32767, 1);
    ctx.link.handshaking = readSetting(ini, kHandshaking, 0, 3, 0);
    ctx.link.stopBits = readSetting(ini, kStopBit, 1, 2, 1);
    if (writeBack) {
        createIfMissing(ini, kHandshaking, ctx.link.handshaking);
        createIfMissing(ini, kStopBit, ctx.link.stopBits);
    }

    if (firstRun) {
        if (writeBack)
            ini.set(kSettingsSection, kIsFirstRun, QStringLiteral("0"));
    } else {
        const int language = readSetting(ini, kCurrentLanguage, kEnglish, kChinese, 0);
        if (language != 0)
            ctx.languageId = language;
    }
    if (writeBack) {
        ini.setInt(kSettingsSection, kComPort, ctx.link.comPort);
        ini.setInt(kSettingsSection, kCurrentLanguage, ctx.languageId);
    }

    SetBand(doc, doc.bandText);
    if (writeBack && !ini.commit())
        return QStringLiteral("%1: %2").arg(ctx.paths.settingsFile, ini.errorString());
    return {};
}

namespace {

bool saveSetting(AppContext& ctx, const QString& key, int value, QString* cause) {
    IniFile ini(ctx.paths.settingsFile);
    if (ini.writeInt(kSettingsSection, key, value))
        return true;
    if (cause)
        *cause = QStringLiteral("%1: %2").arg(ctx.paths.settingsFile, ini.errorString());
    return false;
}

} // namespace

bool SaveLanguage(AppContext& ctx, QString* cause) {
    return saveSetting(ctx, kCurrentLanguage, ctx.languageId, cause);
}

bool SavePort(AppContext& ctx, QString* cause) {
    return saveSetting(ctx, kComPort, ctx.link.comPort, cause);
}

void TellSettingNotStored(AppContext& ctx, const QString& cause) {
    if (ctx.settingNotStoredTold)
        return;
    ctx.settingNotStoredTold = true;
    ctx.ask(TextId::MsgSettingNotStored, PromptIcon::Warning, PromptButtons::Ok, cause);
}

namespace {

// Why the desktop program keeps its settings in the per-user copy rather than in the
// installation's file, when that is not what the installation asks for: the file cannot be
// read (ResolveInstallPaths' note), or it cannot be written and no mark asks for the copy.
// Empty when the installation's file is in use, or the copy is the installation's choice.
QString perUserCopyNote(const InstallPaths& paths) {
    if (!paths.settingsNote.isEmpty())
        return paths.settingsNote;
    const QString installSettings =
        QDir(paths.installFolder).filePath(QStringLiteral("language/mysetup.ini"));
    if (paths.installFolder.isEmpty() || paths.settingsFile == installSettings ||
        !QFileInfo::exists(installSettings) ||
        QFileInfo::exists(QFileInfo(installSettings).dir().filePath(kPerUserSettingsMark)))
        return {};
    QString why = WhyCannotSave(installSettings);
    if (why.isEmpty())
        why = QStringLiteral("it cannot be replaced");
    return QStringLiteral("%1 cannot be written (%2); the settings are kept in %3")
        .arg(installSettings, why, paths.settingsFile);
}

} // namespace

void LoadStartupSettings(AppContext& ctx, bool systemLocaleIsChinese) {
    const QString notSaved = LoadSettings(ctx, systemLocaleIsChinese);
    // Said in the language just read: the per-user copy first, as it explains the rest.
    if (const QString note = perUserCopyNote(ctx.paths); !note.isEmpty())
        ctx.ask(TextId::MsgSettingsPerUserCopy, PromptIcon::Warning, PromptButtons::Ok, note);
    if (!notSaved.isEmpty())
        TellSettingNotStored(ctx, notSaved);
}

} // namespace qm

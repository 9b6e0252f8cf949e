#pragma once
// The program-wide state of the programming program, owned by one object that is passed by
// reference. A test builds a fresh one in one line; nothing here is global.
#include "common/InformationRecord.h"
#include "common/Prompt.h"
#include "common/TextMessage.h"
#include "common/Texts.h"
#include "model/Frequency.h"
#include "model/RadioDocument.h"
#include "model/RadioImage.h"
#include "model/VersionTable.h"

#include <QString>
#include <functional>

namespace qm {

inline const QString kBand0Text = QStringLiteral("28.000000 - 29.700000 MHz");
inline const QString kBand1Text = QStringLiteral("25.615000 - 30.105000 MHz");
inline const QString kProgramVersion = QStringLiteral("V600");

// Where the installation lives: <installFolder>/Version.ini, <installFolder>/language/
// mysetup.ini, and the program's own folder <installFolder>/V600 with pictures and Init/.
struct InstallPaths {
    QString installFolder;
    QString programFolder;
    QString settingsFile; // the mysetup.ini in use (may be a per-user copy)
    // Why the installation's mysetup.ini is not the one in use when that is a fault to tell
    // the user (it exists but cannot be read); empty otherwise.
    QString settingsNote;
    QString versionFile;
    QString programName = QStringLiteral("QM_8300");
};

struct LinkSettings {
    int comPort = 1;
    int handshaking = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
    int stopBits = 1;    // 1 or 2
};

// Shared document state beside RadioDocument.
struct DocumentState {
    RadioDocument document; // RadioDocument
    RadioDocument saved;    // SavedDocument
    QString currentFilePath = QStringLiteral("new.dat");
    bool hasNoFile = true;
    QString modelDisplayName = QStringLiteral("KAVEL QM-8300");
    QString modelCode = QStringLiteral("KT41");
    QString bandText = kBand0Text;
    Frequency bandLower = Frequency::fromHz(28'000'000); // BandLowerMHz
    Frequency bandUpper = Frequency::fromHz(29'700'000); // BandUpperMHz
    QString firmwareVersion = kProgramVersion;
};

// The radio on the other end of the cable, from its identification reply.
struct ConnectedRadio {
    QByteArray modelCode; // RadioModelCode, 4 characters
    uint8_t bandFlag = 0; // RadioBandFlag
};

// Starts another installed program version; the desktop program then ends itself.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program at path; false when it could not be started.
    virtual bool start(const QString& path) = 0;
};

struct AppContext {
    explicit AppContext(Prompt& p) : prompt(p) {}

    Prompt& prompt;
    Launcher* launcher = nullptr;
    // Set when another program version was started (StartMatchingVersion): the program ends
    // at once with exit code 0, without the questions and steps of a normal exit.
    bool exitRequested = false;
    InstallPaths paths;
    int languageId = kEnglish;
    int localeLanguageId = kEnglish; // the language the system locale gave at start-up
    LinkSettings link;
    DocumentState doc;
    RadioImage image{};
    ConnectedRadio radio;
    VersionTable versions;
    InformationRecord info;
    bool infoRead = false; // info holds the record of an information read
    // The user has been told this run that a setting could not be stored (said once a run).
    bool settingNotStoredTold = false;

    QString text(TextId id) const { return qm::text(id, languageId); }
    // The message id in the interface language, asked as a question of its own kind.
    PromptAnswer ask(TextId id, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) {
        return prompt.ask(id, text(id), icon, buttons, detail);
    }
};

} // namespace qm

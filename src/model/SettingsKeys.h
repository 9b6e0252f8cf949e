#pragma once
// The keys of section "language" of the settings file mysetup.ini (see app/Settings.h for
// what each holds). The link writes its three; the start-up reads and writes them all.
#include <QString>

namespace qm {

inline const QString kSettingsSection = QStringLiteral("language");
inline const QString kIsFirstRun = QStringLiteral("IsFirstRun");
inline const QString kComPort = QStringLiteral("comPort");
inline const QString kHandshaking = QStringLiteral("Handshaking");
inline const QString kStopBit = QStringLiteral("StopBit");
inline const QString kCurrentLanguage = QStringLiteral("CurrentLanguage");

} // namespace qm

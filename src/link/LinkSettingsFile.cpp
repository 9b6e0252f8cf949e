/*
 * Writes the context's port number, handshaking and stop bits as decimal text into the settings
 * section of the settings file in a single write.
 */
#include "link/LinkSettingsFile.h"

#include "common/IniFile.h"
#include "model/SettingsKeys.h"

namespace qm {

bool SaveLinkSettings(AppContext& ctx, QString* error) {
    IniFile ini(ctx.paths.settingsFile);
    const bool written = ini.writeMany({
        {kSettingsSection, kComPort, QString::number(ctx.link.comPort)},
        {kSettingsSection, kHandshaking, QString::number(ctx.link.handshaking)},
        {kSettingsSection, kStopBit, QString::number(ctx.link.stopBits)},
    });
    // The error pointer may be null: the cause is then dropped, and only the false result reports
    // the failure.
    if (!written && error)
        *error = ini.errorString();
    return written;
}

} // namespace qm

#include "link/LinkSettingsFile.h"

#include "common/IniFile.h"
#include "model/SettingsKeys.h"

namespace qm {

bool SaveLinkSettings(AppContext& ctx) {
    IniFile ini(ctx.paths.settingsFile);
    return ini.writeInt(kSettingsSection, kComPort, ctx.link.comPort) &&
           ini.writeInt(kSettingsSection, kHandshaking, ctx.link.handshaking) &&
           ini.writeInt(kSettingsSection, kStopBit, ctx.link.stopBits);
}

} // namespace qm

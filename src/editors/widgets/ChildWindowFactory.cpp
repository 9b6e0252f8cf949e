// The factory functions through which the main window builds the editor windows.
#include "editors/widgets/ChildWindows.h"
#include "editors/widgets/FrmEmbMsg.h"
#include "editors/widgets/FrmOptFeatures.h"
#include "editors/widgets/frmCommChInfo.h"

namespace qm {

QWidget* createChannelWindow(AppContext& ctx, MainWindowServices& mainWindow) {
    return new frmCommChInfo(ctx, mainWindow);
}

QWidget* createOptionsWindow(AppContext& ctx, MainWindowServices&) {
    return new FrmOptFeatures(ctx);
}

QWidget* createMessageWindow(AppContext& ctx, MainWindowServices&) {
    return new FrmEmbMsg(ctx);
}

} // namespace qm

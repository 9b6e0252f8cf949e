// The factory functions through which the main window builds the editor windows.
#include "editors/widgets/ChildWindows.h"
#include "editors/widgets/FrmEmbMsg.h"
#include "editors/widgets/FrmOptFeatures.h"
#include "editors/widgets/frmCommChInfo.h"

namespace qm {
namespace {

// The window's edits go to the main window for as long as the window lives.
template <typename Window> QWidget* toldEdits(Window* window, MainWindowServices& mainWindow) {
    QObject::connect(window, &Window::edited, window,
                     [&mainWindow](const TextMessage& name) { mainWindow.documentEdited(name); });
    return window;
}

} // namespace

QWidget* createChannelWindow(AppContext& ctx, MainWindowServices& mainWindow) {
    auto* window = new frmCommChInfo(ctx, mainWindow);
    QObject::connect(
        window, &frmCommChInfo::rowsEdited, window,
        [&mainWindow](const TextMessage& name, int group, const std::vector<int>& rows) {
            mainWindow.channelsEdited(name, group, rows);
        });
    return toldEdits(window, mainWindow);
}

QWidget* createOptionsWindow(AppContext& ctx, MainWindowServices& mainWindow) {
    return toldEdits(new FrmOptFeatures(ctx), mainWindow);
}

QWidget* createMessageWindow(AppContext& ctx, MainWindowServices& mainWindow) {
    return toldEdits(new FrmEmbMsg(ctx), mainWindow);
}

} // namespace qm

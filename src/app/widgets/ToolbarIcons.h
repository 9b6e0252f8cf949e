#pragma once
// The pictures of the toolbar buttons (the image list ToolbarIcons), drawn by the program so
// that they look the same on every desktop theme.
#include <QIcon>

namespace qm {

enum class ToolbarIcon { New, Open, Save, Print, Read, Comm, Write, About, CloseTree };

QIcon toolbarIcon(ToolbarIcon which);

} // namespace qm

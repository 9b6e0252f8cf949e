#pragma once
// Every visible text of the factory tool, in one table (ToolTexts.def). The tool is English
// only and shares no text with the programming program.
#include <QString>

namespace qm::infotool {

enum class ToolText : int {
#ifndef Q_MOC_RUN
#define QM_TOOL_TEXT(id, text) id,
#include "infotool/ToolTexts.def"
#undef QM_TOOL_TEXT
#endif
    Count
};

QString toolText(ToolText id);

} // namespace qm::infotool

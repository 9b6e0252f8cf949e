#pragma once
// Every visible text of the factory tool, in one table (ToolTexts.def). The tool is English
// only and shares no text with the programming program.
#include "common/Prompt.h"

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

// The kind of a message of the tool's table, for the prompt.
constexpr PromptKind promptKind(ToolText id) {
    return PromptKind::toolText(static_cast<int>(id));
}

} // namespace qm::infotool

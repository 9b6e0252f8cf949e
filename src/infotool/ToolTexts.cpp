/*
 * Builds the text array from ToolTexts.def in the same order the enum is built from it, so each
 * id's value indexes its text; an id outside the table yields an empty string.
 */
#include "infotool/ToolTexts.h"

#include <array>

namespace qm::infotool {
namespace {

constexpr std::array<const char*, static_cast<int>(ToolText::Count)> kTexts = {
#define QM_TOOL_TEXT(id, text) text,
#include "infotool/ToolTexts.def"
#undef QM_TOOL_TEXT
};

} // namespace

QString toolText(ToolText id) {
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(kTexts.size()))
        return {};
    return QString::fromUtf8(kTexts[static_cast<size_t>(i)]);
}

} // namespace qm::infotool

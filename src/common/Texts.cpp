/*
 * Holds one English/Chinese pair per TextId, built from the same .def list as the enum, so each
 * id's value is its index.
 */
#include "common/Texts.h"

#include <array>

namespace qm {
namespace {

struct TextEntry {
    const char* english;
    const char* chinese;
};

// The size is TextId::Count, so an id must be below Count to index the table.
constexpr std::array<TextEntry, static_cast<std::size_t>(TextId::Count)> kTexts = {{
#define QM_TEXT(id, en, zh) {en, zh},
#include "common/texts/all.def"
#undef QM_TEXT
}};

const TextEntry& entry(TextId id) {
    return kTexts[static_cast<std::size_t>(id)];
}

} // namespace

QString englishText(TextId id) {
    return QString::fromUtf8(entry(id).english);
}
QString chineseText(TextId id) {
    return QString::fromUtf8(entry(id).chinese);
}

// Any languageId other than kChinese, including 0, reads as English.
QString text(TextId id, int languageId) {
    return languageId == kChinese ? chineseText(id) : englishText(id);
}

} // namespace qm

#pragma once
// Every visible text of the programming program, in English and Chinese, in one table.
// The entries are listed in the .def files of common/texts/, one file per area; each line is
// QM_TEXT(Id, "English", "Chinese").
#include <QString>

namespace qm {

enum class TextId : int {
// moc fails on the nested text files inside a namespace, and window classes need no ids.
#ifndef Q_MOC_RUN
#define QM_TEXT(id, en, zh) id,
#include "common/texts/all.def"
#undef QM_TEXT
#endif
    Count
};

constexpr int kEnglish = 1;
constexpr int kChinese = 2;

// The text of id for languageId (1 English, 2 Chinese; anything else reads as English).
QString text(TextId id, int languageId);
// The English and the Chinese text, for tests and the text table checks.
QString englishText(TextId id);
QString chineseText(TextId id);

} // namespace qm

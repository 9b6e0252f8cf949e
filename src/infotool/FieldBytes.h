#pragma once
// What an edit of a text box leaves in a field of the information record, whose width is in
// bytes of the code page (GBK): a Chinese character takes two bytes, a line break of the
// service description the two bytes CR LF.
#include <QString>

namespace qm::infotool {

// The bytes text takes in its field; a character the code page lacks counts -1 in all.
int FieldBytes(const QString& text, bool lineBreaksAsCrLf);

struct FittedEdit {
    QString text;
    int cursor = 0;
};

// The text after an edit, kept within maxBytes. before: the text before the edit; after: the
// text the edit made; cursor: where the edit left the cursor (the end of what it inserted).
// Of the characters the edit inserted, those the code page lacks are left out, then as many
// of the rest, from the first on, as fit whole: a two-byte character is never split. The
// cursor of the result stands behind what was kept.
FittedEdit FitEdit(const QString& before, const QString& after, int cursor, int maxBytes,
                   bool lineBreaksAsCrLf);

} // namespace qm::infotool

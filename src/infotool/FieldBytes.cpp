#include "infotool/FieldBytes.h"

#include "common/InformationCodec.h"

#include <algorithm>

namespace qm::infotool {
namespace {

// Bytes of one character in its field; 0 when the code page lacks it.
int characterBytes(QStringView character, bool lineBreaksAsCrLf) {
    if (lineBreaksAsCrLf && character == u"\n")
        return 2;
    return AnsiCharBytes(character);
}

// Bytes of text that is already in the box; a character the code page lacks counts as the
// one byte it would be written as.
int keptBytes(QStringView text, bool lineBreaksAsCrLf) {
    int total = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = CharacterLength(text, i);
        total += std::max(1, characterBytes(text.mid(i, len), lineBreaksAsCrLf));
        i += len;
    }
    return total;
}

} // namespace

int FieldBytes(const QString& text, bool lineBreaksAsCrLf) {
    int total = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = CharacterLength(text, i);
        const int bytes = characterBytes(QStringView(text).mid(i, len), lineBreaksAsCrLf);
        if (bytes == 0)
            return -1;
        total += bytes;
        i += len;
    }
    return total;
}

FittedEdit FitEdit(const QString& before, const QString& after, int cursor, int maxBytes,
                   bool lineBreaksAsCrLf) {
    const int bytes = FieldBytes(after, lineBreaksAsCrLf);
    if (bytes >= 0 && bytes <= maxBytes)
        return {after, cursor};

    // The unchanged tail: what follows the cursor, when the text before ended the same way;
    // otherwise the longest common tail. Then the unchanged head in front of it.
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype tail = 0;
    const qsizetype behindCursor = after.size() - std::clamp<qsizetype>(cursor, 0, after.size());
    if (behindCursor <= common && before.endsWith(QStringView(after).right(behindCursor))) {
        tail = behindCursor;
    } else {
        while (tail < common && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
    }
    qsizetype head = 0;
    while (head < common - tail && before[head] == after[head])
        ++head;

    const QStringView inserted = QStringView(after).mid(head, after.size() - tail - head);
    int used = keptBytes(QStringView(after).left(head), lineBreaksAsCrLf) +
               keptBytes(QStringView(after).right(tail), lineBreaksAsCrLf);
    QString kept;
    for (qsizetype i = 0; i < inserted.size();) {
        const qsizetype len = CharacterLength(inserted, i);
        const QStringView character = inserted.mid(i, len);
        i += len;
        const int size = characterBytes(character, lineBreaksAsCrLf);
        if (size == 0)
            continue; // the code page lacks it: refused
        if (used + size > maxBytes)
            break;
        kept += character;
        used += size;
    }
    return {after.left(head) + kept + after.right(tail), static_cast<int>(head + kept.size())};
}

} // namespace qm::infotool

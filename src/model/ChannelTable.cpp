/*
 * Maps groups to letters by offset from 'A' and back, and reads a group's channel count clamped to
 * 0..60.
 */
#include "model/ChannelTable.h"

#include <algorithm>

namespace qm {

QString GroupLetter(int group) {
    return QString(QChar(char16_t(u'A' + group)));
}

std::optional<int> GroupOfLetter(const QString& letter) {
    const QString t = letter.trimmed().toUpper();
    // Example: " b " becomes "B", giving 1; "G" is past the sixth letter and fails.
    if (t.size() != 1 || t[0] < u'A' || t[0] >= QChar(u'A' + kGroupCount))
        return std::nullopt;
    return t[0].unicode() - u'A';
}

int ChannelCountOf(const ChannelTable& table, int group) {
    if (!ValidGroup(group))
        return 0;
    return std::clamp(int(table.ChannelCount[size_t(group)]), 0, kChannelsPerGroup);
}

} // namespace qm

#pragma once
// Finding one's way in the channel table: groups by index (0..5) and by letter ("A".."F"),
// channel numbers (1..60), record positions (1..count) and the count of records of a group.
#include "model/RadioDocument.h"

#include <QString>
#include <optional>

namespace qm {

constexpr bool ValidGroup(int group) {
    return group >= 0 && group < kGroupCount;
}
// A channel number, which is also the row of the channel window.
constexpr bool ValidChannel(int channelNo) {
    return channelNo >= 1 && channelNo <= kChannelsPerGroup;
}

// "A".."F" for group 0..5.
QString GroupLetter(int group);
// The group of a letter "A".."F", blanks around it and lower case allowed; nullopt for
// anything else.
std::optional<int> GroupOfLetter(const QString& letter);

// The number of records in use in group, cut to 0..60 (a damaged file may hold anything);
// 0 for a group outside 0..5.
int ChannelCountOf(const ChannelTable& table, int group);

// The record at position (1..60) of group (0..5).
inline ChannelRecord& RecordAt(ChannelTable& table, int group, int position) {
    return table.records[size_t(group)][size_t(position - 1)];
}
inline const ChannelRecord& RecordAt(const ChannelTable& table, int group, int position) {
    return table.records[size_t(group)][size_t(position - 1)];
}

} // namespace qm

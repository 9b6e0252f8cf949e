#pragma once
// What a report holds: the channel groups, the optional features, the message lines and the
// information record of the last information read. The print list window and qm8300 print
// both say it in this form.
#include "model/ChannelTable.h"
#include "model/RadioDocument.h"

#include <QString>
#include <array>
#include <optional>

namespace qm {

using GroupSet = std::array<bool, kGroupCount>; // group 0..5 (A..F) chosen

struct ReportChoice {
    GroupSet groups{};        // channel groups; none chosen: no channel section
    bool options = false;     // the optional features
    bool message = false;     // the two message lines (the window "Local Information")
    bool information = false; // the information record (the window "Embedded Message")

    bool channels() const;
    bool any() const { return channels() || options || message || information; }
};

// Groups first..last, both 0..5, first <= last.
GroupSet GroupRange(int first, int last);
// The groups that hold at least one channel.
GroupSet GroupsWithChannels(const ChannelTable& table);
// The first and the last group that hold channels; nullopt when no group does.
std::optional<std::pair<int, int>> SpanOfGroupsWithChannels(const ChannelTable& table);

} // namespace qm

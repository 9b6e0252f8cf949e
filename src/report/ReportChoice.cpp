/*
 * Turns channel groups into GroupSet flags for a ReportChoice and finds which groups hold
 * channels, with ChannelCountOf deciding whether a group holds any.
 */
#include "report/ReportChoice.h"

#include "model/ChannelImage.h"

#include <algorithm>

namespace qm {

bool ReportChoice::channels() const {
    return std::any_of(groups.begin(), groups.end(), [](bool chosen) { return chosen; });
}

GroupSet GroupRange(int first, int last) {
    GroupSet set{};
    // Bounds outside 0..kGroupCount-1 are clamped, and first > last gives an empty set.
    for (int g = std::max(first, 0); g <= std::min(last, kGroupCount - 1); ++g)
        set[size_t(g)] = true;
    return set;
}

GroupSet GroupsWithChannels(const ChannelTable& table) {
    GroupSet set{};
    for (int g = 0; g < kGroupCount; ++g)
        set[size_t(g)] = ChannelCountOf(table, g) > 0;
    return set;
}

std::optional<std::pair<int, int>> SpanOfGroupsWithChannels(const ChannelTable& table) {
    const GroupSet set = GroupsWithChannels(table);
    const auto first = std::find(set.begin(), set.end(), true);
    if (first == set.end())
        return std::nullopt;
    const auto last = std::find(set.rbegin(), set.rend(), true);
    // rend() - last is one past the found index, hence the -1. With only group 3 set, rend() -
    // last is 4, so the pair is (3, 3).
    return std::pair{int(first - set.begin()), int(set.rend() - last) - 1};
}

} // namespace qm

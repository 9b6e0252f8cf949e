/*
 * Stores the options window's controls into the option record. A code below kOptionListCount
 * chooses a list entry, stored with the list's offset. A code of kCheckBoxCodeBase plus a box
 * number sets that box's field to 0 or 1. Two check boxes have side effects reported through
 * OptFeatEffect: the Single Change Data box and the operating-mode boxes. OptionsAfterShowing
 * replays every shown control through SaveOptFeat.
 */
#include "editors/OptionRules.h"

namespace qm {
namespace {

bool validList(int list) {
    return list >= 0 && list < kOptionListCount;
}
bool validBox(int box) {
    return box >= 0 && box < kOptionCheckBoxCount;
}

bool anyModeTicked(const OptionRecord& record) {
    for (int box = kFirstModeBox; box <= kLastModeBox; ++box) {
        if (ShownCheckState(record, box))
            return true;
    }
    return false;
}

} // namespace

OptFeatEffect SaveOptFeat(OptionRecord& record, int code, int value) {
    OptFeatEffect effect;
    if (validList(code)) {
        const auto& l = optionLists()[size_t(code)];
        if (value < 0 || value >= optionListEntryCount(code))
            return effect;
        // The value stored is the position plus the list's offset: with offset 1, position 2
        // stores 3.
        record[l.field] = int16_t(value + l.offset);
        effect.stored = true;
        return effect;
    }
    const int box = code - kCheckBoxCodeBase;
    // Boxes without a field are refused, leaving effect.stored false.
    if (!validBox(box) || !optionCheckBoxes()[size_t(box)].field)
        return effect;
    const bool ticked = value != 0;
    record[*optionCheckBoxes()[size_t(box)].field] = ticked ? 1 : 0;
    effect.stored = true;

    if (box == kSingleChangeDataBox) {
        if (ticked) {
            // The channel options follow each channel's own switches from now on.
            for (int b = kFirstChannelOptionBox; b <= kLastChannelOptionBox; ++b) {
                if (optionCheckBoxes()[size_t(b)].field)
                    record[*optionCheckBoxes()[size_t(b)].field] = 0;
            }
            effect.clearChannelOptions = true;
        } else {
            effect.enableChannelOptions = true;
        }
    } else if (box >= kFirstModeBox && box <= kLastModeBox && !ticked && !anyModeTicked(record)) {
        // The radio needs at least one operating mode.
        record[*optionCheckBoxes()[size_t(box)].field] = 1;
        effect.retickBox = box;
    }
    return effect;
}

OptionRecord OptionsAfterShowing(const OptionRecord& record) {
    // Shown states are read from this untouched copy, so a channel option box cleared earlier by
    // the Single Change Data rule is stored again with the state it showed.
    const OptionRecord copy = record;
    OptionRecord result = record;
    for (int list = 0; list < kOptionListCount; ++list)
        SaveOptFeat(result, list, ShownListPosition(copy, list));
    for (int box = 0; box < kOptionCheckBoxCount; ++box) {
        if (optionCheckBoxes()[size_t(box)].field)
            SaveOptFeat(result, kCheckBoxCodeBase + box, ShownCheckState(copy, box) ? 1 : 0);
    }
    return result;
}

} // namespace qm

#pragma once
// The rules of the options window: storing one control into the option record, with the
// "Single Change Data" and operating-mode rules, and the record as the window leaves it.
// The option table itself (fields, lists, check boxes, image bytes) is model/OptionFields.h.
#include "model/OptionFields.h"

namespace qm {

// What the options window has to do after SaveOptFeat.
struct OptFeatEffect {
    bool stored = false;               // a field was changed (false for box 10 or a bad code)
    bool clearChannelOptions = false;  // clear and disable boxes 9..15
    bool enableChannelOptions = false; // enable boxes 9..15 again
    int retickBox = -1;                // tick this mode box again
};

// Stores one control of the options window into the record: code 0..21 is list code with
// value the chosen position; code 100 + k is check box k with value 0 or 1. Applies the
// "Single Change Data" rule (box 6 on clears the six channel options) and the mode rule
// (at least one of boxes 0..5 stays ticked).
OptFeatEffect SaveOptFeat(OptionRecord& record, int code, int value);

// The record as it stands after the options window has shown it: every list and every shown
// check box counts as chosen, in the window's order (lists 0..21, boxes 0..9 and 11..17).
// Values outside their list take the first entry's value and box fields outside 0..1 their
// default; the channel options keep their values when "Single Change Data" is on.
OptionRecord OptionsAfterShowing(const OptionRecord& record);

} // namespace qm

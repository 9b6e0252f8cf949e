#pragma once
// The document as qm8300 show presents it, gathered once for both the text and the JSON form:
// channels of each group with their display frequencies, the emergency channel of each group,
// the model record, the 45 option values with what the options window shows for them, and
// the two message lines.
#include "editors/ChannelRows.h"
#include "model/AppContext.h"

#include <QString>
#include <vector>

namespace qm::cli {

struct ChannelLine {
    const ChannelRecord* record;
    QString rx; // display texts
    QString tx;
};

struct GroupView {
    QString letter; // "A".."F"
    int count = 0;
    int emergencyChannel = 0; // channel number: the stored EmergencyChannel + 1
    std::vector<ChannelLine> channels;
};

struct OptionView {
    int number;    // 1..45
    QString name;  // field name, e.g. "Tot"
    int value;     // stored value
    bool isList;   // shown by a list of the options window
    QString shown; // list entry or check box state ("on"/"off"); emergency: the channel
    QString label; // the list's label or the check box's caption; "" for the others
};

// All texts in languageId (lists and captions); field names are the same in every language.
struct DocumentView {
    std::vector<GroupView> groups;
    std::vector<OptionView> options;
};

// Builds the view. Frequencies are shown as the channel window shows them: a damaged stored
// text is told through the prompt ("Not IsNumeric") and shows as the band's lower limit.
DocumentView ViewDocument(AppContext& ctx, int languageId);

} // namespace qm::cli

/*
 * Collects what qm8300 show prints into a DocumentView. For each group it records the letter,
 * channel count, emergency channel number and the display texts of each channel's receive and
 * transmit frequency. For each option field it records the stored value and the words the options
 * window shows. viewOption picks, per field, whether it is a list, a check box, an emergency
 * channel or a plain number. Channel lines hold pointers into ctx.doc.document, so the view stays
 * valid only while that document is unchanged.
 */
#include "cli/DocumentView.h"

#include "editors/OptionRules.h"
#include "model/Frequency.h"

#include <algorithm>

namespace qm::cli {

namespace {

// The list test comes before the check box test, so a field with both is shown as a list. A field
// that is neither a list, a check box nor an emergency field keeps shown and label empty.
OptionView viewOption(const OptionRecord& record, const OptionFieldInfo& info, int languageId) {
    const int number = static_cast<int>(info.field);
    OptionView v{number, QString::fromLatin1(info.name), record[info.field], false, {}, {}};
    if (info.list >= 0) {
        v.isList = true;
        v.shown = optionListEntry(info.list, ShownListPosition(record, info.list), languageId);
        v.label = optionListLabel(info.list, languageId);
    } else if (info.checkBox >= 0) {
        v.shown =
            text(ShownCheckState(record, info.checkBox) ? TextId::CliShowOn : TextId::CliShowOff,
                 languageId);
        v.label = optionCheckBoxes()[info.checkBox].caption.text(languageId);
    } else if (number >= static_cast<int>(OptionField::EmergencyChannelA) &&
               number <= static_cast<int>(OptionField::EmergencyChannelF)) {
        // The emergency field stores the channel 0-based: a stored 0 shows as channel 1.
        v.shown = text(TextId::CliShowEmergencyChannel, languageId).arg(v.value + 1);
    }
    return v;
}

} // namespace

DocumentView ViewDocument(AppContext& ctx, int languageId) {
    DocumentView view;
    const RadioDocument& doc = ctx.doc.document;
    // A damaged stored text shows as the band's lower limit after "Not IsNumeric", as in the
    // channel window.
    const auto display = [&ctx](const FixedText<8>& stored) {
        const StoredDisplay shown = StoredToDisplay(ctx.doc, stored);
        if (shown.notNumeric)
            ctx.ask(TextId::MsgNotIsNumeric, PromptIcon::None, PromptButtons::Ok);
        return shown.text;
    };
    for (int g = 0; g < kGroupCount; ++g) {
        GroupView group;
        group.letter = GroupLetter(g);
        group.count = ChannelCountOf(doc.channels, g);
        // Filled even for an empty group; the text form prints "-" there instead.
        group.emergencyChannel = doc.options().emergencyChannel(g) + 1;
        // Positions run 1..count, the numbering RecordAt takes.
        for (int p = 1; p <= group.count; ++p) {
            const ChannelRecord& r = RecordAt(doc.channels, g, p);
            // Receive is read before transmit, which is also the order in which their prompts
            // appear.
            const QString rx = display(r.RxFreq);
            group.channels.push_back({&r, rx, display(r.TxFreq)});
        }
        view.groups.push_back(std::move(group));
    }
    for (const OptionFieldInfo& info : optionFields())
        view.options.push_back(viewOption(doc.options(), info, languageId));
    return view;
}

} // namespace qm::cli

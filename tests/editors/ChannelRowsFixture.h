#pragma once
// Documents for the tests of channel rows, CSV and the undo history: a document state of band
// 0 (28.000000 - 29.700000 MHz) whose groups are filled with the channels a test names, and
// channel rows written short.
#include "editors/ChannelRows.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"
#include "support/QStringPrinter.h"

#include <QDate>
#include <ostream>
#include <vector>

namespace qm {

inline void PrintTo(const ChannelRow& r, std::ostream* os) {
    *os << "{" << char('A' + r.group) << r.channel << " " << r.rx.hz() << "/" << r.tx.hz();
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        if (r.switches[s.id])
            *os << " " << s.jsonKey;
    *os << "}";
}

namespace test {

// Channel channel of group with the switches of a new channel; tx 0 means tx = rx.
inline ChannelRow Row(int group, int channel, long long rxHz, long long txHz = 0) {
    ChannelRow r;
    r.group = group;
    r.channel = channel;
    r.rx = Frequency::fromHz(rxHz);
    r.tx = Frequency::fromHz(txHz ? txHz : rxHz);
    return r;
}

// rows with every switch and the scan flag turned the other way: a channel whose fields all
// differ from the defaults.
inline ChannelRow Flipped(ChannelRow r) {
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        r.switches[s.id] = !r.switches[s.id];
    return r;
}

// The initial document of band 0 with every group emptied.
inline DocumentState EmptyBand0() {
    DocumentState s;
    SetBand(s, BandTextOf(0));
    s.document = InitialDocument(s, QDate(2024, 5, 1));
    for (auto& count : s.document.channels.ChannelCount)
        count = 0;
    s.saved = s.document;
    return s;
}

// Fills group with the rows in the given order (record positions 1, 2, ...), each record
// written as typing it would, and points the group's emergency channel at emergency.
inline void SetGroup(DocumentState& s, int group, const std::vector<ChannelRow>& rows,
                     int emergency = 0) {
    ChannelTable& t = s.document.channels;
    t.ChannelCount[size_t(group)] = int16_t(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ChannelRecord& r = t.records[size_t(group)][i];
        const ChannelRow& row = rows[i];
        r.ChannelNo = int16_t(row.channel);
        r.InUse = 1;
        r.RxFreq = FixedText<8>::fromBytes(DisplayToStored(row.rx.toMHzText()));
        r.TxFreq = FixedText<8>::fromBytes(DisplayToStored(row.tx.toMHzText()));
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            r.*s.member = row.switches[s.id];
    }
    if (emergency > 0)
        s.document.options().emergencyChannel(group) = int16_t(emergency - 1);
}

// The channel number of the group's emergency channel.
inline int Emergency(const DocumentState& s, int group) {
    return s.document.options().emergencyChannel(group) + 1;
}

// The channel numbers of group in record order.
inline std::vector<int> RecordOrder(const DocumentState& s, int group) {
    std::vector<int> order;
    for (int p = 0; p < s.document.channels.ChannelCount[size_t(group)]; ++p)
        order.push_back(s.document.channels.records[size_t(group)][size_t(p)].ChannelNo);
    return order;
}

} // namespace test
} // namespace qm

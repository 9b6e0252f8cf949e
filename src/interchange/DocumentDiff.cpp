/*
 * Builds the list of differences between two documents, as lines of text in the chosen language.
 * DocumentDifferences makes a Differ, and run compares in a fixed order. It starts with band and
 * model code, then the model record (for two data files only). Next come each group's channels and
 * emergency channel, the options, and both message lines, then the settings with no editor (data
 * files only). Last are the raw bytes, and only when both sides are the same kind and both have
 * bytes. Each finding is appended to m_lines. storedBytes reads whether m_lines is still empty, so
 * it must stay last.
 */
#include "interchange/DocumentDiff.h"

#include "editors/ChannelRows.h"
#include "model/MessageImage.h"
#include "model/OptionFields.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace qm {
namespace {

QString change(const QString& from, const QString& to) {
    return QStringLiteral("%1 -> %2").arg(from, to);
}

template <std::size_t N> QString fieldText(const FixedText<N>& f) {
    return QString::fromLatin1(f.meaningful());
}

class Differ {
public:
    // m_images looks only at side a. storedBytes runs only when m_sameKind holds, so there both
    // sides are radio images.
    Differ(const DiffSide& a, const DiffSide& b, int languageId)
        : m_a(a.state), m_b(b.state), m_bytesA(a.bytes), m_bytesB(b.bytes),
          m_sameKind(a.source == b.source), m_images(a.source == DocumentSource::RadioImage),
          m_language(languageId), m_fullDocuments(a.source == DocumentSource::DataFile &&
                                                  b.source == DocumentSource::DataFile) {}

    QStringList run() {
        if (m_a.bandText != m_b.bandText)
            add(say(TextId::DiffBand, change(m_a.bandText, m_b.bandText)));
        if (m_a.modelCode != m_b.modelCode)
            add(say(TextId::DiffModelCode, change(m_a.modelCode, m_b.modelCode)));
        if (m_fullDocuments)
            modelRecord();
        for (int g = 0; g < kGroupCount; ++g)
            group(g);
        options();
        message(1, m_a.document.MessageLine1, m_b.document.MessageLine1);
        message(2, m_a.document.MessageLine2, m_b.document.MessageLine2);
        if (m_fullDocuments)
            settingsWithoutEditor();
        // Raw bytes are compared only between documents of the same kind; an empty byte array on
        // either side skips this.
        if (m_sameKind && !m_bytesA.isEmpty() && !m_bytesB.isEmpty())
            storedBytes();
        return m_lines;
    }

private:
    void add(const QString& line) { m_lines << line; }
    QString text(TextId id) const { return qm::text(id, m_language); }
    // The text of id with its one value put in; the value is never read for place markers.
    QString say(TextId id, const QString& value) const { return text(id).arg(value); }
    // A switch in the words of the channel window's list.
    QString switchText(const ChannelSwitchInfo& s, bool on) const {
        return text(on ? s.onText : s.offText);
    }

    void modelRecord() {
        const ModelRecord& a = m_a.document.model;
        const ModelRecord& b = m_b.document.model;
        if (a.ModelType != b.ModelType)
            add(say(TextId::DiffModelType,
                    change(QString::number(a.ModelType), QString::number(b.ModelType))));
        if (a.Date != b.Date)
            add(say(TextId::DiffCreationDate, change(fieldText(a.Date), fieldText(b.Date))));
        if (a.SoftVersion != b.SoftVersion)
            add(say(TextId::DiffRadioSoftware,
                    change(fieldText(a.SoftVersion), fieldText(b.SoftVersion))));
    }

    // Receive, transmit and every switch with its header, joined by the separator; a channel
    // present on one side only is shown this way.
    QString describe(const ChannelRow& r) const {
        QStringList parts{say(TextId::DiffReceive, r.rx.toMHzText()),
                          say(TextId::DiffTransmit, r.tx.toMHzText())};
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            parts << text(s.header) + ' ' + switchText(s, r.switches[s.id]);
        return parts.join(text(TextId::DiffPartSeparator));
    }

    // Rows are keyed by channel number. try_emplace keeps the first row when a number repeats, and
    // numbers outside 1 to kChannelsPerGroup are never visited.
    void group(int g) {
        std::map<int, ChannelRow> a, b;
        for (const ChannelRow& r : GroupRows(m_a, g))
            a.try_emplace(r.channel, r);
        for (const ChannelRow& r : GroupRows(m_b, g))
            b.try_emplace(r.channel, r);
        for (int n = 1; n <= kChannelsPerGroup; ++n) {
            const auto ia = a.find(n);
            const auto ib = b.find(n);
            const auto at = [this, g, n](const QString& what) {
                return text(TextId::DiffChannel).arg(GroupLetter(g), QString::number(n), what);
            };
            if (ia == a.end() && ib == b.end())
                continue;
            // A channel only on side a was removed, one only on side b was added. When both have
            // it, each differing field gets its own line.
            if (ib == b.end()) {
                add(at(say(TextId::DiffRemoved, describe(ia->second))));
                continue;
            }
            if (ia == a.end()) {
                add(at(say(TextId::DiffAdded, describe(ib->second))));
                continue;
            }
            const ChannelRow& x = ia->second;
            const ChannelRow& y = ib->second;
            if (x.rx != y.rx)
                add(at(say(TextId::DiffReceive, change(x.rx.toMHzText(), y.rx.toMHzText()))));
            if (x.tx != y.tx)
                add(at(say(TextId::DiffTransmit, change(x.tx.toMHzText(), y.tx.toMHzText()))));
            for (const ChannelSwitchInfo& s : kChannelSwitches)
                if (x.switches[s.id] != y.switches[s.id])
                    add(at(
                        text(s.header) + ' ' +
                        change(switchText(s, x.switches[s.id]), switchText(s, y.switches[s.id]))));
        }
        // Emergency channels are shown as the stored value plus one, so a stored 0 appears as 1.
        const int ea = m_a.document.options().emergencyChannel(g);
        const int eb = m_b.document.options().emergencyChannel(g);
        if (ea != eb)
            add(text(TextId::DiffEmergency)
                    .arg(GroupLetter(g), change(QString::number(ea + 1), QString::number(eb + 1))));
    }

    // The label and the shown value of an option, in the options window's words.
    struct Shown {
        QString label;
        QString value;
    };

    // An option is shown through its list entry, its check box caption and state, or else its raw
    // field name and number.
    Shown shown(const OptionFieldInfo& info, const OptionRecord& record) const {
        if (info.list >= 0) {
            QString label = optionListLabel(info.list, m_language);
            QString unit;
            // "Time Out Timer(TOT)[s]": the unit in brackets goes behind the values.
            const qsizetype open = label.lastIndexOf(QLatin1Char('['));
            // For "Time Out Timer(TOT)[s]", open points at '['. The length is size - open - 2,
            // which gives unit "s" and the label "Time Out Timer(TOT)". A label starting with '['
            // is left whole.
            if (open > 0 && label.endsWith(QLatin1Char(']'))) {
                unit = label.mid(open + 1, label.size() - open - 2);
                label.truncate(open);
            }
            const int position = ShownListPosition(record, info.list);
            QString value = optionListEntry(info.list, position, m_language);
            // The unit follows only numbers: not a list's off entry at position 0, and not a list
            // made of words. So "30" becomes "30 s".
            const bool offEntry = optionLists()[size_t(info.list)].off && position == 0;
            if (!unit.isEmpty() && !offEntry && optionLists()[size_t(info.list)].words.empty())
                value += ' ' + unit;
            return {label, value};
        }
        if (info.checkBox >= 0)
            return {
                optionCheckBoxes()[size_t(info.checkBox)].caption.text(m_language),
                text(ShownCheckState(record, info.checkBox) ? TextId::DiffOn : TextId::DiffOff)};
        return {QString::fromLatin1(info.name), QString::number(record[info.field])};
    }

    void options() {
        const OptionRecord& a = m_a.document.options();
        const OptionRecord& b = m_b.document.options();
        for (const OptionFieldInfo& info : optionFields()) {
            const int number = static_cast<int>(info.field);
            // Every field numbered from EmergencyChannelA to EmergencyChannelF is skipped here,
            // because group reports them.
            const bool emergency = number >= static_cast<int>(OptionField::EmergencyChannelA) &&
                                   number <= static_cast<int>(OptionField::EmergencyChannelF);
            if (emergency || a[info.field] == b[info.field])
                continue; // the emergency channels are told with their group
            // Document-kind options are compared only when both sides are data files.
            if (info.kind == OptionKind::Document && !m_fullDocuments)
                continue;
            Shown sa = shown(info, a);
            const Shown sb = shown(info, b);
            QString from = sa.value;
            QString to = sb.value;
            // When the shown texts are alike, DiffStored puts each stored number beside its shown
            // text, so the line still tells the two values apart.
            if (from == to) {
                // Two stored values the window shows alike (one outside its list).
                from = text(TextId::DiffStored).arg(from, QString::number(a[info.field]));
                to = text(TextId::DiffStored).arg(to, QString::number(b[info.field]));
            }
            add(text(TextId::DiffOption).arg(sa.label, change(from, to)));
        }
    }

    // Message lines are compared as ShowMessageLine shows them. Stored differences it hides are
    // left to the byte comparison.
    void message(int line, const FixedText<32>& a, const FixedText<32>& b) {
        const QString ta = ShowMessageLine(a);
        const QString tb = ShowMessageLine(b);
        if (ta != tb)
            add(text(TextId::DiffMessageLine)
                    .arg(QString::number(line), change(QLatin1Char('"') + ta + QLatin1Char('"'),
                                                       QLatin1Char('"') + tb + QLatin1Char('"'))));
    }

    // A single line covers a difference in any of these blocks, lists or counts.
    void settingsWithoutEditor() {
        const RadioDocument& a = m_a.document;
        const RadioDocument& b = m_b.document;
        const OptionBlock& oa = a.optionBlock;
        const OptionBlock& ob = b.optionBlock;
        if (oa.KeyA != ob.KeyA || oa.KeyB != ob.KeyB || oa.ScanSettings != ob.ScanSettings ||
            oa.Dtmf != ob.Dtmf || oa.FleetSync != ob.FleetSync || a.DtmfCount != b.DtmfCount ||
            a.DtmfList != b.DtmfList || a.TestFrequencyCount != b.TestFrequencyCount ||
            a.TestFrequencies != b.TestFrequencies || a.FleetSyncCount != b.FleetSyncCount ||
            a.FleetSyncList != b.FleetSyncList)
            add(text(TextId::DiffOtherSettings));
    }

    // "1 byte ..." or "N bytes ..."; nothing for none.
    void count(qsizetype n, TextId one, TextId many) {
        // The single form is used for exactly one; zero adds nothing.
        if (n == 1)
            add(text(one));
        else if (n > 1)
            add(text(many).arg(n));
    }

    void storedBytes() {
        // This must be read before any line is added below, since count appends to m_lines.
        const bool fieldsAgree = m_lines.isEmpty();
        // Two full images: each differing byte is counted as outside the transferred memory,
        // inside bytes a field reads, or unused.
        if (m_images && m_bytesA.size() == kImageSize && m_bytesB.size() == kImageSize) {
            const std::vector<bool> used = BytesReadByFields();
            qsizetype unused = 0;
            qsizetype outside = 0;
            qsizetype inFields = 0;
            for (int i = 0; i < kImageSize; ++i) {
                if (m_bytesA[i] == m_bytesB[i])
                    continue;
                if (i >= kImageTransferEnd)
                    ++outside;
                else if (used[size_t(i)])
                    ++inFields;
                else
                    ++unused;
            }
            // Unused and outside bytes are reported even when fields differ. Bytes inside fields
            // are reported only when no field line explains them.
            count(unused, TextId::DiffUnusedBytesOne, TextId::DiffUnusedBytesMany);
            count(outside, TextId::DiffOutsideBytesOne, TextId::DiffOutsideBytesMany);
            // A differing byte a field is read from without a differing field: a bit no
            // window shows (a frequency's offset, an unused switch bit).
            if (fieldsAgree)
                count(inFields, TextId::DiffHiddenBytesOne, TextId::DiffHiddenBytesMany);
            return;
        }
        if (!fieldsAgree)
            return; // a changed field accounts for the bytes that differ
        // Any other pair counts the length difference as differing bytes. For 10 and 12 bytes with
        // one mismatch in the first 10, differing is 3.
        qsizetype differing = std::abs(m_bytesA.size() - m_bytesB.size());
        for (qsizetype i = 0; i < std::min(m_bytesA.size(), m_bytesB.size()); ++i)
            differing += m_bytesA[i] != m_bytesB[i] ? 1 : 0;
        count(differing, TextId::DiffHiddenBytesOne, TextId::DiffHiddenBytesMany);
    }

    // The bytes of the transferred memory that either image's document is read from: the
    // bit maps, the slots of the channels either image marks present, the option area
    // (without its one unused byte), the identity area and the message lines.
    std::vector<bool> BytesReadByFields() const {
        // Called only for two images of kImageSize bytes, so every map byte read below exists on
        // both sides.
        std::vector<bool> used(size_t(kImageSize), false);
        const auto mark = [&used](int from, int to) {
            for (int i = from; i < to; ++i)
                used[size_t(i)] = true;
        };
        mark(kPresentMapStart, kOptionAreaEnd);
        // The unused byte is cleared after the range around it has been marked; doing it the other
        // way round would leave it marked.
        used[size_t(kOptionUnusedByte)] = false;
        mark(kIdentityStart, kIdentityStart + kIdentitySize);
        mark(kMessageAreaStart, kImageTransferEnd);
        for (int g = 0; g < kGroupCount; ++g)
            for (int n = 1; n <= kChannelsPerGroup; ++n) {
                const int map = channelMapByte(kPresentMapStart, g, n);
                // A slot counts as read when either image marks the channel present.
                if ((uint8_t(m_bytesA[map]) | uint8_t(m_bytesB[map])) & channelMapBit(n))
                    mark(channelSlotAddress(g, n), channelSlotAddress(g, n) + kChannelSlotSize);
            }
        return used;
    }

    // The one byte inside the option area range that no field reads.
    static constexpr int kOptionUnusedByte = 7551;

    // The Differ keeps references, so both sides must outlive run.
    const DocumentState& m_a;
    const DocumentState& m_b;
    const QByteArray& m_bytesA;
    const QByteArray& m_bytesB;
    bool m_sameKind;
    bool m_images;
    int m_language;
    bool m_fullDocuments;
    // Collected findings in run's order; storedBytes treats an empty list as fields agreeing.
    QStringList m_lines;
};

} // namespace

QStringList DocumentDifferences(const DiffSide& a, const DiffSide& b, int languageId) {
    return Differ(a, b, languageId).run();
}

} // namespace qm

/*
 * Converts the document into one JSON object: format and version tags, model and band data, each
 * channel group with its channels, each option with its stored value and the English text the
 * window shows, and the two message lines. Frequencies are given in hertz as numbers, or as null
 * when the stored text is not a valid frequency.
 */
#include "cli/DocumentJson.h"

#include "editors/ChannelRows.h"
#include "model/ChannelFields.h"
#include "model/ChannelImage.h"
#include "model/Frequency.h"
#include "model/MessageImage.h"
#include "model/OptionFields.h"

#include <QJsonArray>

#include <algorithm>
#include <vector>

namespace qm::cli {

namespace {

template <std::size_t N> QString fieldText(const FixedText<N>& f) {
    // Only the meaningful part of the fixed-width field is kept, read as Latin-1.
    return QString::fromLatin1(f.meaningful());
}

QJsonValue hertz(const FixedText<8>& stored) {
    if (const Frequency f = Frequency::fromStored(stored); f.valid())
        return double(f.hz());
    return QJsonValue::Null;
}

// "Tot" -> "tot", "RbFrequency" -> "rbFrequency".
QString camelCase(const char* name) {
    QString key = QString::fromLatin1(name);
    // Only the first character changes, and an empty name stays empty.
    if (!key.isEmpty())
        key[0] = key[0].toLower();
    return key;
}

QJsonObject channelJson(const ChannelRecord& r) {
    QJsonObject channel{
        {"channel", r.ChannelNo},
        {"rxHz", hertz(r.RxFreq)},
        {"txHz", hertz(r.TxFreq)},
    };
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        channel.insert(QLatin1String(s.jsonKey), r.*s.member == 1);
    return channel;
}

QJsonObject groupJson(const RadioDocument& doc, int g) {
    const int count = ChannelCountOf(doc.channels, g);
    std::vector<const ChannelRecord*> records;
    for (int p = 0; p < count; ++p)
        records.push_back(&doc.channels.records[size_t(g)][size_t(p)]);
    // Ordered by channel number; the sort is stable, so records with the same number keep their
    // slot order.
    std::stable_sort(
        records.begin(), records.end(),
        [](const ChannelRecord* a, const ChannelRecord* b) { return a->ChannelNo < b->ChannelNo; });
    QJsonArray channels;
    for (const ChannelRecord* r : records)
        channels.append(channelJson(*r));
    const QJsonValue emergency =
        count > 0 ? QJsonValue(doc.options().emergencyChannel(g) + 1) : QJsonValue::Null;
    return {{"group", GroupLetter(g)},
            {"channelCount", count},
            {"emergencyChannel", emergency},
            {"channels", channels}};
}

QString shownOption(const OptionRecord& record, const OptionFieldInfo& info) {
    if (info.list >= 0)
        return optionListEntry(info.list, ShownListPosition(record, info.list), kEnglish);
    if (info.checkBox >= 0)
        return ShownCheckState(record, info.checkBox) ? QStringLiteral("on")
                                                      : QStringLiteral("off");
    // The emergency channels: the channel number the channel window's list shows.
    return QString::number(record[info.field] + 1);
}

QJsonObject modelJson(const ModelRecord& m) {
    return {
        {"code", fieldText(m.ModelCode)},
        {"typeCode", m.ModelType},
        {"bandFlag", m.BandFlag},
        {"date", fieldText(m.Date)},
        {"softwareVersion", fieldText(m.SoftVersion)},
        {"codeCopy", fieldText(m.ModelCodeCopy)},
        {"bandFlagCopy", m.BandFlagCopy},
        {"marker", m.Marker},
    };
}

} // namespace

QJsonObject DocumentToJson(const DocumentState& state) {
    const RadioDocument& doc = state.document;

    QJsonArray groups;
    for (int g = 0; g < kGroupCount; ++g)
        groups.append(groupJson(doc, g));

    QJsonObject options;
    for (const OptionFieldInfo& info : optionFields())
        options.insert(camelCase(info.name),
                       QJsonObject{{"value", doc.options()[info.field]},
                                   {"shown", shownOption(doc.options(), info)}});

    // A stored group outside the range is clamped, so even a damaged value gives a valid group
    // letter.
    const int currentGroup = std::clamp<int>(doc.channels.CurrentGroup, 0, kGroupCount - 1);
    return {
        {"format", QString::fromLatin1(kDocumentJsonFormat)},
        {"version", kDocumentJsonVersion},
        {"fileVersion", fieldText(doc.Version)},
        {"modelName", state.modelDisplayName},
        {"bandFlag", BandFlagOf(state.bandText)},
        {"bandText", state.bandText},
        {"bandLowerHz", double(state.bandLower.hz())},
        {"bandUpperHz", double(state.bandUpper.hz())},
        {"currentGroup", GroupLetter(currentGroup)},
        {"groups", groups},
        {"model", modelJson(doc.model)},
        {"options", options},
        {"message", QJsonObject{{"line1", ShowMessageLine(doc.MessageLine1)},
                                {"line2", ShowMessageLine(doc.MessageLine2)}}},
    };
}

} // namespace qm::cli

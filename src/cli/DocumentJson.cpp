#include "cli/DocumentJson.h"

#include "cli/DocumentView.h"
#include "editors/MessageLines.h"

#include <QJsonArray>

namespace qm::cli {

namespace {

// The text of a fixed field up to its first NUL, trailing blanks removed.
template <std::size_t N> QString fieldText(const FixedText<N>& f) {
    return QString::fromLatin1(f.meaningful());
}

QJsonObject channelJson(const ChannelLine& c) {
    const ChannelRecord& r = *c.record;
    return {
        {"ChannelNo", r.ChannelNo}, {"InUse", r.InUse}, {"RxFreq", c.rx}, {"TxFreq", c.tx},
        {"Scan", r.Scan},           {"Busy", r.Busy},   {"Echo", r.Echo}, {"HiCut", r.HiCut},
        {"Plus10k", r.Plus10k},     {"NbAnl", r.NbAnl}, {"Rb", r.Rb},     {"RxOffset", r.RxOffset},
        {"TxOffset", r.TxOffset},
    };
}

QJsonObject modelJson(const ModelRecord& m) {
    return {
        {"ModelCode", fieldText(m.ModelCode)},
        {"ModelType", m.ModelType},
        {"BandFlag", m.BandFlag},
        {"Date", fieldText(m.Date)},
        {"SoftVersion", fieldText(m.SoftVersion)},
        {"ModelCodeCopy", fieldText(m.ModelCodeCopy)},
        {"BandFlagCopy", m.BandFlagCopy},
        {"Marker", m.Marker},
    };
}

} // namespace

QJsonObject DocumentToJson(AppContext& ctx) {
    // Entries in English, so that scripts see the same texts whatever the user's language.
    const DocumentView view = ViewDocument(ctx, kEnglish);
    const RadioDocument& doc = ctx.doc.document;

    QJsonArray groups;
    for (const GroupView& g : view.groups) {
        QJsonArray channels;
        for (const ChannelLine& c : g.channels)
            channels.append(channelJson(c));
        groups.append(QJsonObject{{"group", g.letter},
                                  {"ChannelCount", g.count},
                                  {"EmergencyChannel", g.emergencyChannel},
                                  {"channels", channels}});
    }

    QJsonObject options;
    QJsonObject entries;
    for (const OptionView& o : view.options) {
        options.insert(o.name, o.value);
        if (o.isList)
            entries.insert(o.name, o.shown);
    }

    return {
        {"Version", fieldText(doc.Version)},
        {"CurrentGroup", doc.channels.CurrentGroup},
        {"ModelDisplayName", ctx.doc.modelDisplayName},
        {"ModelCode", ctx.doc.modelCode},
        {"BandText", ctx.doc.bandText},
        {"BandLowerMHz", ctx.doc.bandLowerMHz},
        {"BandUpperMHz", ctx.doc.bandUpperMHz},
        {"groups", groups},
        {"model", modelJson(doc.model)},
        {"options", options},
        {"optionEntries", entries},
        {"MessageLine1", ShowMessageLine(doc.MessageLine1)},
        {"MessageLine2", ShowMessageLine(doc.MessageLine2)},
    };
}

} // namespace qm::cli

#include "Templates.h"

#include "editors/ChannelStore.h"
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"

#include <QTemporaryDir>

#include <array>

namespace qm::installdata {

namespace {

// Group A of the factory template, inside both bands (28.0 .. 29.7 MHz): the CW QRP
// frequency, the SSB calling frequency and its neighbours, AM, the FM simplex calling
// frequency and three FM repeater pairs (receive on the output, transmit 100 kHz lower).
constexpr std::array kGroupAPlan{
    PlannedChannel{1, "28.060000", ""},          PlannedChannel{2, "28.300000", ""},
    PlannedChannel{3, "28.400000", ""},          PlannedChannel{4, "28.500000", ""},
    PlannedChannel{5, "29.000000", ""},          PlannedChannel{6, "29.300000", ""},
    PlannedChannel{7, "29.600000", ""},          PlannedChannel{8, "29.620000", "29.520000"},
    PlannedChannel{9, "29.640000", "29.540000"}, PlannedChannel{10, "29.660000", "29.560000"},
};
// The emergency channel of group A: the FM simplex calling frequency.
constexpr int kGroupAEmergencyChannel = 7;

// Any message while the templates are built is a fault of the build: it is kept and the
// build fails with it.
class BuildPrompt : public Prompt {
public:
    QStringList shown;
    PromptAnswer ask(PromptKind, const QString& text, PromptIcon, PromptButtons,
                     const QString&) override {
        shown << text;
        return PromptAnswer::Cancel;
    }
    QString askOpenFile(const QString&, const QString&) override { return {}; }
    QString askSaveFile(const QString&, const QString&) override { return {}; }
};

bool save(AppContext& ctx, BuildPrompt& prompt, const QString& path, QString& error) {
    ctx.doc.document.channels.CurrentGroup = 0;
    if (!prompt.shown.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(path, prompt.shown.join(QLatin1String("; ")));
        return false;
    }
    if (const DataFileSave saved = SaveDataFile(ctx, path); !saved) {
        error = QStringLiteral("%1: %2").arg(path, saved.cause);
        return false;
    }
    return true;
}

} // namespace

bool WriteTemplates(const QString& initFolder, int bandFlag, QString& error) {
    BuildPrompt prompt;
    AppContext ctx(prompt);
    // The program folder has no Init folder, so the start-up document is the initial values.
    QTemporaryDir emptyProgramFolder;
    ctx.paths.programFolder = emptyProgramFolder.path();
    SetBand(ctx.doc, BandTextOf(bandFlag));
    InitialiseNewDocument(ctx);

    const QString prefix = QStringLiteral("%1/%2_").arg(initFolder).arg(bandFlag);
    if (!save(ctx, prompt, prefix + QStringLiteral("QM-8300_New.dat"), error))
        return false;

    ctx.doc.document.channels.CurrentGroup = 0;
    for (const auto& ch : kGroupAPlan) {
        // Through the channel window's one entry, so the plan obeys the same rules as an
        // edit; an empty transmit frequency means the receive frequency.
        ApplyChannelCell(ctx, ch.channelNo, kColumnRxFreq, QString::fromLatin1(ch.rxMHz));
        ApplyChannelCell(ctx, ch.channelNo, kColumnTxFreq, QString::fromLatin1(ch.txMHz));
    }
    ctx.doc.document.options().emergencyChannel(0) = kGroupAEmergencyChannel - 1;
    RefreshEmergencyChannels(ctx);
    return save(ctx, prompt, prefix + QStringLiteral("QM-8300.dat"), error);
}

} // namespace qm::installdata

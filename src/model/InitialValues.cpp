/*
 * Builds the document used when no file or radio supplies one: fixed option values, channel 1 of
 * each group at a preset frequency, the settings blocks, six test frequencies from a table
 * computed from band limits, and the model record. InitialiseNewDocument resets the context,
 * builds that document, loads the band's "_New" template over it, applies the state's model record
 * and Version again, and copies the result into saved. Template paths take their leading digit
 * from the band flag of the current band text, so the band must be set before these calls.
 */
#include "model/InitialValues.h"

#include "model/AppContext.h"
#include "model/DataFile.h"
#include "model/Frequency.h"

namespace qm {
namespace {

// OptionRecord fields 1..45.
constexpr std::array<int16_t, kOptionFieldCount> kInitialOptions = {
    2,  105, 2,   105, 3, 1,  0,  4, 0, 60, 110, 160, // 1..12
    1,  1,   1,   1,   1, 1,                          // 13..18 modes enabled
    0,  0,   0,                                       // 19..21
    9,  9,   9,                                       // 22..24 squelch delays
    0,  0,   0,   0,   0, 0,                          // 25..30 emergency channels
    31, 15,                                           // 31..32 gains
    0,  0,   0,   0,   0, 0,                          // 33..38 feature switches
    1,  1,   100, 0,   0, 31, 31,                     // 39..45
};

// Index g is the frequency of channel 1 of group g. InitialChannelFrequency uses at(), which
// throws std::out_of_range for a group outside 0..5.
constexpr std::array<const char*, kGroupCount> kInitialFrequencies = {
    "28.015000", "28.145000", "28.115000", "28.085000", "28.055000", "28.025000"};

struct BandRow {
    const char* text;
    double lower;
    double upper;
};
constexpr std::array<BandRow, 6> kTestBands = {{{"136 - 174 MHz", 136, 174},
                                                {"245 - 246 MHz", 255, 256},
                                                {"350 - 390 MHz", 350, 390},
                                                {"400 - 470 MHz", 400, 470},
                                                {"470 - 512 MHz", 470, 512},
                                                {"450 - 520 MHz", 450, 520}}};

// The decimal text of a value as the radio software wrote it: 15 significant digits, so that
// 136 + 0.05 reads "136.05".
QString decimalText(double v) {
    // 'g' with 15 significant digits gives the shortest form for round values too: 155.0 prints
    // "155", not "155.000000".
    return QString::number(v, 'g', 15);
}

TestFrequencyRow makeRow(const BandRow& band) {
    TestFrequencyRow row{QString::fromLatin1(band.text), band.lower, band.upper, {}, {}};
    // Four of the six entries sit around the midpoint. For 136 - 174 MHz, m is 155: receive is
    // 155.05, 136.05, 173.95, 155, 155.2 and 155.4, and transmit is 155.1, 136.1, 173.9, 155,
    // 155.2 and 155.4.
    const double m = (band.lower + band.upper) / 2;
    const std::array<double, 6> rx = {m + 0.05, band.lower + 0.05, band.upper - 0.05,
                                      m,        m + 0.2,           m + 0.4};
    const std::array<double, 6> tx = {m + 0.1, band.lower + 0.1, band.upper - 0.1,
                                      m,       m + 0.2,          m + 0.4};
    for (int i = 0; i < 6; ++i) {
        row.rx[i] = decimalText(rx[i]);
        row.tx[i] = decimalText(tx[i]);
    }
    return row;
}

} // namespace

const std::array<TestFrequencyRow, 6>& DefaultTestFrequencyTable() {
    // The table is built once, on the first call, as a function-local static; later calls return
    // the same array by reference.
    static const std::array<TestFrequencyRow, 6> table = [] {
        std::array<TestFrequencyRow, 6> t;
        for (int b = 0; b < 6; ++b)
            t[b] = makeRow(kTestBands[b]);
        return t;
    }();
    return table;
}

int TestFrequencyRowFor(const QString& bandText) {
    const auto& table = DefaultTestFrequencyTable();
    // Only the first 13 characters are compared, which is the length of a text like "136 - 174
    // MHz". An unmatched band falls back to row 0.
    for (int b = 0; b < int(table.size()); ++b)
        if (table[b].bandText == bandText.left(13))
            return b;
    return 0;
}

QString InitialChannelFrequency(int group) {
    return QString::fromLatin1(kInitialFrequencies.at(group));
}

RadioDocument InitialDocument(const DocumentState& state, const QDate& today) {
    RadioDocument doc;
    doc.Version = FixedText<4>::fromBytes("V600");

    doc.channels.CurrentGroup = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        doc.channels.ChannelCount[g] = 1;
        ChannelRecord& r = doc.channels.records[g][0];
        r.ChannelNo = 1;
        r.InUse = 1;
        // "28.015000" becomes "28015000", which fills all eight bytes, so fromBytes adds no
        // blanks.
        r.RxFreq = FixedText<8>::fromBytes(DisplayToStored(InitialChannelFrequency(g)));
        r.TxFreq = r.RxFreq;
        r.Scan = 1;
        r.Echo = 1;
    }

    OptionBlock& block = doc.optionBlock;
    block.options.values = kInitialOptions;
    block.KeyA = 255;
    block.KeyB = 10;
    block.ScanSettings = {0, 255, 31, 51, 1, 3, 3};
    block.Dtmf.head = {0, 0, 10, 0, 0, 1};
    block.Dtmf.text1 = FixedText<10>::fromBytes("000");
    block.Dtmf.middle = {0, 10, 0, 0, 0};
    // withNul of an empty text gives one NUL followed by nine blanks, which meaningful() reads as
    // empty.
    block.Dtmf.text2 = FixedText<10>::withNul({});
    block.Dtmf.tail = 0;
    block.FleetSync = {255, 0, 0, 400, 10, 1};
    doc.DtmfCount = 0;
    doc.FleetSyncCount = 0;

    // The test row follows the current band text.
    const TestFrequencyRow& row = DefaultTestFrequencyTable()[TestFrequencyRowFor(state.bandText)];
    doc.TestFrequencyCount = 6;
    for (int i = 0; i < 6; ++i) {
        TestFrequencyEntry& e = doc.TestFrequencies[i];
        e.number = int16_t(i + 1);
        // withNul ends a stored text shorter than eight bytes with a NUL, so meaningful() stops
        // there.
        e.rx = FixedText<8>::withNul(DisplayToStored(row.rx[i]));
        e.tx = FixedText<8>::withNul(DisplayToStored(row.tx[i]));
        e.a = 15;
        e.b = 15;
    }

    doc.MessageLine1 = FixedText<32>::withNul({});
    doc.MessageLine2 = FixedText<32>::withNul({});

    ApplyStateToModelRecord(doc, state);
    // The date is stored as eight digits: year, month, day.
    doc.model.Date = FixedText<8>::fromBytes(today.toString(QStringLiteral("yyyyMMdd")).toLatin1());
    doc.model.SoftVersion = FixedText<5>::fromBytes("V6.00");
    doc.model.BandFlagCopy = int16_t(BandFlagOf(state.bandText));
    doc.model.Marker = 67;
    return doc;
}

QString TemplatePath(const AppContext& ctx, bool factory) {
    // The band flag is the first character of the file name: "1" for the band 1 text, "0" for any
    // other.
    const QString digit = QString::number(BandFlagOf(ctx.doc.bandText));
    const QString name =
        factory ? QStringLiteral("_QM-8300.dat") : QStringLiteral("_QM-8300_New.dat");
    return ctx.paths.programFolder + QStringLiteral("/Init/") + digit + name;
}

void InitialiseNewDocument(AppContext& ctx, const QDate& today) {
    // The placeholder path is set together with hasNoFile.
    ctx.doc.hasNoFile = true;
    ctx.doc.currentFilePath = QStringLiteral("new.dat");
    ctx.doc.document = InitialDocument(ctx.doc, today);
    // The viewer shows only a freshly decoded record; nothing of an earlier radio remains.
    ctx.info = InformationRecord{};
    ctx.infoRead = false;
    // The template is read from the program's Init folder for the current band flag.
    LoadTemplateFile(ctx, TemplatePath(ctx, false));
    // The model record and Version are set again after the template, so the state's values replace
    // whatever the template loaded for them.
    ApplyStateToModelRecord(ctx.doc.document, ctx.doc);
    ctx.doc.document.Version = FixedText<4>::fromBytes("V600");
    // saved is copied last, after the template, so the new document compares equal to it and
    // counts as unmodified.
    ctx.doc.saved = ctx.doc.document;
}

void InitialiseNewDocument(AppContext& ctx) {
    InitialiseNewDocument(ctx, QDate::currentDate());
}

void LoadNewTemplate(AppContext& ctx) {
    LoadTemplateFile(ctx, TemplatePath(ctx, false));
}

void LoadFactoryTemplate(AppContext& ctx) {
    LoadTemplateFile(ctx, TemplatePath(ctx, true));
}

} // namespace qm

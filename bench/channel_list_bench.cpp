// Benchmark of the channel list work a user waits for: a full document (six groups of 60
// channels) exported as CSV, imported back, copied to clipboard text, pasted over a group,
// sorted and moved; and a published list of 200,000 rows in another tool's layout (most of
// them of other bands or beyond the radio's 360 channels) imported as "qm8300 import
// --skip-invalid" does it: its bytes read, planned, the report and the notices written, the
// plan applied. Each operation runs on a fresh copy of the document as many times as fit in
// about a second; printed: the mean time of one operation on the clock and in the processor.
//
//   channel_list_bench
#include "interchange/ChannelCsv.h"
#include "interchange/ChannelImport.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace qm;

namespace {

// Every channel of every group in use, receive frequencies descending within a group (so that
// the sort has all the work to do), every third channel a repeater channel.
DocumentState fullDocument() {
    DocumentState s;
    SetBand(s, BandTextOf(0));
    s.document = InitialDocument(s, QDate(2026, 12, 13));
    std::vector<ChannelRow> rows;
    for (int group = 0; group < kGroupCount; ++group)
        for (int channel = 1; channel <= 60; ++channel) {
            ChannelRow row;
            row.group = group;
            row.channel = channel;
            row.rx = Frequency::fromHz(29690000 - 10000LL * (channel * 2 + group));
            row.tx = channel % 3 == 0 ? Frequency::fromHz(row.rx.hz() - 100000) : row.rx;
            row.switches[ChannelSwitch::Scan] = channel % 2 == 0;
            rows.push_back(row);
        }
    const RowEdit edit = ReplaceGroups(s, rows);
    if (edit.refused()) {
        std::fprintf(stderr, "channel_list_bench: %s\n", qPrintable(edit.refusalText(kEnglish)));
        std::exit(1);
    }
    s.saved = s.document;
    return s;
}

// A list of rows in the generic layout of a common programming tool: Locations 1, 2, 3, ...,
// one row in a hundred inside the 10 m band, the others on 2 m repeaters (transmit outside
// the band too) or HF, every row with a name and a tone.
QByteArray publishedList(int rows) {
    QByteArray out = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                     "DtcsPolarity,Mode,TStep,Skip,Comment,\r\n";
    out.reserve(rows * 80);
    for (int i = 1; i <= rows; ++i) {
        QByteArray mhz;
        QByteArray duplex = ",0.000000";
        if (i % 100 == 0) {
            mhz = "29." + QByteArray::number(100000 + i % 600000).rightJustified(6, '0');
            duplex = "-,0.100000";
        } else if (i % 2) {
            mhz = "145." + QByteArray::number(100000 + i % 900000).rightJustified(6, '0');
            duplex = "-,0.600000";
        } else {
            mhz = "14." + QByteArray::number(i % 350000).rightJustified(6, '0');
        }
        out += QByteArray::number(i) + ",CH" + QByteArray::number(i) + "," + mhz + "," + duplex +
               ",Tone,88.5,88.5,023,NN,FM,5.00,,,\r\n";
    }
    return out;
}

// The processor time of this process so far, in ms: on a machine busy with other work it
// tells the cost of an operation better than the time on the clock.
double processorMs() {
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

void measure(const char* name, const DocumentState& start,
             const std::function<bool(DocumentState&)>& operation) {
    QElapsedTimer clock;
    clock.start();
    const double processorStart = processorMs();
    int runs = 0;
    while (clock.elapsed() < 1000 || runs < 3) {
        DocumentState state = start;
        if (!operation(state)) {
            std::fprintf(stderr, "channel_list_bench: %s failed\n", name);
            std::exit(1);
        }
        ++runs;
    }
    std::printf("%-48s %9.3f ms  (processor %9.3f ms, %d runs)\n", name,
                double(clock.nsecsElapsed()) / 1e6 / runs, (processorMs() - processorStart) / runs,
                runs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const DocumentState full = fullDocument();
    const QString csv = ExportChannelsCsv(full, std::nullopt);
    const std::vector<ChannelRow> groupA = GroupRows(full, 0);
    const QString clipboard = ChannelRowsToClipboard(groupA);
    std::vector<int> half;
    for (int row = 2; row <= 31; ++row)
        half.push_back(row);

    std::printf("full document: 360 channels, CSV %lld bytes\n",
                static_cast<long long>(csv.size()));
    measure("export all groups as CSV", full,
            [](DocumentState& s) { return !ExportChannelsCsv(s, std::nullopt).isEmpty(); });
    measure("import 360 channels from CSV", full,
            [&csv](DocumentState& s) { return ImportChannelsCsv(s, csv, std::nullopt).ok(); });
    measure("copy group A to clipboard text", full, [](DocumentState& s) {
        return !ChannelRowsToClipboard(CopyRows(s, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})).isEmpty();
    });
    measure("paste 60 channels from clipboard text", full, [&clipboard](DocumentState& s) {
        const ChannelTextRead read = ChannelRowsFromClipboard(clipboard, s, 1);
        return read.ok() && !PasteRows(s, 1, 1, read.rows).refused();
    });
    const QByteArray published = publishedList(200000);
    std::printf("published list: 200000 rows, %lld bytes\n",
                static_cast<long long>(published.size()));
    for (const bool renumber : {false, true}) {
        ChannelImportOptions options;
        options.skipInvalid = true;
        options.renumber = renumber;
        measure(renumber ? "import 200000 rows, --skip-invalid --renumber"
                         : "import 200000 rows, --skip-invalid",
                full, [&published, options](DocumentState& s) {
                    const ChannelImportPlan plan = PlanChannelImport(published, s, options);
                    const QStringList told = plan.problemReport(kEnglish) +
                                             plan.noticeLines(kEnglish) +
                                             QStringList(plan.summary(kEnglish));
                    return plan.ok() && !told.isEmpty() &&
                           !ApplyChannelImport(s, plan).edit.refused();
                });
    }
    measure("sort a group of 60 by receive", full,
            [](DocumentState& s) { return !SortGroupByReceive(s, 2).refused(); });
    measure("move 30 rows down", full, [&half](DocumentState& s) {
        DeleteRows(s, 3, {60});
        return !MoveRows(s, 3, half, MoveDirection::Down).refused();
    });
    return 0;
}

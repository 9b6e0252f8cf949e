// Channel lists read from outside: the bytes as a channel list file planned and imported as
// "qm8300 import" and the import window do (any encoding, separator and numbering, with the
// options of the first byte), the decoded text imported all or nothing (ImportChannelsCsv),
// once with the Group column deciding and once into a chosen group, and the same bytes as
// tab-separated clipboard text pasted at a row of a group.
//
// Input: an options byte, then the file. Options: bit 0 the band of the document (the
// start-up document of band 0 or 1), bits 1..3 the chosen group (modulo 6), bits 4..7 the row
// the clipboard rows are pasted at (1..60); the same bits 4..7 are the plan's options: skip
// invalid rows, renumber, merge, and the chosen group as target (else the file's groups).
//
// Promises checked: a refused import or paste leaves the document byte for byte as it was and
// says why, every line of the reason names a line of the text (or none) and reads in both
// languages; a plan gives every row a fate (a taken row lands on a distinct channel inside
// the band, an invalid row says why on its own line), its report keeps to its lines, and
// applying it gives each named group exactly its taken rows (replace) or lays them over the
// group (merge) and keeps the other groups; an import that succeeds puts exactly the rows read
// into the groups they name and leaves every channel inside the band; exporting the result and
// importing that export again gives the same document (all groups, and the chosen group
// alone); rows pasted travel through the clipboard text and come back the same.
#include "FuzzInput.h"
#include "interchange/ChannelCsv.h"
#include "interchange/ChannelImport.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"

#include <QDate>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

using namespace qm;

// The start-up document of a band, computed once.
const DocumentState& startupDocument(int band) {
    static const auto make = [](int flag) {
        DocumentState s;
        SetBand(s, BandTextOf(flag));
        s.document = InitialDocument(s, QDate(2024, 3, 5));
        s.saved = s.document;
        return s;
    };
    static const DocumentState documents[2] = {make(0), make(1)};
    return documents[band];
}

int lineCount(const QString& text) {
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n'))
            ++lines;
        else if (text[i] == QLatin1Char('\r') &&
                 !(i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')))
            ++lines;
    }
    return lines;
}

void checkErrors(const std::vector<ChannelTextError>& errors, int lines) {
    QM_FUZZ_CHECK(!errors.empty());
    for (const ChannelTextError& e : errors) {
        QM_FUZZ_CHECK(e.line >= 0 && e.line <= lines);
        QM_FUZZ_CHECK(!e.text(kEnglish).isEmpty() && !e.text(kChinese).isEmpty());
    }
}

void printErrors(const std::vector<ChannelTextError>& errors) {
    for (const ChannelTextError& e : errors)
        std::fprintf(stderr, "  %s\n", qPrintable(e.text(kEnglish)));
}

bool inBand(const DocumentState& s, const FixedText<8>& stored) {
    const Frequency f = Frequency::fromStored(stored);
    return f.valid() && f >= s.bandLower && f <= s.bandUpper;
}

void checkInBand(const DocumentState& s) {
    const ChannelTable& t = s.document.channels;
    for (int g = 0; g < kGroupCount; ++g) {
        QM_FUZZ_CHECK(t.ChannelCount[g] >= 0 && t.ChannelCount[g] <= kChannelsPerGroup);
        for (int p = 0; p < t.ChannelCount[g]; ++p) {
            const ChannelRecord& r = t.records[size_t(g)][size_t(p)];
            QM_FUZZ_CHECK(inBand(s, r.RxFreq));
            QM_FUZZ_CHECK(r.TxFreq.meaningful().isEmpty() || inBand(s, r.TxFreq));
        }
    }
}

// The rows of group among rows, in channel order.
std::vector<ChannelRow> rowsOfGroup(const std::vector<ChannelRow>& rows, int group) {
    std::vector<ChannelRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [group](const ChannelRow& r) { return r.group == group; });
    std::sort(out.begin(), out.end(),
              [](const ChannelRow& a, const ChannelRow& b) { return a.channel < b.channel; });
    return out;
}

// Export of group (or every group) imported again leaves the document as it is.
void checkRoundTrip(const DocumentState& s, std::optional<int> group) {
    if (group && GroupRows(s, *group).empty())
        return; // nothing to export
    DocumentState again = s;
    const ChannelImport back = ImportChannelsCsv(again, ExportChannelsCsv(s, group), group);
    if (!back.ok())
        printErrors(back.errors);
    QM_FUZZ_CHECK(back.ok());
    QM_FUZZ_CHECK(SerializeDocument(again.document) == SerializeDocument(s.document));
}

void importCsv(const DocumentState& start, const QString& text, std::optional<int> target,
               int lines) {
    DocumentState s = start;
    const QByteArray before = SerializeDocument(s.document);
    const ChannelTextRead read = ChannelRowsFromCsv(text, start, target);
    const ChannelImport imported = ImportChannelsCsv(s, text, target);
    if (!imported.ok()) {
        checkErrors(imported.errors, lines);
        QM_FUZZ_CHECK(!imported.edit.changed);
        QM_FUZZ_CHECK(SerializeDocument(s.document) == before);
        return;
    }
    QM_FUZZ_CHECK(read.ok() && !read.rows.empty());
    checkInBand(s);
    for (int g = 0; g < kGroupCount; ++g) {
        const std::vector<ChannelRow> named = rowsOfGroup(read.rows, g);
        if (target)
            QM_FUZZ_CHECK(named.empty() || g == *target);
        if (named.empty())
            QM_FUZZ_CHECK(GroupRows(s, g) == GroupRows(start, g));
        else
            QM_FUZZ_CHECK(GroupRows(s, g) == named);
    }
    checkRoundTrip(s, std::nullopt);
    for (int g = 0; g < kGroupCount; ++g)
        checkRoundTrip(s, g);
}

void checkPlannedRows(const DocumentState& s, const ChannelImportPlan& plan, int lines) {
    int taken = 0;
    int invalid = 0;
    int empty = 0;
    std::set<std::pair<int, int>> landed;
    int lastLine = 0;
    for (const PlannedRow& row : plan.rows) {
        QM_FUZZ_CHECK(row.line > lastLine && row.line <= lines);
        lastLine = row.line;
        switch (row.fate) {
        case RowFate::Taken:
            ++taken;
            QM_FUZZ_CHECK(row.problems.empty());
            QM_FUZZ_CHECK(ValidGroup(row.row.group) && ValidChannel(row.row.channel));
            QM_FUZZ_CHECK(landed.insert({row.row.group, row.row.channel}).second);
            QM_FUZZ_CHECK(row.row.rx >= s.bandLower && row.row.rx <= s.bandUpper);
            QM_FUZZ_CHECK(row.row.tx >= s.bandLower && row.row.tx <= s.bandUpper);
            if (plan.options.targetGroup)
                QM_FUZZ_CHECK(row.row.group >= *plan.options.targetGroup);
            break;
        case RowFate::Invalid:
            ++invalid;
            QM_FUZZ_CHECK(!row.problems.empty());
            for (const ChannelTextError& e : row.problems) {
                QM_FUZZ_CHECK(e.line == row.line);
                QM_FUZZ_CHECK(!e.text(kEnglish).isEmpty() && !e.text(kChinese).isEmpty());
                QM_FUZZ_CHECK(!e.cause.text(kEnglish).isEmpty());
            }
            break;
        case RowFate::Empty:
            ++empty;
            QM_FUZZ_CHECK(row.problems.empty());
            break;
        }
    }
    QM_FUZZ_CHECK(taken == plan.taken && invalid == plan.invalid && empty == plan.empty);
}

// The plan of the bytes with options, and what applying it does.
void planImport(const DocumentState& start, const QByteArray& bytes,
                const ChannelImportOptions& options) {
    const ChannelImportPlan plan = PlanChannelImport(bytes, start, options);
    const int lines = lineCount(DecodeChannelListBytes(bytes).text);
    checkPlannedRows(start, plan, lines);
    for (const ChannelTextError& e : plan.fileErrors)
        QM_FUZZ_CHECK(e.line >= 0 && e.line <= lines && !e.text(kChinese).isEmpty());
    const QStringList report = plan.problemReport(kEnglish);
    QM_FUZZ_CHECK(report.size() <= 20 && plan.problemReport(kChinese).size() == report.size());
    QM_FUZZ_CHECK(report.isEmpty() == (plan.fileErrors.empty() && plan.invalid == 0));
    for (const QString& line : plan.noticeLines(kChinese))
        QM_FUZZ_CHECK(!line.isEmpty());
    QM_FUZZ_CHECK(!plan.summary(kEnglish).isEmpty());

    DocumentState s = start;
    const AppliedImport applied = ApplyChannelImport(s, plan);
    if (!plan.ok()) {
        QM_FUZZ_CHECK(applied.edit.refused() && !applied.edit.changed);
        QM_FUZZ_CHECK(SerializeDocument(s.document) == SerializeDocument(start.document));
        return;
    }
    if (applied.edit.refused())
        std::fprintf(stderr, "  %s\n", qPrintable(applied.edit.refusalText(kEnglish)));
    QM_FUZZ_CHECK(!applied.edit.refused());
    checkInBand(s);
    const std::vector<ChannelRow> taken = plan.takenRows();
    for (int g = 0; g < kGroupCount; ++g) {
        const std::vector<ChannelRow> named = rowsOfGroup(taken, g);
        const std::vector<ChannelRow> after = GroupRows(s, g);
        if (named.empty()) {
            QM_FUZZ_CHECK(after == GroupRows(start, g));
            continue;
        }
        const auto planned = std::find_if(plan.groups.begin(), plan.groups.end(),
                                          [g](const PlannedGroup& p) { return p.group == g; });
        QM_FUZZ_CHECK(planned != plan.groups.end() && planned->countAfter == int(after.size()));
        if (!options.merge) {
            QM_FUZZ_CHECK(after == named);
            continue;
        }
        for (const ChannelRow& row : named)
            QM_FUZZ_CHECK(std::find(after.begin(), after.end(), row) != after.end());
        for (const ChannelRow& kept : GroupRows(start, g))
            QM_FUZZ_CHECK(std::any_of(after.begin(), after.end(), [&](const ChannelRow& r) {
                return r.channel == kept.channel;
            }));
    }
}

void pasteClipboard(const DocumentState& start, const QString& text, int group, int atRow,
                    int lines) {
    DocumentState s = start;
    const QByteArray before = SerializeDocument(s.document);
    const ChannelTextRead read = ChannelRowsFromClipboard(text, s, group);
    if (!read.ok()) {
        checkErrors(read.errors, lines);
        QM_FUZZ_CHECK(read.rows.empty());
        return;
    }
    QM_FUZZ_CHECK(!read.rows.empty());
    for (const ChannelRow& r : read.rows)
        QM_FUZZ_CHECK(r.group == group);
    const RowEdit pasted = PasteRows(s, group, atRow, read.rows);
    if (pasted.refused()) {
        QM_FUZZ_CHECK(!pasted.changed);
        QM_FUZZ_CHECK(!pasted.refusalText(kEnglish).isEmpty());
        QM_FUZZ_CHECK(SerializeDocument(s.document) == before);
        return;
    }
    checkInBand(s);
    QM_FUZZ_CHECK(pasted.rows.size() == read.rows.size());
    for (int g = 0; g < kGroupCount; ++g)
        if (g != group)
            QM_FUZZ_CHECK(GroupRows(s, g) == GroupRows(start, g));
    const std::vector<ChannelRow> copied = CopyRows(s, group, pasted.rows);
    const ChannelTextRead back = ChannelRowsFromClipboard(ChannelRowsToClipboard(copied), s, group);
    QM_FUZZ_CHECK(back.ok());
    QM_FUZZ_CHECK(back.rows == copied);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    const DocumentState& start = startupDocument(flags & 1);
    const int group = (flags >> 1 & 7) % kGroupCount;
    const int atRow = 1 + (flags >> 4) * (kChannelsPerGroup - 1) / 15;
    const QByteArray bytes = in.rest();
    ChannelImportOptions options;
    options.skipInvalid = flags & 0x10;
    options.renumber = flags & 0x20;
    options.merge = flags & 0x40;
    if (flags & 0x80)
        options.targetGroup = group;
    planImport(start, bytes, options);

    const QString text = DecodeChannelListBytes(bytes).text;
    const int lines = lineCount(text);
    importCsv(start, text, std::nullopt, lines);
    importCsv(start, text, group, lines);
    pasteClipboard(start, QString::fromUtf8(bytes), group, atRow,
                   lineCount(QString::fromUtf8(bytes)));
    return 0;
}

// Channel lists read from outside: the bytes as a CSV file imported into a document (read as
// UTF-8, as File > Import Channels... and "qm8300 import" read it), once with the Group column
// deciding and once into a chosen group, and the same bytes as tab-separated clipboard text
// pasted at a row of a group.
//
// Input: an options byte, then the text. Options: bit 0 the band of the document (the
// start-up document of band 0 or 1), bits 1..3 the chosen group (modulo 6), bits 4..7 the row
// the clipboard rows are pasted at (1..60).
//
// Promises checked: a refused import or paste leaves the document byte for byte as it was and
// says why, every line of the reason names a line of the text (or none) and reads in both
// languages; an import that succeeds puts exactly the rows read into the groups they name,
// keeps the other groups, and leaves every channel inside the band; exporting the result and
// importing that export again gives the same document (all groups, and the chosen group
// alone); rows pasted travel through the clipboard text and come back the same.
#include "FuzzInput.h"
#include "interchange/ChannelCsv.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/InitialValues.h"

#include <QDate>

#include <algorithm>
#include <cstdio>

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
    const uint8_t options = in.byte();
    const DocumentState& start = startupDocument(options & 1);
    const int group = (options >> 1 & 7) % kGroupCount;
    const int atRow = 1 + (options >> 4) * (kChannelsPerGroup - 1) / 15;
    const QString text = QString::fromUtf8(in.rest());
    const int lines = lineCount(text);

    importCsv(start, text, std::nullopt, lines);
    importCsv(start, text, group, lines);
    pasteClipboard(start, text, group, atRow, lines);
    return 0;
}

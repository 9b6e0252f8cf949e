#pragma once
// The report: what a printout of the document says, in the interface language, as blocks
// in reading order. The layout (ReportLayout.h) places the blocks on pages under a header;
// nothing here knows about pages or fonts, so tests read the report's texts directly.
//
// Sections, in the order of the print list window's boxes:
//   channel information  per chosen group that holds channels: a heading "Band A" (the
//                        channel window's group label), the emergency channel, and a table
//                        with the channel window's columns; the emergency channel's row marked
//   optional features    name and value of every list and shown check box of the options
//                        window, with the window's texts, in the window's order
//   local information    the two message lines, in a fixed-width font
//   embedded message     the information record of the last information read, with the
//                        viewer's labels
#include "model/AppContext.h"
#include "report/ReportChoice.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qm {

struct ReportTable {
    QStringList headers;           // empty: the table has no header row
    std::vector<QStringList> rows; // every row has one text per column
    std::vector<bool> marked;      // per row: drawn marked (the emergency channel)
    bool centred = false;          // cells centred (channel tables) or left-aligned
};

struct ReportBlock {
    enum class Kind {
        Section, // a section title
        Heading, // a heading inside a section (a group, a frame of the options window)
        Note,    // a line of text
        Table,   // a table with a header row
        Pairs,   // two columns, name and value, no header row
        Fixed,   // lines of a fixed-width font, each in a box of fixedWidth characters
    };
    Kind kind = Kind::Note;
    QString text;       // Section, Heading, Note
    ReportTable table;  // Table, Pairs
    QStringList labels; // Fixed: the label before each line
    QStringList lines;  // Fixed: the lines
    int fixedWidth = 0; // Fixed: characters a line holds
};

struct Report {
    int languageId = kEnglish;
    QString modelName; // "KAVEL QM-8300"
    QString band;      // the band text
    QString fileName;  // the document's file name, without its folder
    QDate printed;
    std::vector<ReportBlock> blocks;
    // Stored frequency texts that are not numbers (a damaged file), shown as the band's lower
    // limit as the channel window shows them; whoever shows or prints the report says
    // "Not IsNumeric" once for each, as the channel window does.
    int notNumericFrequencies = 0;

    QString text(TextId id) const { return qm::text(id, languageId); }
    // The header's second line: band, file name and date of printing.
    QString detailsLine() const;
    // "Page n / m".
    QString pageText(int page, int pageCount) const;
};

// The report of the document for choice, in ctx.languageId. Frequencies are shown as the
// channel window shows them. Building it asks nothing.
Report BuildReport(const AppContext& ctx, const ReportChoice& choice, const QDate& printed);

// Every text of the report's blocks, in reading order: section titles, headings, notes,
// table headers and cells, labels and lines.
QStringList ReportTexts(const Report& report);

} // namespace qm

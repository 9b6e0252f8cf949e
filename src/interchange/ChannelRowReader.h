#pragma once
// The reading of channel list text that CSV import (ChannelImport.h) and the clipboard's
// paste (ChannelCsv.h) share: the header, then every row with its fate. Not for the windows:
// they use the plan.
#include "interchange/ChannelImport.h"

#include <QString>

#include <optional>
#include <vector>

namespace qm {

struct RowReadSettings {
    std::optional<int> targetGroup;
    bool renumber = false;
    // The separators the header is tried with, the first preferred on a tie.
    QString separators = QStringLiteral(",;\t");
    // How many lines from the top may hold the header (title lines above it are passed over).
    int headerSearchLines = kHeaderSearchLines;
    // Clipboard cells: a first row that names no column is a data row, and the columns are
    // those of ChannelColumns in their order.
    bool headerOptional = false;
};

struct RowReadResult {
    ChannelListDialect dialect;
    std::vector<ChannelTextError> fileErrors; // nothing could be read past them
    std::vector<PlannedRow> rows;             // every data row, in file order
    bool zeroBased = false;                   // Locations from 0 were numbered from 1
    std::vector<int> zeroBasedLines;          // the taken rows it renumbered
    std::vector<int> stepCutLines;            // taken rows whose frequency the 10 Hz step cut
    QStringList notStoredColumns;             // holding values in taken rows, in header order
    std::vector<int> notStoredLines;          // the taken rows holding them
};

// The switches of the switch table that have a CSV column, in column order.
const std::vector<const ChannelSwitchInfo*>& CsvSwitchColumns();

RowReadResult ReadChannelRows(const QString& text, TextEncoding encoding,
                              const DocumentState& state, const RowReadSettings& settings);

// The errors of a read in line order: the file's, then every invalid row's.
std::vector<ChannelTextError> AllErrors(const RowReadResult& read);

} // namespace qm

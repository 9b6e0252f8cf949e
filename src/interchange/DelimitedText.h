#pragma once
// Delimited text as spreadsheets write it (RFC 4180): records of fields split by a separator
// ("," for CSV, a tab for the clipboard), a field in double quotes may hold the separator,
// line breaks and doubled quotes (""), records end with CRLF, LF or CR.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace qm {

struct DelimitedRecord {
    int line = 0; // the line the record starts on, from 1
    QStringList fields;
};

struct DelimitedText {
    std::vector<DelimitedRecord> records;
    int openQuoteLine = 0; // the line of a quoted field that runs to the end, or 0
};

// Splits text into records. A byte-order mark in front is skipped; an empty line gives a
// record of one empty field; text after the closing quote of a field is kept as part of it.
DelimitedText SplitDelimited(QStringView text, QChar separator);

// One record as a line without its line end: fields holding the separator, a quote or a line
// break are quoted.
QString JoinDelimited(const QStringList& fields, QChar separator);

} // namespace qm

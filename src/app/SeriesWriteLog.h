#pragma once
// The log of a series of radios (SeriesWrite): one CSV line per radio, in the order they were
// written, kept as a file that is saved again whole (through the safe save) each time a line
// is added, so that a crash loses no finished line. The columns, with this header line:
//
//   number,time,serial number,model code,band,firmware,result,cause,backup file
//   1,2026-12-13 14:05:09,2026121300000001,KT41,28.000000 - 29.700000 MHz,V600,verified,,/...
//
// number counts from 1 through the whole log; time is local, "yyyy-MM-dd HH:mm:ss"; band is
// the band text of the radio's band flag; result is "written", "verified" or "failed" (the
// cause then in its column, in plain words); backup file is the backup read taken before the
// write, when one was. The header and the result words are fixed English whatever the
// interface language, so that scripts and spreadsheets read every log alike. Fields are
// quoted as spreadsheets do (interchange/DelimitedText.h); lines end with CRLF; UTF-8.
#include "common/TextMessage.h"
#include "model/AppContext.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace qm {

enum class SeriesResult { Written, Verified, Failed };

struct SeriesLogLine {
    int number = 0;       // from 1, through the whole log
    QDateTime time;       // when the radio was done
    QString serialNumber; // empty: the radio's record holds none
    QString modelCode;    // as the radio's identification gave it, trailing blanks removed
    QString band;         // kBand0Text, kBand1Text, or the flag's number for any other flag
    QString firmware;
    SeriesResult result = SeriesResult::Failed;
    QString cause; // Failed: why, in plain words
    // Failed in this run: the same cause in the interface's words, part after part (not in
    // the file: a line read back shows its plain cause).
    QList<TextMessage> causeParts;
    QString backupPath; // the backup read taken before the write; empty when none was

    bool succeeded() const { return result != SeriesResult::Failed; }
    bool operator==(const SeriesLogLine&) const = default;
};

// The column names of the header line, in order.
QStringList SeriesLogColumns();
// "written", "verified", "failed".
QString SeriesResultWord(SeriesResult result);
// The band text of an identification's band flag.
QString SeriesBandText(int bandFlag);

// The whole file: the header line, then one line per entry.
QByteArray SeriesLogBytes(const QList<SeriesLogLine>& lines);

// A log file read back (to go on with a series it holds).
struct SeriesLogRead {
    QList<SeriesLogLine> lines;
    QString error; // not a series log: which line and why; empty when read
    explicit operator bool() const { return error.isEmpty(); }
};
// Reads the bytes of a log as SeriesLogBytes writes them. An empty file is an empty log.
SeriesLogRead ReadSeriesLog(const QByteArray& bytes);

// The log's default file: the backup folder's series_yyyy-MM-dd_HH-mm-ss.csv (Backups.h).
QString DefaultSeriesLogPath(const AppContext& ctx, const QDateTime& now);

} // namespace qm

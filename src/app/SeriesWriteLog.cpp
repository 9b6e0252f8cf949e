/*
 * Turns series log lines into CSV bytes and reads them back, with both directions sharing the
 * column list, time format and result words, so a file written here is read back line for line.
 * Reading checks the header exactly and each line's field count, number, time and result, and any
 * failure yields no lines at all.
 */
#include "app/SeriesWriteLog.h"

#include "app/Backups.h"
#include "interchange/DelimitedText.h"

namespace qm {

namespace {

// Writing and reading share this format, so a time written here always parses back; a time in
// another format is rejected.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr QChar kComma = QLatin1Char(',');

} // namespace

QStringList SeriesLogColumns() {
    return {QStringLiteral("number"),     QStringLiteral("time"),  QStringLiteral("serial number"),
            QStringLiteral("model code"), QStringLiteral("band"),  QStringLiteral("firmware"),
            QStringLiteral("result"),     QStringLiteral("cause"), QStringLiteral("backup file")};
}

QString SeriesResultWord(SeriesResult result) {
    switch (result) {
    case SeriesResult::Written:
        return QStringLiteral("written");
    case SeriesResult::Verified:
        return QStringLiteral("verified");
    case SeriesResult::Failed:
        break;
    }
    return QStringLiteral("failed");
}

QString SeriesBandText(int bandFlag) {
    // Flags 0 and 1 have texts of their own; any other flag is written as its number, so 5 gives
    // "5".
    if (bandFlag == 0)
        return kBand0Text;
    if (bandFlag == 1)
        return kBand1Text;
    return QString::number(bandFlag);
}

// causeParts is not written, which is why lines read back carry only their English cause.
QByteArray SeriesLogBytes(const QList<SeriesLogLine>& lines) {
    QString text = JoinDelimited(SeriesLogColumns(), kComma) + QStringLiteral("\r\n");
    for (const SeriesLogLine& l : lines)
        text += JoinDelimited({QString::number(l.number), l.time.toString(kTimeFormat),
                               l.serialNumber, l.modelCode, l.band, l.firmware,
                               SeriesResultWord(l.result), l.cause, l.backupPath},
                              kComma) +
                QStringLiteral("\r\n");
    return text.toUtf8();
}

SeriesLogRead ReadSeriesLog(const QByteArray& bytes) {
    SeriesLogRead read;
    // An empty file has no lines and no error, so it reads as a valid empty log.
    if (bytes.isEmpty())
        return read;
    const DelimitedText text = SplitDelimited(QString::fromUtf8(bytes), kComma);
    const auto wrong = [&read](int line, const QString& why) {
        // Clearing the lines means a failed read never hands out a partial log.
        read.lines.clear();
        read.error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return read;
    };
    if (text.openQuoteLine != 0)
        return wrong(text.openQuoteLine, QStringLiteral("a quoted field is not closed"));
    const QStringList columns = SeriesLogColumns();
    // The header must match every column name, in order and in case.
    if (text.records.empty() || text.records.front().fields != columns)
        return wrong(1, QStringLiteral("the header is not \"%1\"").arg(columns.join(kComma)));
    for (size_t i = 1; i < text.records.size(); ++i) {
        const DelimitedRecord& r = text.records[i];
        // A blank line splits into a single empty field and is skipped.
        if (r.fields == QStringList{QString()})
            continue; // an empty line
        if (r.fields.size() != columns.size())
            return wrong(
                r.line,
                QStringLiteral("%1 fields instead of %2").arg(r.fields.size()).arg(columns.size()));
        SeriesLogLine l;
        bool numbered = false;
        l.number = r.fields[0].toInt(&numbered);
        l.time = QDateTime::fromString(r.fields[1], kTimeFormat);
        // The number must be a whole number of at least 1.
        if (!numbered || l.number <= 0)
            return wrong(r.line, QStringLiteral("the number is \"%1\"").arg(r.fields[0]));
        if (!l.time.isValid())
            return wrong(r.line, QStringLiteral("the time is \"%1\"").arg(r.fields[1]));
        l.serialNumber = r.fields[2];
        l.modelCode = r.fields[3];
        l.band = r.fields[4];
        l.firmware = r.fields[5];
        const QString word = r.fields[6];
        if (word == SeriesResultWord(SeriesResult::Written))
            l.result = SeriesResult::Written;
        else if (word == SeriesResultWord(SeriesResult::Verified))
            l.result = SeriesResult::Verified;
        else if (word == SeriesResultWord(SeriesResult::Failed))
            l.result = SeriesResult::Failed;
        else
            return wrong(r.line, QStringLiteral("the result is \"%1\"").arg(word));
        l.cause = r.fields[7];
        l.backupPath = r.fields[8];
        read.lines.append(l);
    }
    return read;
}

QString DefaultSeriesLogPath(const AppContext& ctx, const QDateTime& now) {
    return BackupFolder(ctx) + QStringLiteral("/series_") +
           now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".csv");
}

} // namespace qm

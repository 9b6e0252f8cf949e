/*
 * Splits delimited text into records of fields, and joins fields back into one delimited line.
 * SplitDelimited walks the text once with one index. Each field is either quoted or plain, and
 * runs of ordinary characters are copied as whole slices. Line breaks are counted even inside
 * quotes, so every record knows the line it starts on. A quoted field still open at the end of the
 * text ends the split and sets openQuoteLine. JoinDelimited quotes only the fields that need it.
 */
#include "interchange/DelimitedText.h"

namespace qm {

DelimitedText SplitDelimited(QStringView text, QChar separator) {
    DelimitedText out;
    const QChar quote = QLatin1Char('"');
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    // Only a mark at the very start is skipped; U+FEFF anywhere else stays in its field.
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype n = text.size();
    int line = 1;
    // Rows usually have the same width, so the previous record's count is a good guess for the
    // reservation.
    qsizetype width = 0; // the fields of the record before, to reserve as many

    // Empty text gives no records. A final line break adds no empty record: "a\n" gives one
    // record, but "a\n\n" gives two, the second holding one empty field.
    while (i < n) {
        DelimitedRecord record;
        record.line = line;
        record.fields.reserve(width);
        QString field;
        bool quoted = false;
        bool recordEnded = false;
        while (!recordEnded) {
            if (i >= n) {
                // The unfinished record is still kept. The outer loop stops after pushing it.
                if (quoted)
                    out.openQuoteLine = record.line;
                record.fields << field;
                recordEnded = true;
                break;
            }
            const QChar c = text[i];
            if (quoted) {
                if (c == quote) {
                    // Inside quotes, a doubled quote stands for one quote. Any other quote closes
                    // the field, and later characters go through the plain branches and are
                    // appended, so "ab"c gives abc.
                    if (i + 1 < n && text[i + 1] == quote) {
                        field += quote;
                        i += 2;
                    } else {
                        quoted = false;
                        ++i;
                    }
                    continue;
                }
                // Up to the next quote at once, counting the line breaks on the way.
                qsizetype j = i;
                while (j < n && text[j] != quote) {
                    // A CRLF pair counts as one line: LF always counts, and CR counts only when no
                    // LF follows it.
                    if (text[j] == lf || (text[j] == cr && !(j + 1 < n && text[j + 1] == lf)))
                        ++line;
                    ++j;
                }
                field += text.sliced(i, j - i);
                i = j;
                continue;
            }
            // A quote opens a quoted field only at the start of a field. Once the field holds
            // text, a quote is an ordinary character.
            if (c == quote && field.isEmpty()) {
                quoted = true;
                ++i;
            } else if (c == separator) {
                record.fields << field;
                field.clear();
                ++i;
            } else if (c == cr || c == lf) {
                // CRLF is taken as one break so it does not end a second, empty record.
                i += (c == cr && i + 1 < n && text[i + 1] == lf) ? 2 : 1;
                ++line;
                record.fields << field;
                recordEnded = true;
            } else {
                // Up to the end of the field at once: a quote inside it is kept as it is.
                qsizetype j = i + 1;
                while (j < n && text[j] != separator && text[j] != cr && text[j] != lf)
                    ++j;
                // The first slice is assigned; later slices are appended, as happens after a
                // closing quote.
                if (field.isEmpty())
                    field = text.sliced(i, j - i).toString();
                else
                    field += text.sliced(i, j - i);
                i = j;
            }
        }
        width = record.fields.size();
        out.records.push_back(std::move(record));
        // openQuoteLine is set only when the text ran out inside quotes, so nothing follows it.
        if (out.openQuoteLine)
            break;
    }
    return out;
}

QString JoinDelimited(const QStringList& fields, QChar separator) {
    QStringList parts;
    for (const QString& f : fields) {
        // Quoting is needed only for the separator, a quote or a line break; any other field is
        // written as it is.
        if (f.contains(separator) || f.contains(QLatin1Char('"')) ||
            f.contains(QLatin1Char('\r')) || f.contains(QLatin1Char('\n'))) {
            QString q = f;
            // Inner quotes are doubled, so SplitDelimited reads them back as single quotes.
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            parts << f;
        }
    }
    return parts.join(separator);
}

} // namespace qm

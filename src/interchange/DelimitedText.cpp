#include "interchange/DelimitedText.h"

namespace qm {

DelimitedText SplitDelimited(const QString& text, QChar separator) {
    DelimitedText out;
    const QChar quote = QLatin1Char('"');
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype n = text.size();
    int line = 1;

    while (i < n) {
        DelimitedRecord record;
        record.line = line;
        QString field;
        bool quoted = false;
        bool recordEnded = false;
        while (!recordEnded) {
            if (i >= n) {
                if (quoted)
                    out.openQuoteLine = record.line;
                record.fields << field;
                recordEnded = true;
                break;
            }
            const QChar c = text[i];
            if (quoted) {
                if (c == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        field += quote;
                        i += 2;
                    } else {
                        quoted = false;
                        ++i;
                    }
                    continue;
                }
                if (c == lf || (c == cr && !(i + 1 < n && text[i + 1] == lf)))
                    ++line;
                field += c;
                ++i;
                continue;
            }
            if (c == quote && field.isEmpty()) {
                quoted = true;
                ++i;
            } else if (c == separator) {
                record.fields << field;
                field.clear();
                ++i;
            } else if (c == cr || c == lf) {
                i += (c == cr && i + 1 < n && text[i + 1] == lf) ? 2 : 1;
                ++line;
                record.fields << field;
                recordEnded = true;
            } else {
                field += c;
                ++i;
            }
        }
        out.records.push_back(std::move(record));
        if (out.openQuoteLine)
            break;
    }
    return out;
}

QString JoinDelimited(const QStringList& fields, QChar separator) {
    QStringList parts;
    for (const QString& f : fields) {
        if (f.contains(separator) || f.contains(QLatin1Char('"')) ||
            f.contains(QLatin1Char('\r')) || f.contains(QLatin1Char('\n'))) {
            QString q = f;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            parts << f;
        }
    }
    return parts.join(separator);
}

} // namespace qm

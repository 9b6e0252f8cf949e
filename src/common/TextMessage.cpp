/*
 * Fills the placeholders of a text-table entry at display time, and picks the singular or plural
 * entry for a count.
 */
#include "common/TextMessage.h"

namespace qm {

QString TextMessage::text(int languageId) const {
    if (isEmpty())
        return {};
    const QString t = qm::text(id, languageId);
    // One pass over the placeholders %1..%9, so that an argument holding "%1" stays as it is.
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only %1..%9 are placeholders. A % followed by anything else is copied as it stands, and
        // so is a placeholder beyond args, such as %3 with two args.
        if (c == QLatin1Char('%') && i + 1 < t.size() && t[i + 1] >= QLatin1Char('1') &&
            t[i + 1] <= QLatin1Char('9')) {
            const qsizetype n = t[i + 1].unicode() - '1';
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

TextMessage Message(TextId id, QStringList args) {
    return {id, std::move(args)};
}

TextMessage CountMessage(TextId one, TextId many, int count, QStringList more) {
    // For a count of one, more starts at %1. For any other count the count is prepended as %1, so
    // more starts at %2.
    if (count == 1)
        return {one, std::move(more)};
    more.prepend(QString::number(count));
    return {many, std::move(more)};
}

} // namespace qm

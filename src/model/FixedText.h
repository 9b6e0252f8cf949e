#pragma once
// A text field of exactly N bytes as the radio and the data file keep it: left-aligned,
// padded with blanks, and possibly holding a NUL that ends the meaningful part.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>

namespace qm {

template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{};

    FixedText() { bytes.fill(' '); }

    // text cut to N bytes, then padded with blanks.
    static FixedText fromBytes(const QByteArray& text) {
        FixedText f;
        const auto n = std::min<qsizetype>(text.size(), static_cast<qsizetype>(N));
        std::copy_n(text.constData(), n, f.bytes.begin());
        return f;
    }
    // text followed by one NUL, then blanks (the form this program writes for short texts);
    // a text of N bytes or more is cut to N without a NUL.
    static FixedText withNul(const QByteArray& text) {
        if (text.size() >= static_cast<qsizetype>(N))
            return fromBytes(text);
        return fromBytes(text + '\0');
    }
    static FixedText zeros() {
        FixedText f;
        f.bytes.fill('\0');
        return f;
    }

    QByteArray raw() const { return QByteArray(bytes.data(), static_cast<qsizetype>(N)); }

    // Trailing blanks removed, then cut at the first NUL.
    QByteArray meaningful() const {
        QByteArray t = raw();
        while (!t.isEmpty() && t.endsWith(' '))
            t.chop(1);
        const qsizetype nul = t.indexOf('\0');
        if (nul >= 0)
            t.truncate(nul);
        return t;
    }
    QString text() const { return QString::fromLatin1(meaningful()); }

    bool operator==(const FixedText&) const = default;
};

} // namespace qm

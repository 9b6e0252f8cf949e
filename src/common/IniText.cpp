#include "common/IniText.h"

namespace qm {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");
const QByteArray kLf("\n");
const QByteArray kCr("\r");

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

// The line without blanks at either end, without copying its bytes.
QByteArrayView trimmedView(const QByteArray& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isSpace(line[begin]))
        ++begin;
    while (end > begin && isSpace(line[end - 1]))
        --end;
    return QByteArrayView(line).sliced(begin, end - begin);
}

// The section name of a header line "[name]", or nullopt for any other line.
std::optional<QString> headerName(const QByteArray& line) {
    const QByteArrayView t = trimmedView(line);
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close <= 0)
        return std::nullopt;
    return QString::fromUtf8(t.sliced(1, close - 1)).trimmed();
}

// The key of an entry line "key=value"; comments, blank lines, a '[' without its ']' and
// lines without a key give an empty key.
QString keyOf(const QByteArray& line) {
    const QByteArrayView t = trimmedView(line);
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('['))
        return {};
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return {};
    return QString::fromUtf8(t.first(eq)).trimmed();
}

// The bytes after the '=' of an entry line, trimmed.
QByteArrayView rawValueOf(const QByteArray& line) {
    const QByteArrayView t = trimmedView(line);
    QByteArrayView value = t.sliced(t.indexOf('=') + 1);
    while (!value.isEmpty() && isSpace(value.front()))
        value = value.sliced(1);
    return value;
}

// The value of an entry line: trimmed, one pair of surrounding quotes removed as the
// private-profile reader does.
QString valueOf(const QByteArray& line) {
    QString value = QString::fromUtf8(rawValueOf(line)).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The same as bytes, as the file holds them.
QByteArray bytesOf(const QByteArray& line) {
    QByteArrayView value = rawValueOf(line);
    while (!value.isEmpty() && isSpace(value.back()))
        value.chop(1);
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

} // namespace

IniText::IniText(const QByteArray& bytes) : m_source(bytes) {
    m_sections.emplace_back(); // the lines before the first section header
    const char* data = m_source.constData();
    const qsizetype size = m_source.size();
    qsizetype start = 0;
    if (m_source.startsWith(kUtf8Bom)) {
        m_bom = kUtf8Bom;
        start = kUtf8Bom.size();
    }
    bool endSeen = false;
    while (start < size) {
        // A line ends with LF, CR LF, or a CR alone (as old Mac editors leave it).
        qsizetype brk = start;
        while (brk < size && data[brk] != '\n' && data[brk] != '\r')
            ++brk;
        const bool last = brk >= size;
        QByteArray end;
        qsizetype next = size;
        if (!last) {
            const bool crlf = data[brk] == '\r' && brk + 1 < size && data[brk + 1] == '\n';
            end = crlf ? kCrLf : data[brk] == '\r' ? kCr : kLf;
            next = brk + end.size();
            if (!endSeen) {
                m_lineEnd = end;
                endSeen = true;
            }
        }
        Line line{QByteArray::fromRawData(data + start, brk - start), end};
        if (const auto name = headerName(line.text)) {
            m_byName[foldedName(*name)].append(int(m_sections.size()));
            m_sections.emplace_back();
        }
        m_sections.back().lines.push_back(std::move(line));
        start = next;
    }
}

const IniText::KeyIndex& IniText::indexOf(const Section& section) const {
    if (!section.index) {
        KeyIndex& index = section.index.emplace();
        for (int i = 0; i < int(section.lines.size()); ++i) {
            const QString key = keyOf(section.lines[std::size_t(i)].text);
            if (key.isEmpty())
                continue;
            index.keyOrder << key;
            const QString folded = foldedName(key);
            if (!index.entries.contains(folded)) // the first line of a key is the one that counts
                index.entries.insert(folded, Entry{key, i});
        }
    }
    return *section.index;
}

const QByteArray* IniText::lineOf(const QString& section, const QString& key) const {
    const auto sections = m_byName.constFind(foldedName(section));
    if (sections == m_byName.cend())
        return nullptr;
    const QString folded = foldedName(key);
    for (const int index : *sections) {
        const Section& s = m_sections[std::size_t(index)];
        const KeyIndex& keys = indexOf(s);
        if (const auto entry = keys.entries.constFind(folded); entry != keys.entries.cend())
            return &s.lines[std::size_t(entry->line)].text;
    }
    return nullptr;
}

std::optional<QString> IniText::read(const QString& section, const QString& key) const {
    if (const QByteArray* line = lineOf(section, key))
        return valueOf(*line);
    return std::nullopt;
}

std::optional<QByteArray> IniText::readBytes(const QString& section, const QString& key) const {
    if (const QByteArray* line = lineOf(section, key))
        return bytesOf(*line);
    return std::nullopt;
}

std::optional<QString> IniText::readText(const QString& section, const QString& key) const {
    auto value = read(section, key);
    if (value) {
        const qsizetype nul = value->indexOf(QChar(0));
        if (nul >= 0)
            value->truncate(nul);
    }
    return value;
}

int IniText::readInt(const QString& section, const QString& key, int fallback) const {
    const auto v = read(section, key);
    if (!v)
        return fallback;
    bool ok = false;
    const int n = v->toInt(&ok);
    return ok ? n : fallback;
}

bool IniText::readBool(const QString& section, const QString& key, bool fallback) const {
    const auto v = read(section, key);
    if (!v)
        return fallback;
    if (v->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = v->toDouble(&ok);
    return ok ? n != 0.0 : fallback;
}

QStringList IniText::keys(const QString& section) const {
    QStringList out;
    const auto sections = m_byName.constFind(foldedName(section));
    if (sections != m_byName.cend())
        for (const int index : *sections)
            out << indexOf(m_sections[std::size_t(index)]).keyOrder;
    return out;
}

namespace {

// A setting is one line: line breaks in a section name, key or value become blanks, so that a
// value (a device path, a folder typed by the user) can never add lines, keys or sections.
QString oneLine(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

void IniText::set(const QString& sectionText, const QString& keyText, const QString& valueText) {
    const QString section = oneLine(sectionText);
    const QString key = oneLine(keyText);
    const QByteArray valueBytes = oneLine(valueText).toUtf8();
    const auto found = m_byName.constFind(foldedName(section));
    if (found == m_byName.cend()) {
        // A new section at the end; the last line gets an ending first when it has none.
        // (Only the lines before the first header can be an empty section, and then they
        // are the whole file.)
        Section& last = m_sections.back();
        if (!last.lines.empty() && last.lines.back().end.isEmpty())
            last.lines.back().end = m_lineEnd;
        m_byName[foldedName(section)].append(int(m_sections.size()));
        Section& added = m_sections.emplace_back();
        added.lines.push_back({'[' + section.toUtf8() + ']', m_lineEnd});
        added.lines.push_back({key.toUtf8() + '=' + valueBytes, m_lineEnd});
        m_changed = true;
        return;
    }

    Section& s = m_sections[std::size_t(found->first())];
    indexOf(s);
    KeyIndex& keys = *s.index;
    if (const auto entry = keys.entries.constFind(foldedName(key)); entry != keys.entries.cend()) {
        Line& line = s.lines[std::size_t(entry->line)];
        // A line that holds the value already stays as it is, spacing and all.
        if (rawValueOf(line.text) != QByteArrayView(valueBytes)) {
            line.text = entry->key.toUtf8() + '=' + valueBytes;
            m_changed = true;
        }
        return;
    }
    // After the section's last non-blank line: only blank lines follow it, so no entry's
    // line index moves.
    std::size_t at = s.lines.size();
    while (at > 1 && trimmedView(s.lines[at - 1].text).isEmpty())
        --at;
    if (s.lines[at - 1].end.isEmpty())
        s.lines[at - 1].end = m_lineEnd;
    s.lines.insert(s.lines.begin() + std::ptrdiff_t(at),
                   Line{key.toUtf8() + '=' + valueBytes, m_lineEnd});
    keys.keyOrder << key;
    keys.entries.insert(foldedName(key), Entry{key, int(at)});
    m_changed = true;
}

QByteArray IniText::bytes() const {
    qsizetype size = m_bom.size();
    for (const Section& s : m_sections)
        for (const Line& line : s.lines)
            size += line.text.size() + line.end.size();
    QByteArray out;
    out.reserve(size);
    out += m_bom;
    for (const Section& s : m_sections)
        for (const Line& line : s.lines) {
            out += line.text;
            out += line.end;
        }
    return out;
}

int NumberInRange(const std::optional<QString>& text, int low, int high, int fallback) {
    if (!text)
        return fallback;
    bool ok = false;
    const int n = text->trimmed().toInt(&ok);
    return ok && n >= low && n <= high ? n : fallback;
}

} // namespace qm

// The INI reader and writer (IniText, the text of mysetup.ini, Version.ini and the factory
// tool's settings) over any bytes: long lines and huge files included, since the first byte
// may repeat the text up to 64 times.
//
// Input: flags byte, the file's text, then after "\0\0" the edits: NUL-separated triples of
// section, key and value.
//
// Promises checked: a text read and written unchanged keeps every byte; a key set reads back
// as set (when section, key and value can be written as one line), also after the text is
// written and read again, and setting it once more to the same value changes nothing; a value
// with line breaks never adds lines.
#include "FuzzInput.h"
#include "common/IniText.h"

#include <QList>

#include <cstdio>

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

// The text holds no line break and starts and ends with no blank.
bool oneTrimmedLine(const QString& s) {
    return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')) &&
           (s.isEmpty() || (!isBlank(s.front()) && !isBlank(s.back())));
}

// A name that a line of the file can carry: section names without ']', key names without
// '=' and not starting like a comment or a header. Names must survive the UTF-8 round trip.
bool writableSection(const QString& s) {
    return !s.isEmpty() && oneTrimmedLine(s) && !s.contains(QLatin1Char(']')) &&
           QString::fromUtf8(s.toUtf8()) == s;
}
bool writableKey(const QString& k) {
    return !k.isEmpty() && oneTrimmedLine(k) && !k.contains(QLatin1Char('=')) &&
           !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('#')) &&
           !k.startsWith(QLatin1Char('[')) && QString::fromUtf8(k.toUtf8()) == k;
}
bool writableValue(const QString& v) {
    return oneTrimmedLine(v) && QString::fromUtf8(v.toUtf8()) == v;
}

// What a read gives for a value written as v: one pair of surrounding quotes removed.
QString readBack(const QString& v) {
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    fuzz::FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    const QByteArray all = in.rest();
    const qsizetype split = all.indexOf(QByteArray("\0\0", 2));
    QByteArray text = split < 0 ? all : all.left(split);
    const QByteArray edits = split < 0 ? QByteArray() : all.mid(split + 2);
    if (flags & 0x80)
        text = text.repeated((flags & 0x3F) + 1);

    IniText ini(text);
    QM_FUZZ_CHECK(!ini.changed());
    QM_FUZZ_CHECK(ini.bytes() == text);

    const QList<QByteArray> fields = edits.split('\0');
    for (qsizetype i = 0; i + 2 < fields.size(); i += 3) {
        const QString section = QString::fromUtf8(fields[i]);
        const QString key = QString::fromUtf8(fields[i + 1]);
        const QString value = QString::fromUtf8(fields[i + 2]);
        (void)ini.keys(section);
        (void)ini.readInt(section, key, 7);
        (void)ini.readBool(section, key, false);
        (void)NumberInRange(ini.readText(section, key), 0, 255, -1);
        // Section and key names come from the program, never from the user: only names a
        // line of the file can carry are set. Values may hold anything.
        if (!writableSection(section) || !writableKey(key))
            continue;
        const qsizetype lines = ini.bytes().count('\n');
        ini.set(section, key, value);
        // At most the ending of the last line, a header and the key's line.
        QM_FUZZ_CHECK(ini.bytes().count('\n') <= lines + 3);
        if (!writableValue(value))
            continue;
        QM_FUZZ_CHECK(ini.read(section, key) == readBack(value));
        IniText reread(ini.bytes());
        if (reread.read(section, key) != readBack(value))
            std::fprintf(stderr, "[%s] %s=%s reads back as %s\n%s\n", qPrintable(section),
                         qPrintable(key), qPrintable(value),
                         qPrintable(reread.read(section, key).value_or("(none)")),
                         ini.bytes().toHex(' ').constData());
        QM_FUZZ_CHECK(reread.read(section, key) == readBack(value));
        reread.set(section, key, value);
        QM_FUZZ_CHECK(!reread.changed());
    }
    IniText written(ini.bytes());
    QM_FUZZ_CHECK(written.bytes() == ini.bytes());
    return 0;
}

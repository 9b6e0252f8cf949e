#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qm {
namespace {

// Section name of a line "[name]", or nullopt when the line is no section header.
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith('[')) {
        const qsizetype end = t.indexOf(']');
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return std::nullopt;
}

// Key and value of a line "key=value"; comments and other lines give nullopt.
std::optional<std::pair<QString, QString>> entryOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('['))
        return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return std::nullopt;
    return std::make_pair(t.left(eq).trimmed(), t.mid(eq + 1).trimmed());
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList IniFile::readLines() const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> IniFile::read(const QString& section, const QString& key) const {
    bool inSection = false;
    for (const QString& line : readLines()) {
        if (auto s = sectionOf(line)) {
            inSection = sameName(*s, section);
            continue;
        }
        if (!inSection)
            continue;
        if (auto e = entryOf(line); e && sameName(e->first, key)) {
            QString value = e->second;
            // Private-profile reads strip one pair of surrounding quotes.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> IniFile::readText(const QString& section, const QString& key) const {
    auto value = read(section, key);
    if (value) {
        const qsizetype nul = value->indexOf(QChar(0));
        if (nul >= 0)
            value->truncate(nul);
    }
    return value;
}

int IniFile::readInt(const QString& section, const QString& key, int fallback) const {
    const auto v = read(section, key);
    if (!v)
        return fallback;
    bool ok = false;
    const int n = v->toInt(&ok);
    return ok ? n : fallback;
}

int NumberInRange(const std::optional<QString>& text, int low, int high, int fallback) {
    if (!text)
        return fallback;
    bool ok = false;
    const int n = text->trimmed().toInt(&ok);
    return ok && n >= low && n <= high ? n : fallback;
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    const auto v = read(section, key);
    if (!v)
        return fallback;
    if (sameName(*v, "true"))
        return true;
    if (sameName(*v, "false"))
        return false;
    bool ok = false;
    const double n = v->toDouble(&ok);
    return ok ? n != 0.0 : fallback;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    bool inSection = false;
    for (const QString& line : readLines()) {
        if (auto s = sectionOf(line)) {
            inSection = sameName(*s, section);
            continue;
        }
        if (inSection)
            if (auto e = entryOf(line))
                out << e->first;
    }
    return out;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
    QStringList lines = readLines();
    qsizetype sectionLine = -1;
    qsizetype insertAt = -1; // after the last non-blank line of the section
    bool inSection = false;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        if (auto s = sectionOf(lines[i])) {
            if (inSection)
                break;
            inSection = sameName(*s, section);
            if (inSection) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (auto e = entryOf(lines[i]); e && sameName(e->first, key)) {
            lines[i] = e->first + '=' + value;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            lines << '[' + section + ']';
            insertAt = lines.size();
        }
        lines.insert(insertAt, key + '=' + value);
    }

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile out(m_path);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = out.errorString();
        return false;
    }
    out.write((lines.join("\r\n") + "\r\n").toUtf8());
    if (!out.commit()) {
        m_error = out.errorString();
        return false;
    }
    m_error.clear();
    return true;
}

} // namespace qm

#pragma once
// INI file with the semantics of the Windows private-profile calls: section and key names
// are compared without regard to case, values are trimmed, and a write changes only the
// line of its key (or appends it), keeping every other line of the file as it was.
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // The value of key in section, trimmed; nullopt when the file, section or key is missing.
    std::optional<QString> read(const QString& section, const QString& key) const;
    // The value up to its first NUL, as the private-profile reader hands it over.
    std::optional<QString> readText(const QString& section, const QString& key) const;
    // Integer value; fallback when missing or not a number.
    int readInt(const QString& section, const QString& key, int fallback) const;
    // Boolean text: a number (0 = false) or the words true/false; fallback otherwise.
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    // All keys of a section in file order (original spelling).
    QStringList keys(const QString& section) const;

    // Writes key=value in section, creating the file, section or key as needed.
    // Returns false with errorString() set when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value);
    bool writeInt(const QString& section, const QString& key, int value) {
        return write(section, key, QString::number(value));
    }
    QString errorString() const { return m_error; }

private:
    QStringList readLines() const;
    QString m_path;
    QString m_error;
};

// The whole number text holds when it lies within [low, high]; fallback when text is missing,
// no number or outside.
int NumberInRange(const std::optional<QString>& text, int low, int high, int fallback);

} // namespace qm

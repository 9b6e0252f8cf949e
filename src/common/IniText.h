#pragma once
// The text of an INI file, held as the file's own bytes, with the semantics of the Windows
// private-profile calls: section and key names are compared without regard to case, values
// are trimmed, and a change touches only the line of its key (or adds one), so every other
// line keeps its bytes exactly, whatever their encoding.
//
// Only section and key names are decoded (as UTF-8), to compare them; values are decoded when
// they are read. Lines end with LF, CR LF or a CR alone. A changed line keeps its own line
// ending; an added line gets the file's (that of its first line, CRLF for a file without
// one). Sections and keys are indexed when the text is parsed, so reading or changing many
// keys costs no more than one pass over the text.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qm {

class IniText {
public:
    IniText() = default;
    explicit IniText(const QByteArray& bytes);

    // The value of key in section, trimmed, one pair of surrounding quotes removed; nullopt
    // when the section or key is missing. With several sections of one name, the first key
    // found in file order.
    std::optional<QString> read(const QString& section, const QString& key) const;
    // The value as read() gives it, but as the bytes the file holds, in whatever encoding
    // (a file name that is not UTF-8 stays the name it is).
    std::optional<QByteArray> readBytes(const QString& section, const QString& key) const;
    // The value up to its first NUL, as the private-profile reader hands it over.
    std::optional<QString> readText(const QString& section, const QString& key) const;
    // Integer value; fallback when missing or not a number.
    int readInt(const QString& section, const QString& key, int fallback) const;
    // Boolean text: a number (0 = false) or the words true/false; fallback otherwise.
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    // All keys of a section in file order (original spelling).
    QStringList keys(const QString& section) const;

    // Sets key=value in the first section of that name: the key's line is replaced (its
    // first line when the key appears twice), or a line is added after the section's last
    // non-blank line; a missing section is added at the end. Nothing changes when the line
    // already reads so. Line breaks in the section name, key or value are written as blanks.
    void set(const QString& section, const QString& key, const QString& value);
    void setInt(const QString& section, const QString& key, int value) {
        set(section, key, QString::number(value));
    }

    // True when set() changed a line since the text was parsed.
    bool changed() const { return m_changed; }
    // The whole text as bytes, for writing.
    QByteArray bytes() const;

protected:
    // The text as it is now is on disk: changed() is false until the next change.
    void markSaved() { m_changed = false; }

private:
    struct Line {
        // Without its line ending. A line as read refers to the bytes of m_source (no copy);
        // a changed or added line holds its own bytes.
        QByteArray text;
        QByteArray end; // "\r\n", "\n", "\r", or empty for a last line without one
    };
    struct Entry {
        QString key;   // trimmed, as spelled in the file
        int line = -1; // index in the section's lines
    };
    // The keys of a section, built when the section is first used: a large file costs one
    // pass to find its section headers, and only the sections asked for are indexed.
    struct KeyIndex {
        QHash<QString, Entry> entries; // case-folded key -> its first line
        QStringList keyOrder;          // keys in file order, as spelled
    };
    struct Section {
        std::vector<Line> lines; // the header "[name]" first (none for the lines before it)
        mutable std::optional<KeyIndex> index;
    };

    static QString foldedName(const QString& name) { return name.toCaseFolded(); }
    const KeyIndex& indexOf(const Section& section) const;
    // The line of key in section (the first found in file order), or nullptr.
    const QByteArray* lineOf(const QString& section, const QString& key) const;

    QByteArray m_source; // the bytes parsed; never changed, the lines as read point into it
    QByteArray m_bom;    // a UTF-8 byte order mark at the start, kept
    QByteArray m_lineEnd = "\r\n";
    std::vector<Section> m_sections;     // in file order; the first holds the lines before
                                         // the first header
    QHash<QString, QList<int>> m_byName; // case-folded section name -> its sections
    bool m_changed = false;
};

// The whole number text holds when it lies within [low, high]; fallback when text is missing,
// no number or outside.
int NumberInRange(const std::optional<QString>& text, int low, int high, int fallback);

} // namespace qm

/*
 * Turns decoded channel-list text into planned rows. findHeader picks the header line and
 * separator among the top lines, and mapHeader ties each header field to a layout column and a
 * ColumnUse. readRow reads each later record into a PlannedRow with its faults and a PendingRow;
 * number then gives rows their group and channel, and summarise collects the notice lines of taken
 * rows. One Reader holds the shared state: the column map and uses, m_pending kept index for index
 * with the output rows, and the current record and row pointers that cell() and error() read,
 * which must be set before those are called.
 */
#include "interchange/ChannelRowReader.h"

#include "interchange/DelimitedText.h"
#include "model/Frequency.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace qm {
namespace {

// The columns of the layout, in the order of ChannelColumns: the common tools' columns, then
// one for each switch of the switch table that has a CSV column (Scan is the Skip column).
enum Column : int {
    Location,
    Name,
    FrequencyColumn,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    Mode,
    TStep,
    Skip,
    Comment,
    Group,
    FirstSwitch,
    // The switch columns follow in the order of CsvSwitchColumns(): readRow reads entry k from
    // column FirstSwitch + k. ColumnCount sizes ColumnMap.
    ColumnCount = FirstSwitch + CsvSwitchColumnCount()
};

// Columns of other tools' layouts that only qualify the tone, as the layout's tone value
// columns do: named under "Tone" when the Tone column holds a tone, else not at all.
const QStringList& toneValueColumns() {
    // useOf compares these without case, and only for header names that are not layout columns.
    static const QStringList names = {QStringLiteral("CrossMode"), QStringLiteral("RxDtcsCode")};
    return names;
}

// What a header column is to the reader.
enum class ColumnUse {
    Read,      // a column the radio stores
    NotStored, // named when it holds a value
    Mode,      // named when it holds a value other than Auto
    Tone,      // named "Tone" when it holds a tone
    ToneValue, // a value of the tone, counted under Tone
    Neutral,   // never named (the tuning step: the radio tunes in its own steps)
};

using ColumnMap = std::array<int, ColumnCount>;

// An empty field counts as blank too, so blankRecord passes over a record made only of empty
// fields.
bool blank(QStringView field) {
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c.isSpace(); });
}

bool blankRecord(const QStringList& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return blank(f); });
}

std::optional<bool> readSwitch(const QString& cell) {
    // The cell is matched whole after toLower, so case is ignored. Any other word gives nullopt,
    // which readSwitchColumn reports as a fault.
    const QString v = cell.toLower();
    for (const char* on : {"enable", "1", "on", "yes", "true"})
        if (v == QLatin1String(on))
            return true;
    for (const char* off : {"disable", "0", "off", "no", "false"})
        if (v == QLatin1String(off))
            return false;
    return std::nullopt;
}

int knownColumn(const QString& name) {
    // The name is trimmed and case is ignored. The first layout column with that name wins, and -1
    // means none matches.
    const QString trimmed = name.trimmed();
    for (int c = 0; c < ColumnCount; ++c)
        if (trimmed.compare(ChannelColumns()[c], Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The physical lines at the top of text: where each starts and its text.
struct TopLine {
    int line = 0;
    qsizetype start = 0;
    QString text;
};

std::vector<TopLine> topLines(const QString& text, int count) {
    std::vector<TopLine> lines;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Splits on \n, \r or \r\n without regard to quotes and stops after count lines or at the end
    // of the text; a final line break adds no empty line. start is the line's offset, so read can
    // slice the text from the header on. Example: "a\r\nb" gives "a" at 0 and "b" at 3.
    for (int line = 1; line <= count && i < n; ++line) {
        qsizetype end = i;
        while (end < n && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        lines.push_back({line, i, text.mid(i, end - i)});
        const bool crlf =
            end + 1 < n && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n');
        i = end + (crlf ? 2 : 1);
    }
    return lines;
}

QStringList lineFields(const QString& line, QChar separator) {
    const DelimitedText split = SplitDelimited(line, separator);
    // Only the first record of the split is used. Its fields are trimmed, so header names match
    // without surrounding spaces.
    QStringList fields = split.records.empty() ? QStringList() : split.records.front().fields;
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

// The separator a line most likely uses: the one it holds most of outside quotes.
QChar guessSeparator(const QString& line, const QString& separators) {
    // Counts each separator outside double quotes; a doubled quote toggles twice and leaves the
    // state as it was. The earlier separator in the list wins ties, and the first one is returned
    // when none occurs.
    QChar best = separators.front();
    qsizetype bestCount = 0;
    for (QChar sep : separators) {
        qsizetype count = 0;
        bool quoted = false;
        for (QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == sep && !quoted)
                ++count;
        }
        if (count > bestCount) {
            best = sep;
            bestCount = count;
        }
    }
    return best;
}

// A number in a field; with a decimal comma "145,5" reads as "145.5".
QString numberText(const QString& cell, bool decimalComma) {
    // Only a cell with exactly one comma and no dot is changed. "145,5" becomes "145.5", while
    // "1,234.5" and "1,2,3" are returned unchanged.
    if (decimalComma && cell.count(QLatin1Char(',')) == 1 && !cell.contains(QLatin1Char('.'))) {
        QString t = cell;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t;
    }
    return cell;
}

// The encoding and the separator as the message about a header names them, the same in
// every language: "UTF-16 LE", ";", "\t".
QString encodingToken(TextEncoding encoding) {
    // Fixed tokens, not translated, so the header message names the encoding the same way in every
    // language.
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 BOM");
    case TextEncoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return {};
}

QString separatorToken(QChar separator) {
    // A tab is written as the two characters \t inside quotes; any other separator is quoted as it
    // is.
    return separator == QLatin1Char('\t') ? QStringLiteral("\"\\t\"")
                                          : QStringLiteral("\"%1\"").arg(separator);
}

QStringList quotedFields(const QStringList& fields, int count) {
    QStringList out;
    // At most count fields, each wrapped in double quotes.
    for (const QString& f : fields.mid(0, count))
        out << QLatin1Char('"') + f + QLatin1Char('"');
    return out;
}

// What pass one leaves for the numbering of a row.
struct PendingRow {
    // Unset when the Location column is missing, when renumbering, or when the cell is no whole
    // number; locate then reports the row.
    std::optional<int> location; // the Location cell as a whole number
    int group = 0;               // the target group, or the one the Group cell names (A)
    bool groupGiven = false;     // the Group cell named the group
    // The checked receive or transmit value differs from the typed one rounded to the hertz.
    bool stepCut = false;
    bool numbered = true;       // false: the row was not read (too many fields, no frequency)
    std::vector<int> notStored; // header indexes holding values the radio does not store
};

class Reader {
public:
    Reader(const DocumentState& state, const RowReadSettings& settings, RowReadResult& out)
        : m_state(state), m_settings(settings), m_out(out),
          m_causeOutsideBand(Message(TextId::CsvCauseOutsideBand, {state.bandText})),
          m_causeTxOutsideBand(Message(TextId::CsvCauseTxOutsideBand, {state.bandText})) {}

    // Runs in order: header search, split from the header on, header mapping, pass one (readRow),
    // pass two (number), then summarise. Any stage that adds a file error ends the read.
    void read(const QString& text) {
        if (!findHeader(text))
            return;
        DelimitedText split =
            SplitDelimited(QStringView(text).sliced(m_headerStart), m_out.dialect.separator);
        const int shift = m_headerLine - 1;
        // With an open quote the record boundaries are unknown, so no row is read at all.
        if (split.openQuoteLine) {
            m_out.fileErrors.push_back(
                {split.openQuoteLine + shift, QString(), Message(TextId::CsvOpenQuote), {}});
            return;
        }
        auto record = split.records.begin();
        while (record != split.records.end() && blankRecord(record->fields))
            ++record;
        if (record == split.records.end()) {
            m_out.fileErrors.push_back({0, QString(), Message(TextId::CsvNoChannels), {}});
            return;
        }
        // With headerOptional, a first record naming no layout column makes mapHeader return
        // false. That record is then read as the first data row.
        if (mapHeader(record->fields, record->line + shift))
            ++record;
        // A column named twice or a missing Frequency column stops the read before any row is
        // read.
        if (!m_out.fileErrors.empty())
            return;
        // rows and m_pending grow in step, one entry each per readRow call, so index i of one
        // matches index i of the other.
        m_pending.reserve(split.records.size());
        m_out.rows.reserve(split.records.size());
        for (; record != split.records.end(); ++record) {
            if (blankRecord(record->fields))
                continue;
            // The line becomes a file line before readRow copies it into the row.
            record->line += shift;
            readRow(*record);
        }
        number();
        summarise();
    }

private:
    // Finds the header line and the separator; false (with the error) when there is none.
    bool findHeader(const QString& text) {
        // Only the first headerSearchLines physical lines are searched, and blank ones are passed
        // over.
        const std::vector<TopLine> lines = topLines(text, m_settings.headerSearchLines);
        const TopLine* firstFilled = nullptr;
        for (const TopLine& l : lines) {
            if (l.text.trimmed().isEmpty())
                continue;
            if (!firstFilled)
                firstFilled = &l;
            // With headerOptional, the first filled line ends the search. The text is split from
            // offset 0 with the first separator; read passes over any blank lines above, and
            // mapHeader decides whether the record is a header.
            if (m_settings.headerOptional) {
                m_headerStart = 0;
                m_headerLine = 1;
                m_out.dialect.separator = m_settings.separators.front();
                return true;
            }
            // Each separator splits the line. A split counts only if one of its fields is
            // Frequency, and the one with most known columns wins, an earlier separator keeping
            // ties. Example: "Location;Frequency;Duplex" is one unknown field with a comma but
            // three known fields with a semicolon, so the semicolon is chosen.
            int bestKnown = 0;
            for (QChar sep : m_settings.separators) {
                const QStringList fields = lineFields(l.text, sep);
                int known = 0;
                bool frequency = false;
                for (const QString& f : fields) {
                    const int c = knownColumn(f);
                    known += c >= 0 ? 1 : 0;
                    frequency = frequency || c == FrequencyColumn;
                }
                if (frequency && known > bestKnown) {
                    bestKnown = known;
                    m_out.dialect.separator = sep;
                    m_out.dialect.headerFields = fields;
                }
            }
            // bestKnown restarts on each line, so the first line that qualifies becomes the header
            // even if a later one would match more columns.
            if (bestKnown > 0) {
                m_headerStart = l.start;
                m_headerLine = l.line;
                m_out.dialect.headerLine = l.line;
                m_out.dialect.decimalComma = m_out.dialect.separator != QLatin1Char(',');
                return true;
            }
        }
        // No filled line in the search range is treated as a file with no channels.
        if (!firstFilled) {
            m_out.fileErrors.push_back({0, QString(), Message(TextId::CsvNoChannels), {}});
            return false;
        }
        // Otherwise the message shows the first filled line as the reader saw it: its likeliest
        // separator, its first five fields and its field count.
        const QChar sep = guessSeparator(firstFilled->text, m_settings.separators);
        m_out.dialect.separator = sep;
        m_out.dialect.headerFields = lineFields(firstFilled->text, sep);
        constexpr int kFieldsShown = 5;
        m_out.fileErrors.push_back(
            {firstFilled->line,
             QString(),
             Message(
                 TextId::CsvHeaderNotRecognised,
                 {encodingToken(m_out.dialect.encoding), separatorToken(sep),
                  quotedFields(m_out.dialect.headerFields, kFieldsShown).join(QStringLiteral(", ")),
                  QString::number(m_out.dialect.headerFields.size())}),
             {}});
        return false;
    }

    // Reads the header's columns; false when the record is no header but clipboard cells.
    bool mapHeader(const QStringList& fields, int line) {
        // Every layout column starts unmapped at -1. A header field that names no layout column
        // still gets a ColumnUse from useOf, so notStored can name it.
        m_map.fill(-1);
        bool anyKnown = false;
        m_uses.assign(size_t(fields.size()), ColumnUse::NotStored);
        m_names = fields;
        for (int i = 0; i < fields.size(); ++i) {
            m_names[i] = fields[i].trimmed();
            const int c = knownColumn(fields[i]);
            m_uses[size_t(i)] = useOf(c, m_names[i]);
            if (c < 0)
                continue;
            anyKnown = true;
            // A column named twice is a file error, and its first occurrence stays mapped.
            if (m_map[size_t(c)] >= 0)
                m_out.fileErrors.push_back(
                    {line, QString(), Message(TextId::CsvColumnTwice, {ChannelColumns()[c]}), {}});
            else
                m_map[size_t(c)] = i;
        }
        // m_width is the header's field count; readRow accepts a longer record only when the
        // surplus fields are blank.
        m_width = int(fields.size());
        // Headerless cells: layout column c is read from field c and the width is the whole
        // layout. Every use is Neutral, so no column is ever named as not stored.
        if (!anyKnown && m_settings.headerOptional) {
            for (int c = 0; c < ColumnCount; ++c)
                m_map[size_t(c)] = c;
            m_width = ColumnCount;
            m_uses.assign(size_t(ColumnCount), ColumnUse::Neutral);
            return false;
        }
        // Without a Frequency column this error stops read before any row is read.
        if (m_map[FrequencyColumn] < 0)
            m_out.fileErrors.push_back(
                {line, QString(), Message(TextId::CsvNoFrequencyColumn), {}});
        // These overwrite what findHeader stored, with the line shifted into the file and the
        // trimmed names.
        m_out.dialect.headerLine = line;
        m_out.dialect.headerFields = m_names;
        return true;
    }

    // Maps layout columns by role. A name that is no layout column is NotStored unless it is in
    // toneValueColumns. Location, Frequency, Duplex, Offset, Skip, Group and the switch columns
    // fall to Read.
    static ColumnUse useOf(int column, const QString& name) {
        switch (column) {
        case Name:
        case Comment:
            return ColumnUse::NotStored;
        case Tone:
            return ColumnUse::Tone;
        case RToneFreq:
        case CToneFreq:
        case DtcsCode:
        case DtcsPolarity:
            return ColumnUse::ToneValue;
        case Mode:
            return ColumnUse::Mode;
        case TStep:
            return ColumnUse::Neutral;
        case -1:
            return toneValueColumns().contains(name, Qt::CaseInsensitive) ? ColumnUse::ToneValue
                                                                          : ColumnUse::NotStored;
        default:
            return ColumnUse::Read;
        }
    }

    // Gives an empty string when the header lacks the column or the record is shorter than its
    // index, so short records read as empty cells.
    QString cell(Column c) const {
        const int index = m_map[size_t(c)];
        if (index < 0 || index >= m_fields->size())
            return {};
        return (*m_fields)[index].trimmed();
    }

    void error(const QString& column, TextMessage problem, TextMessage cause) {
        // A fault goes to the current row, m_row, with that row's file line; readRow and number
        // set m_row first.
        m_row->problems.push_back({m_row->line, column, std::move(problem), std::move(cause)});
    }

    void readRow(const DelimitedRecord& record) {
        // m_fields points into the record and is valid only during this call; cell and notStored
        // read through it.
        m_fields = &record.fields;
        PlannedRow& row = m_out.rows.emplace_back();
        PendingRow& pending = m_pending.emplace_back();
        m_row = &row;
        row.line = record.line;
        row.location = cell(Location);
        row.frequency = cell(FrequencyColumn);
        // Example: with a header of 5 fields, a record of 7 whose last two are blank is read. A
        // non-blank surplus field makes the row Invalid and keeps it out of numbering.
        if (record.fields.size() > m_width) {
            const bool surplusEmpty =
                std::all_of(record.fields.begin() + m_width, record.fields.end(),
                            [](const QString& f) { return blank(f); });
            if (!surplusEmpty) {
                error(QString(),
                      Message(TextId::CsvTooManyFields,
                              {QString::number(record.fields.size()), QString::number(m_width)}),
                      Message(TextId::CsvCauseTooManyFields));
                row.fate = RowFate::Invalid;
                pending.numbered = false;
                return;
            }
        }
        // Without a frequency the row is an empty location: no other cell is checked, and it takes
        // no channel.
        if (row.frequency.isEmpty()) {
            pending.numbered = false;
            row.fate = RowFate::Empty;
            return;
        }

        // Checks go on after a fault, so one row can report its frequency, offset, switch and
        // group faults at once.
        ChannelRow& channel = row.row;
        readGroup(pending);
        // The Frequency cell is read with the file's decimal comma. An in-band value is stored as
        // CheckFrequency returns it, and stepCut notes when that differs from the typed value.
        const auto rx = TypedMHz::parse(numberText(row.frequency, m_out.dialect.decimalComma));
        if (!rx) {
            error(QStringLiteral("Frequency"), Message(TextId::CsvNotMHz, {row.frequency}),
                  Message(TextId::CsvCauseNotMHz, {QStringLiteral("Frequency")}));
        } else if (const FrequencyCheck check = CheckFrequency(m_state, *rx, false);
                   check.inBand()) {
            channel.rx = check.value;
            pending.stepCut = check.value != rx->nearestHertz();
        } else {
            error(QStringLiteral("Frequency"),
                  Message(TextId::CsvOutsideBand, {rx->toMHzText(), m_state.bandText}),
                  m_causeOutsideBand);
        }
        // Duplex and Offset are read whenever the receive value parsed, even outside the band, so
        // their faults are reported as well.
        if (rx)
            readTransmit(channel, *rx, pending);
        channel.switches[ChannelSwitch::Scan] = readSkip();
        // A switch whose column the file lacks takes its newChannel value.
        for (int k = 0; k < int(CsvSwitchColumns().size()); ++k) {
            const ChannelSwitchInfo& s = *CsvSwitchColumns()[size_t(k)];
            channel.switches[s.id] = readSwitchColumn(
                Column(FirstSwitch + k), QString::fromLatin1(s.csvColumn), s.newChannel);
        }
        // The Location is kept as a whole number only when numbering goes by Location. If toInt
        // fails it stays unset, and locate reports the row.
        if (m_map[Location] >= 0 && !m_settings.renumber) {
            bool ok = false;
            const int location = row.location.toInt(&ok);
            if (ok)
                pending.location = location;
        }
        // Not-stored columns are noted for every read row, but summarise only reports those of
        // taken rows.
        notStored(pending);
        // Taken is provisional here: number can still make the row Invalid.
        row.fate = row.problems.empty() ? RowFate::Taken : RowFate::Invalid;
    }

    void readGroup(PendingRow& pending) {
        // A target group wins, and the Group cell is then not read. An empty cell leaves the group
        // at 0 and groupGiven false, so a Location past the first group can still choose it.
        pending.group = m_settings.targetGroup.value_or(0);
        if (m_settings.targetGroup)
            return;
        const QString g = cell(Group);
        if (g.isEmpty())
            return;
        if (auto group = GroupOfLetter(g)) {
            pending.group = *group;
            pending.groupGiven = true;
            return;
        }
        // An unknown letter is a row fault, and the group keeps its default.
        error(QStringLiteral("Group"), Message(TextId::CsvBadGroup, {g}),
              Message(TextId::CsvCauseBadGroup));
    }

    void readTransmit(ChannelRow& row, TypedMHz rx, PendingRow& pending) {
        const QString duplex = cell(Duplex).toLower();
        const QString offsetText = numberText(cell(Offset), m_out.dialect.decimalComma);
        // row.tx copies row.rx, the value already checked, so a simplex channel gets no second
        // band check.
        if (duplex.isEmpty()) {
            row.tx = row.rx; // the Offset of a simplex channel is not read
            return;
        }
        // Duplex is compared in lower case, so "OFF" and "Split" are recognised too.
        if (duplex == QLatin1String("off")) {
            error(QStringLiteral("Duplex"), Message(TextId::CsvReceiveOnly),
                  Message(TextId::CsvReceiveOnly));
            return;
        }
        TypedMHz tx = rx;
        if (duplex == QLatin1String("+") || duplex == QLatin1String("-") ||
            duplex == QLatin1String("split")) {
            // For + and -, an empty Offset counts as zero, so transmit equals receive. split
            // requires the Offset, which is then the transmit frequency itself. Example: 145.500
            // with "-" and 0.6 gives 144.900.
            std::optional<TypedMHz> offset = TypedMHz::zero();
            if (!offsetText.isEmpty())
                offset = TypedMHz::parse(offsetText);
            if (!offset) {
                error(QStringLiteral("Offset"), Message(TextId::CsvNotMHz, {offsetText}),
                      Message(TextId::CsvCauseNotMHz, {QStringLiteral("Offset")}));
                return;
            }
            if (duplex == QLatin1String("split")) {
                if (offsetText.isEmpty()) {
                    error(QStringLiteral("Offset"), Message(TextId::CsvSplitNeedsOffset),
                          Message(TextId::CsvSplitNeedsOffset));
                    return;
                }
                tx = *offset;
            } else {
                tx = duplex == QLatin1String("+") ? rx.plus(*offset) : rx.minus(*offset);
            }
        } else {
            error(QStringLiteral("Duplex"), Message(TextId::CsvBadDuplex, {cell(Duplex)}),
                  Message(TextId::CsvCauseBadDuplex));
            return;
        }
        // The transmit value gets the same band check and step cut as the receive value. If it
        // lies outside the band, the fault is filed under the Offset column.
        if (const FrequencyCheck check = CheckFrequency(m_state, tx, false); check.inBand()) {
            row.tx = check.value;
            pending.stepCut = pending.stepCut || check.value != tx.nearestHertz();
        } else {
            error(QStringLiteral("Offset"),
                  Message(TextId::CsvTxOutsideBand, {tx.toMHzText(), m_state.bandText}),
                  m_causeTxOutsideBand);
        }
    }

    bool readSkip() {
        // An empty cell or P leaves the Scan switch on, and S turns it off, case ignored. Any
        // other value is a fault and leaves it on.
        const QString skip = cell(Skip);
        if (skip.isEmpty() || skip.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            return true;
        if (skip.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            return false;
        error(QStringLiteral("Skip"), Message(TextId::CsvBadSkip, {skip}),
              Message(TextId::CsvCauseBadSkip));
        return true;
    }

    bool readSwitchColumn(Column c, const QString& name, bool fallback) {
        // An empty cell gives fallback. An unreadable value is a fault named after the file's
        // column, and it also gives fallback.
        const QString v = cell(c);
        if (v.isEmpty())
            return fallback;
        if (auto on = readSwitch(v))
            return *on;
        error(name, Message(TextId::CsvBadSwitch, {v}), Message(TextId::CsvCauseBadSwitch, {name}));
        return fallback;
    }

    // The header indexes of the row's values that the radio does not store.
    void notStored(PendingRow& pending) const {
        const QStringList& fields = *m_fields;
        // Only fields the header covers are examined; a record's surplus fields were required to
        // be blank in readRow.
        const qsizetype n = std::min<qsizetype>(fields.size(), qsizetype(m_uses.size()));
        bool tone = false;
        int toneIndex = -1;
        for (qsizetype i = 0; i < n; ++i) {
            const ColumnUse use = m_uses[size_t(i)];
            if (use == ColumnUse::Read || use == ColumnUse::Neutral || use == ColumnUse::ToneValue)
                continue;
            const QStringView v = QStringView(fields[i]).trimmed();
            if (v.isEmpty())
                continue;
            // The Tone column is named once, after the others, and only when its value is not
            // none; ToneValue columns are never named on their own.
            if (use == ColumnUse::Tone) {
                tone = v.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
                toneIndex = int(i);
                continue;
            }
            // Mode is named only when it holds something other than Auto.
            if (use == ColumnUse::Mode &&
                v.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
                continue;
            pending.notStored.push_back(int(i));
        }
        if (tone)
            pending.notStored.push_back(toneIndex);
    }

    // Pass two: the channel of every row, from its Location, the Group and the options.
    void number() {
        // Pass two runs after every row is read, because zero-based detection needs all Locations
        // first.
        const bool byLocation = m_map[Location] >= 0 && !m_settings.renumber;
        if (byLocation)
            findZeroBased();
        // Renumbering runs through the groups unless each row names its own.
        const bool throughGroups =
            m_settings.renumber && (m_settings.targetGroup || m_map[Group] < 0);
        int next = 0; // throughGroups: the rows numbered so far
        std::array<int, kGroupCount> nextInGroup{};
        std::map<std::pair<int, int>, int> lines; // (group, channel) -> line
        for (size_t i = 0; i < m_out.rows.size(); ++i) {
            PlannedRow& row = m_out.rows[i];
            const PendingRow& pending = m_pending[i];
            // Rows that were never read take no channel. When numbering in sequence, a row with
            // faults is skipped and uses no number. By Location, it still goes through locate and
            // claims its channel, so a later row on that channel is reported as a duplicate.
            if (!pending.numbered || (!row.problems.empty() && !byLocation))
                continue;
            m_row = &row;
            int group = pending.group;
            int channel = 0;
            if (byLocation) {
                if (!locate(pending, group, channel))
                    continue;
            } else if (throughGroups) {
                // Example with target group 1 and 60 channels per group: the 75th row (next 74)
                // lands in group 2, channel 15. Past the last group, every later row fails too,
                // since next stops growing.
                const int start = m_settings.targetGroup.value_or(0);
                group = start + next / kChannelsPerGroup;
                channel = next % kChannelsPerGroup + 1;
                if (!ValidGroup(group)) {
                    error(QString(), Message(TextId::CsvBeyondLastGroup),
                          Message(TextId::CsvBeyondLastGroup));
                    row.fate = RowFate::Invalid;
                    continue;
                }
                ++next;
            } else {
                // Each group counts its own rows. The counter keeps rising past the limit, so
                // every later row of a full group is refused.
                channel = ++nextInGroup[size_t(group)];
                if (channel > kChannelsPerGroup) {
                    error(QString(), Message(TextId::CsvGroupFull, {GroupLetter(group)}),
                          Message(TextId::CsvGroupFull, {GroupLetter(group)}));
                    row.fate = RowFate::Invalid;
                    continue;
                }
            }
            // The first row on a group and channel keeps it; each later one gets a fault naming
            // the first row's line.
            const auto [it, fresh] = lines.try_emplace({group, channel}, row.line);
            if (!fresh)
                error(
                    QStringLiteral("Location"),
                    Message(TextId::CsvLocationTwice, {QString::number(channel), GroupLetter(group),
                                                       QString::number(it->second)}),
                    Message(TextId::CsvCauseLocationTwice));
            if (row.problems.empty()) {
                row.row.group = group;
                row.row.channel = channel;
                // Only rows that get a channel are listed in the zero-based notice.
                if (m_out.zeroBased)
                    m_out.zeroBasedLines.push_back(row.line);
            } else {
                row.fate = RowFate::Invalid;
            }
        }
    }

    // A list whose Locations start at 0 and are distinct within each group is numbered from 1.
    void findZeroBased() {
        // Rows without a Group cell share one key space (-1), since their Locations may span
        // groups. A negative or repeated Location ends the search with zeroBased false; a 0 among
        // distinct Locations sets it. Example: Locations 0, 1, 2 become channels 1, 2, 3.
        bool zero = false;
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < m_out.rows.size(); ++i) {
            const PendingRow& p = m_pending[i];
            if (!p.numbered || !p.location)
                continue;
            if (*p.location < 0 || !seen.insert({p.groupGiven ? p.group : -1, *p.location}).second)
                return;
            zero = zero || *p.location == 0;
        }
        m_out.zeroBased = zero;
    }

    // The group and channel of a row by its Location; false (with the error) when it has none.
    bool locate(const PendingRow& pending, int& group, int& channel) {
        PlannedRow& row = *m_row;
        const bool wholeList = !m_settings.targetGroup;
        // Without a target group, Locations run across all groups one after another; with one,
        // they cover only that group's channels.
        const int last = wholeList ? kGroupCount * kChannelsPerGroup : kChannelsPerGroup;
        int location = pending.location.value_or(-1);
        // A zero-based list shifts by one. Location 0 becomes 1, and without a target group, 60
        // becomes 61, channel 1 of the next group.
        if (pending.location && m_out.zeroBased)
            ++location;
        if (!pending.location || location < 1 || location > last) {
            if (wholeList)
                error(QStringLiteral("Location"),
                      Message(TextId::CsvBadLocationAll, {row.location}),
                      Message(TextId::CsvCauseBadLocationAll));
            else
                error(QStringLiteral("Location"), Message(TextId::CsvBadLocation, {row.location}),
                      Message(TextId::CsvCauseBadLocation));
            row.fate = RowFate::Invalid;
            return false;
        }
        // Example: Location 125 gives channel 5 of group index 2. Locations up to 60 keep the
        // group that readGroup chose.
        channel = (location - 1) % kChannelsPerGroup + 1;
        if (location <= kChannelsPerGroup)
            return true;
        const int locationGroup = (location - 1) / kChannelsPerGroup;
        // A Group cell naming a different group than the Location does is a row fault.
        if (pending.groupGiven && pending.group != locationGroup) {
            error(QStringLiteral("Location"),
                  Message(TextId::CsvLocationOtherGroup,
                          {row.location, QString::number(channel), GroupLetter(locationGroup),
                           GroupLetter(pending.group)}),
                  Message(TextId::CsvCauseLocationOtherGroup));
            row.fate = RowFate::Invalid;
            return false;
        }
        group = locationGroup;
        return true;
    }

    // The notices of the taken rows.
    void summarise() {
        // A std::set gathers the header indexes of all taken rows, so each column is named once,
        // in header order.
        std::set<int> columns;
        for (size_t i = 0; i < m_out.rows.size(); ++i) {
            const PlannedRow& row = m_out.rows[i];
            if (row.fate != RowFate::Taken)
                continue;
            const PendingRow& p = m_pending[i];
            if (p.stepCut)
                m_out.stepCutLines.push_back(row.line);
            if (!p.notStored.empty()) {
                m_out.notStoredLines.push_back(row.line);
                columns.insert(p.notStored.begin(), p.notStored.end());
            }
        }
        for (int index : columns)
            m_out.notStoredColumns << columnName(index);
    }

    // A Tone-use column is always called Tone, and an unnamed column is shown by its one-based
    // place.
    QString columnName(int index) const {
        if (m_uses[size_t(index)] == ColumnUse::Tone)
            return QStringLiteral("Tone");
        // A column without a name by its place: "#15".
        const QString name = m_names.value(index);
        return name.isEmpty() ? QStringLiteral("#%1").arg(index + 1) : name;
    }

    const DocumentState& m_state;
    const RowReadSettings& m_settings;
    RowReadResult& m_out;
    // The causes most rows of another band share, made once (their copies share the values).
    const TextMessage m_causeOutsideBand;
    const TextMessage m_causeTxOutsideBand;
    // The header's offset in the text, where the split starts.
    qsizetype m_headerStart = 0;
    // The header's file line, from 1; read turns split lines into file lines with it.
    int m_headerLine = 1;
    // Layout column to header field index, or -1 when the file lacks the column.
    ColumnMap m_map{};
    // One use per header field, indexed like the record's fields.
    std::vector<ColumnUse> m_uses;
    QStringList m_names;
    // The header's field count, or the whole layout for headerless cells.
    int m_width = 0;
    // One entry per output row, at the same index, carrying what pass one leaves for pass two.
    std::vector<PendingRow> m_pending;
    // The current record and row: set per row before cell, error or notStored use them.
    const QStringList* m_fields = nullptr;
    PlannedRow* m_row = nullptr;
};

} // namespace

RowReadResult ReadChannelRows(const QString& text, TextEncoding encoding,
                              const DocumentState& state, const RowReadSettings& settings) {
    RowReadResult out;
    // The encoding is stored before reading so that the header-not-recognised message can name it.
    out.dialect.encoding = encoding;
    Reader(state, settings, out).read(text);
    return out;
}

std::vector<ChannelTextError> AllErrors(const RowReadResult& read) {
    // File errors first, then each row's problems in file order.
    std::vector<ChannelTextError> errors = read.fileErrors;
    for (const PlannedRow& row : read.rows)
        errors.insert(errors.end(), row.problems.begin(), row.problems.end());
    return errors;
}

const std::vector<const ChannelSwitchInfo*>& CsvSwitchColumns() {
    // Built once on first use, as pointers into kChannelSwitches in table order, keeping only
    // entries with a CSV column name.
    static const std::vector<const ChannelSwitchInfo*> switches = [] {
        std::vector<const ChannelSwitchInfo*> out;
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            if (s.csvColumn)
                out.push_back(&s);
        return out;
    }();
    return switches;
}

} // namespace qm

#include "interchange/ChannelCsv.h"

#include "interchange/DelimitedText.h"
#include "model/Frequency.h"

#include <array>
#include <map>

namespace qm {
namespace {

// The columns of the layout: the common tools' columns, then one for each switch of the
// switch table that has a CSV column (Scan is the Skip column).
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
    ColumnCount = FirstSwitch + CsvSwitchColumnCount()
};

const QChar kComma = QLatin1Char(',');
const QChar kTab = QLatin1Char('\t');

// The switches with a CSV column, in column order.
const std::vector<const ChannelSwitchInfo*>& csvSwitches() {
    static const std::vector<const ChannelSwitchInfo*> switches = [] {
        std::vector<const ChannelSwitchInfo*> out;
        for (const ChannelSwitchInfo& s : kChannelSwitches)
            if (s.csvColumn)
                out.push_back(&s);
        return out;
    }();
    return switches;
}

// Where each column of the layout sits in the text's records; -1 when it is missing.
using ColumnMap = std::array<int, ColumnCount>;

QString enable(bool on) {
    return on ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

QStringList rowFields(const ChannelRow& row) {
    QString duplex;
    int64_t offset = 0;
    if (row.tx > row.rx) {
        duplex = QStringLiteral("+");
        offset = row.tx.hz() - row.rx.hz();
    } else if (row.tx < row.rx) {
        duplex = QStringLiteral("-");
        offset = row.rx.hz() - row.tx.hz();
    }
    QStringList f;
    f << QString::number(row.channel) << QString() << row.rx.toMHzText() << duplex
      << Frequency::fromHz(offset).toMHzText() << QString() << QStringLiteral("88.5")
      << QStringLiteral("88.5") << QStringLiteral("023") << QStringLiteral("NN")
      << QStringLiteral("FM") << QStringLiteral("5.00")
      << (row.switches[ChannelSwitch::Scan] ? QString() : QStringLiteral("S")) << QString()
      << GroupLetter(row.group);
    for (const ChannelSwitchInfo* s : csvSwitches())
        f << enable(row.switches[s->id]);
    return f;
}

QString rowsToText(const std::vector<ChannelRow>& rows, QChar separator, const QString& lineEnd) {
    QString out = JoinDelimited(ChannelColumns(), separator) + lineEnd;
    for (const ChannelRow& row : rows)
        out += JoinDelimited(rowFields(row), separator) + lineEnd;
    return out;
}

bool blankRecord(const DelimitedRecord& r) {
    for (const QString& f : r.fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

std::optional<bool> readSwitch(const QString& cell) {
    const QString v = cell.toLower();
    for (const char* on : {"enable", "1", "on", "yes", "true"})
        if (v == QLatin1String(on))
            return true;
    for (const char* off : {"disable", "0", "off", "no", "false"})
        if (v == QLatin1String(off))
            return false;
    return std::nullopt;
}

// Reads the records after the header, one row each.
class RowReader {
public:
    RowReader(const DocumentState& state, std::optional<int> targetGroup, const ColumnMap& map,
              int width, ChannelTextRead& out)
        : m_state(state), m_targetGroup(targetGroup), m_map(map), m_width(width), m_out(out) {}

    void read(const DelimitedRecord& record) {
        m_record = &record;
        m_line = record.line;
        if (record.fields.size() > m_width) {
            error(QString(),
                  Message(TextId::CsvTooManyFields,
                          {QString::number(record.fields.size()), QString::number(m_width)}));
            return;
        }
        if (cell(FrequencyColumn).isEmpty())
            return; // an empty location
        const std::size_t errorsBefore = m_out.errors.size();

        ChannelRow row;
        row.group = group();
        const auto rx = TypedMHz::parse(cell(FrequencyColumn));
        if (!rx)
            error(QStringLiteral("Frequency"), Message(TextId::CsvNotMHz, {cell(FrequencyColumn)}));
        else if (const FrequencyCheck check = CheckFrequency(m_state, *rx, false); check.inBand())
            row.rx = check.value;
        else
            error(QStringLiteral("Frequency"),
                  Message(TextId::CsvOutsideBand, {rx->toMHzText(), m_state.bandText}));
        if (rx)
            readTransmit(row, *rx);
        row.switches[ChannelSwitch::Scan] = readSkip();
        for (int k = 0; k < int(csvSwitches().size()); ++k) {
            const ChannelSwitchInfo& s = *csvSwitches()[size_t(k)];
            row.switches[s.id] = readSwitchColumn(Column(FirstSwitch + k),
                                                  QString::fromLatin1(s.csvColumn), s.newChannel);
        }
        row.channel = location(row.group);

        if (m_out.errors.size() == errorsBefore)
            m_out.rows.push_back(row);
    }

private:
    QString cell(Column c) const {
        const int index = m_map[size_t(c)];
        if (index < 0 || index >= m_record->fields.size())
            return {};
        return m_record->fields[index].trimmed();
    }

    void error(const QString& column, TextMessage problem) {
        m_out.errors.push_back({m_line, column, std::move(problem)});
    }

    int group() {
        if (m_targetGroup)
            return *m_targetGroup;
        const QString g = cell(Group);
        if (g.isEmpty())
            return 0;
        if (auto group = GroupOfLetter(g))
            return *group;
        error(QStringLiteral("Group"), Message(TextId::CsvBadGroup, {g}));
        return 0;
    }

    void readTransmit(ChannelRow& row, TypedMHz rx) {
        const QString duplex = cell(Duplex).toLower();
        const QString offsetText = cell(Offset);
        if (duplex.isEmpty()) {
            row.tx = row.rx; // the Offset of a simplex channel is not read
            return;
        }
        TypedMHz tx = rx;
        if (duplex == QLatin1String("+") || duplex == QLatin1String("-") ||
            duplex == QLatin1String("split")) {
            std::optional<TypedMHz> offset = TypedMHz::zero();
            if (!offsetText.isEmpty())
                offset = TypedMHz::parse(offsetText);
            if (!offset) {
                error(QStringLiteral("Offset"), Message(TextId::CsvNotMHz, {offsetText}));
                return;
            }
            if (duplex == QLatin1String("split")) {
                if (offsetText.isEmpty()) {
                    error(QStringLiteral("Offset"), Message(TextId::CsvSplitNeedsOffset));
                    return;
                }
                tx = *offset;
            } else {
                tx = duplex == QLatin1String("+") ? rx.plus(*offset) : rx.minus(*offset);
            }
        } else {
            error(QStringLiteral("Duplex"), Message(TextId::CsvBadDuplex, {cell(Duplex)}));
            return;
        }
        if (const FrequencyCheck check = CheckFrequency(m_state, tx, false); check.inBand())
            row.tx = check.value;
        else
            error(QStringLiteral("Offset"),
                  Message(TextId::CsvTxOutsideBand, {tx.toMHzText(), m_state.bandText}));
    }

    bool readSkip() {
        const QString skip = cell(Skip);
        if (skip.isEmpty() || skip.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            return true;
        if (skip.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            return false;
        error(QStringLiteral("Skip"), Message(TextId::CsvBadSkip, {skip}));
        return true;
    }

    bool readSwitchColumn(Column c, const QString& name, bool fallback) {
        const QString v = cell(c);
        if (v.isEmpty())
            return fallback;
        if (auto on = readSwitch(v))
            return *on;
        error(name, Message(TextId::CsvBadSwitch, {v}));
        return fallback;
    }

    // The channel number: the Location cell, or the next channel of the group without it.
    int location(int group) {
        int channel = 0;
        if (m_map[Location] < 0) {
            channel = ++m_nextChannel[group];
            if (channel > kChannelsPerGroup) {
                error(QString(), Message(TextId::CsvGroupFull, {GroupLetter(group)}));
                return 0;
            }
        } else {
            bool ok = false;
            channel = cell(Location).toInt(&ok);
            if (!ok || channel < 1 || channel > kChannelsPerGroup) {
                error(QStringLiteral("Location"),
                      Message(TextId::CsvBadLocation, {cell(Location)}));
                return 0;
            }
        }
        const auto [it, fresh] = m_lines.try_emplace({group, channel}, m_line);
        if (!fresh)
            error(QStringLiteral("Location"),
                  Message(TextId::CsvLocationTwice, {QString::number(channel), GroupLetter(group),
                                                     QString::number(it->second)}));
        return channel;
    }

    const DocumentState& m_state;
    std::optional<int> m_targetGroup;
    const ColumnMap& m_map;
    int m_width;
    ChannelTextRead& m_out;
    const DelimitedRecord* m_record = nullptr;
    int m_line = 0;
    std::array<int, kGroupCount> m_nextChannel{};
    std::map<std::pair<int, int>, int> m_lines; // (group, channel) -> line
};

ChannelTextRead readRows(const QString& text, QChar separator, const DocumentState& state,
                         std::optional<int> targetGroup, bool headerOptional) {
    ChannelTextRead out;
    const DelimitedText split = SplitDelimited(text, separator);
    if (split.openQuoteLine) {
        out.errors.push_back({split.openQuoteLine, QString(), Message(TextId::CsvOpenQuote)});
        return out;
    }
    auto record = split.records.begin();
    while (record != split.records.end() && blankRecord(*record))
        ++record;
    if (record == split.records.end()) {
        out.errors.push_back({0, QString(), Message(TextId::CsvNoChannels)});
        return out;
    }

    ColumnMap map;
    map.fill(-1);
    bool anyKnown = false;
    for (int i = 0; i < record->fields.size(); ++i) {
        const QString name = record->fields[i].trimmed();
        for (int c = 0; c < ColumnCount; ++c) {
            if (name.compare(ChannelColumns()[c], Qt::CaseInsensitive) != 0)
                continue;
            anyKnown = true;
            if (map[size_t(c)] >= 0)
                out.errors.push_back({record->line, QString(),
                                      Message(TextId::CsvColumnTwice, {ChannelColumns()[c]})});
            else
                map[size_t(c)] = i;
        }
    }
    int width = int(record->fields.size());
    if (!anyKnown && headerOptional) {
        for (int c = 0; c < ColumnCount; ++c)
            map[size_t(c)] = c;
        width = ColumnCount;
    } else {
        if (map[FrequencyColumn] < 0)
            out.errors.push_back({record->line, QString(), Message(TextId::CsvNoFrequencyColumn)});
        if (!out.errors.empty())
            return out;
        ++record;
    }

    RowReader reader(state, targetGroup, map, width, out);
    for (; record != split.records.end(); ++record)
        if (!blankRecord(*record))
            reader.read(*record);
    if (out.ok() && out.rows.empty())
        out.errors.push_back({0, QString(), Message(TextId::CsvNoChannels)});
    if (!out.ok())
        out.rows.clear();
    return out;
}

} // namespace

QString ChannelTextError::text(int languageId) const {
    const QString what = problem.text(languageId);
    if (line == 0)
        return what;
    if (column.isEmpty())
        return Message(TextId::CsvLine, {QString::number(line), what}).text(languageId);
    return Message(TextId::CsvLineColumn, {QString::number(line), column, what}).text(languageId);
}

const QStringList& ChannelColumns() {
    static const QStringList columns = [] {
        QStringList names = {
            QStringLiteral("Location"),  QStringLiteral("Name"),
            QStringLiteral("Frequency"), QStringLiteral("Duplex"),
            QStringLiteral("Offset"),    QStringLiteral("Tone"),
            QStringLiteral("rToneFreq"), QStringLiteral("cToneFreq"),
            QStringLiteral("DtcsCode"),  QStringLiteral("DtcsPolarity"),
            QStringLiteral("Mode"),      QStringLiteral("TStep"),
            QStringLiteral("Skip"),      QStringLiteral("Comment"),
            QStringLiteral("Group"),
        };
        for (const ChannelSwitchInfo* s : csvSwitches())
            names << QString::fromLatin1(s->csvColumn);
        return names;
    }();
    return columns;
}

QString ChannelRowsToCsv(const std::vector<ChannelRow>& rows) {
    return rowsToText(rows, kComma, QStringLiteral("\r\n"));
}

QString ChannelRowsToClipboard(const std::vector<ChannelRow>& rows) {
    return rowsToText(rows, kTab, QStringLiteral("\n"));
}

ChannelTextRead ChannelRowsFromCsv(const QString& text, const DocumentState& state,
                                   std::optional<int> targetGroup) {
    return readRows(text, kComma, state, targetGroup, false);
}

ChannelTextRead ChannelRowsFromClipboard(const QString& text, const DocumentState& state,
                                         int targetGroup) {
    return readRows(text, kTab, state, targetGroup, true);
}

QString ExportChannelsCsv(const DocumentState& state, std::optional<int> group) {
    std::vector<ChannelRow> rows;
    for (int g = 0; g < kGroupCount; ++g) {
        if (group && *group != g)
            continue;
        const auto groupRows = GroupRows(state, g);
        rows.insert(rows.end(), groupRows.begin(), groupRows.end());
    }
    return ChannelRowsToCsv(rows);
}

ChannelImport ImportChannelsCsv(DocumentState& state, const QString& text,
                                std::optional<int> targetGroup) {
    ChannelImport result;
    ChannelTextRead read = ChannelRowsFromCsv(text, state, targetGroup);
    if (!read.ok()) {
        result.errors = std::move(read.errors);
        return result;
    }
    result.edit = ReplaceGroups(state, read.rows);
    for (const TextMessage& m : result.edit.refusal)
        result.errors.push_back({0, QString(), m});
    return result;
}

} // namespace qm

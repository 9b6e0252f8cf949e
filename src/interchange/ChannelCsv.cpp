#include "interchange/ChannelCsv.h"

#include "interchange/DelimitedText.h"
#include "model/Frequency.h"

#include <array>
#include <cmath>
#include <map>

namespace qm {
namespace {

enum Column : int {
    Location,
    Name,
    Frequency,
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
    Busy,
    Echo,
    HiCut,
    Plus10kHz,
    NbAnl,
    Rb,
    ColumnCount
};

constexpr double kHzPerMHz = 1'000'000.0;
const QChar kComma = QLatin1Char(',');
const QChar kTab = QLatin1Char('\t');

// Where each column of the layout sits in the text's records; -1 when it is missing.
using ColumnMap = std::array<int, ColumnCount>;

QString enable(bool on) {
    return on ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

QStringList rowFields(const ChannelRow& row) {
    QString duplex;
    long long offset = 0;
    if (row.txHz > row.rxHz) {
        duplex = QStringLiteral("+");
        offset = row.txHz - row.rxHz;
    } else if (row.txHz < row.rxHz) {
        duplex = QStringLiteral("-");
        offset = row.rxHz - row.txHz;
    }
    QStringList f;
    f << QString::number(row.channel) << QString() << HertzToMHzText(row.rxHz) << duplex
      << HertzToMHzText(offset) << QString() << QStringLiteral("88.5") << QStringLiteral("88.5")
      << QStringLiteral("023") << QStringLiteral("NN") << QStringLiteral("FM")
      << QStringLiteral("5.00") << (row.scan ? QString() : QStringLiteral("S")) << QString()
      << GroupLetter(row.group) << enable(row.busy) << enable(row.echo) << enable(row.hiCut)
      << enable(row.plus10k) << enable(row.nbAnl) << enable(row.rb);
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

// Megahertz in whole hertz; nullopt beyond a million megahertz (far outside every band),
// where the sum or difference of two such numbers would not fit a long long.
std::optional<long long> wholeHertz(double mhz) {
    constexpr double kLimitMHz = 1'000'000.0;
    if (!(std::fabs(mhz) <= kLimitMHz))
        return std::nullopt;
    return std::llround(mhz * kHzPerMHz);
}

std::optional<int> readGroup(const QString& cell) {
    if (cell.size() != 1)
        return std::nullopt;
    const char16_t c = cell.toUpper()[0].unicode();
    if (c < u'A' || c >= u'A' + kGroupCount)
        return std::nullopt;
    return int(c - u'A');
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
        if (cell(Frequency).isEmpty())
            return; // an empty location
        const std::size_t errorsBefore = m_out.errors.size();

        ChannelRow row;
        row.group = group();
        const auto rx = ParseNumber(cell(Frequency));
        if (!rx)
            error(QStringLiteral("Frequency"), Message(TextId::CsvNotMHz, {cell(Frequency)}));
        else if (auto hz = FrequencyInBand(m_state, *rx))
            row.rxHz = *hz;
        else
            error(QStringLiteral("Frequency"),
                  Message(TextId::CsvOutsideBand, {FormatMHz(*rx), m_state.bandText}));
        if (rx)
            readTransmit(row, *rx);
        row.scan = readSkip();
        row.busy = readSwitchColumn(Busy, QStringLiteral("Busy"), false);
        row.echo = readSwitchColumn(Echo, QStringLiteral("Echo"), true);
        row.hiCut = readSwitchColumn(HiCut, QStringLiteral("HiCut"), false);
        row.plus10k = readSwitchColumn(Plus10kHz, QStringLiteral("Plus10kHz"), false);
        row.nbAnl = readSwitchColumn(NbAnl, QStringLiteral("NbAnl"), false);
        row.rb = readSwitchColumn(Rb, QStringLiteral("Rb"), false);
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
        if (auto group = readGroup(g))
            return *group;
        error(QStringLiteral("Group"), Message(TextId::CsvBadGroup, {g}));
        return 0;
    }

    void readTransmit(ChannelRow& row, double rxMHz) {
        const QString duplex = cell(Duplex).toLower();
        const QString offsetText = cell(Offset);
        if (duplex.isEmpty()) {
            row.txHz = row.rxHz; // the Offset of a simplex channel is not read
            return;
        }
        double txMHz = rxMHz;
        if (duplex == QLatin1String("+") || duplex == QLatin1String("-") ||
            duplex == QLatin1String("split")) {
            std::optional<double> offset = 0.0;
            if (!offsetText.isEmpty())
                offset = ParseNumber(offsetText);
            if (!offset) {
                error(QStringLiteral("Offset"), Message(TextId::CsvNotMHz, {offsetText}));
                return;
            }
            if (duplex == QLatin1String("split")) {
                if (offsetText.isEmpty()) {
                    error(QStringLiteral("Offset"), Message(TextId::CsvSplitNeedsOffset));
                    return;
                }
                txMHz = *offset;
            } else {
                const bool plus = duplex == QLatin1String("+");
                // In whole hertz: 29.69 + 0.01 in floating point lies above 29.7. Numbers too
                // large for hertz in 64 bits lie far outside every band and stay as they are.
                const auto rxHz = wholeHertz(rxMHz);
                const auto offsetHz = wholeHertz(*offset);
                if (rxHz && offsetHz)
                    txMHz = double(plus ? *rxHz + *offsetHz : *rxHz - *offsetHz) / kHzPerMHz;
                else
                    txMHz = plus ? rxMHz + *offset : rxMHz - *offset;
            }
        } else {
            error(QStringLiteral("Duplex"), Message(TextId::CsvBadDuplex, {cell(Duplex)}));
            return;
        }
        if (auto hz = FrequencyInBand(m_state, txMHz))
            row.txHz = *hz;
        else
            error(QStringLiteral("Offset"),
                  Message(TextId::CsvTxOutsideBand, {FormatMHz(txMHz), m_state.bandText}));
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
        if (map[Frequency] < 0)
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
    static const QStringList columns = {
        QStringLiteral("Location"),     QStringLiteral("Name"),      QStringLiteral("Frequency"),
        QStringLiteral("Duplex"),       QStringLiteral("Offset"),    QStringLiteral("Tone"),
        QStringLiteral("rToneFreq"),    QStringLiteral("cToneFreq"), QStringLiteral("DtcsCode"),
        QStringLiteral("DtcsPolarity"), QStringLiteral("Mode"),      QStringLiteral("TStep"),
        QStringLiteral("Skip"),         QStringLiteral("Comment"),   QStringLiteral("Group"),
        QStringLiteral("Busy"),         QStringLiteral("Echo"),      QStringLiteral("HiCut"),
        QStringLiteral("Plus10kHz"),    QStringLiteral("NbAnl"),     QStringLiteral("Rb"),
    };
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

/*
 * Turns channel rows into delimited text and reads them back. Writing goes through rowsToText: a
 * header from ChannelColumns and then one rowFields line per row, with commas and CR LF for CSV or
 * tabs and LF for the clipboard. Both readers drop a leading byte order mark, set RowReadSettings,
 * call ReadChannelRows and then pass the result to textRead, which returns either rows or errors,
 * never both. Import builds a plan with PlanChannelImportText and changes the state only when that
 * plan is ok.
 */
#include "interchange/ChannelCsv.h"

#include "interchange/ChannelRowReader.h"
#include "interchange/DelimitedText.h"
#include "model/Frequency.h"

namespace qm {
namespace {

const QChar kComma = QLatin1Char(',');
const QChar kTab = QLatin1Char('\t');

QString enable(bool on) {
    return on ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

// location: the Location to write (the channel, or group x 60 + channel).
QStringList rowFields(const ChannelRow& row, int location) {
    QString duplex;
    int64_t offset = 0;
    // Duplex and Offset come from comparing the two frequencies: rx 145.000000 and tx 145.600000
    // give "+" and 600000 Hz, written as the offset in MHz. Equal frequencies give "" and offset
    // 0, and "split" is never written.
    if (row.tx > row.rx) {
        duplex = QStringLiteral("+");
        offset = row.tx.hz() - row.rx.hz();
    } else if (row.tx < row.rx) {
        duplex = QStringLiteral("-");
        offset = row.rx.hz() - row.tx.hz();
    }
    QStringList f;
    // Skip holds "S" only when the Scan switch is off; the columns the radio does not store get
    // fixed neutral values.
    f << QString::number(location) << QString() << row.rx.toMHzText() << duplex
      << Frequency::fromHz(offset).toMHzText() << QString() << QStringLiteral("88.5")
      << QStringLiteral("88.5") << QStringLiteral("023") << QStringLiteral("NN")
      << QStringLiteral("Auto") << QStringLiteral("5.00")
      << (row.switches[ChannelSwitch::Scan] ? QString() : QStringLiteral("S")) << QString()
      << GroupLetter(row.group);
    // These switch cells follow CsvSwitchColumns, the same order ChannelColumns uses for the
    // header, so cells and names line up.
    for (const ChannelSwitchInfo* s : CsvSwitchColumns())
        f << enable(row.switches[s->id]);
    return f;
}

// uniqueLocations: Location group x 60 + channel, for the rows of several groups.
QString rowsToText(const std::vector<ChannelRow>& rows, QChar separator, const QString& lineEnd,
                   bool uniqueLocations = false) {
    QString out = JoinDelimited(ChannelColumns(), separator) + lineEnd;
    for (const ChannelRow& row : rows) {
        // For example, group B (1) channel 5 is written as 65 with uniqueLocations, and as 5
        // without it.
        const int location =
            uniqueLocations ? row.group * kChannelsPerGroup + row.channel : row.channel;
        out += JoinDelimited(rowFields(row, location), separator) + lineEnd;
    }
    return out;
}

ChannelTextRead textRead(RowReadResult read) {
    ChannelTextRead out;
    out.errors = AllErrors(read);
    for (const PlannedRow& row : read.rows)
        if (row.fate == RowFate::Taken)
            out.rows.push_back(row.row);
    if (out.errors.empty() && out.rows.empty())
        out.errors.push_back({0, QString(), Message(TextId::CsvNoChannels), {}});
    // If there is any error, the rows are dropped, so the caller gets all or nothing.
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
    // The list is built once, on the first call, and the same static list is returned after that.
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
        for (const ChannelSwitchInfo* s : CsvSwitchColumns())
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
    RowReadSettings settings;
    settings.targetGroup = targetGroup;
    // A leading U+FEFF (byte order mark) is removed before reading.
    const QString body = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return textRead(ReadChannelRows(body, TextEncoding::Utf8, state, settings));
}

ChannelTextRead ChannelRowsFromClipboard(const QString& text, const DocumentState& state,
                                         int targetGroup) {
    RowReadSettings settings;
    settings.targetGroup = targetGroup;
    settings.separators = QString(kTab);
    // Clipboard cells may come without a header line.
    settings.headerOptional = true;
    const QString body = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return textRead(ReadChannelRows(body, TextEncoding::Utf8, state, settings));
}

QString ExportChannelsCsv(const DocumentState& state, const std::vector<int>& groups) {
    std::vector<ChannelRow> rows;
    for (int g : groups) {
        const auto groupRows = GroupRows(state, g);
        rows.insert(rows.end(), groupRows.begin(), groupRows.end());
    }
    // Locations are made unique only when more than one group is exported; a single group keeps
    // 1..60.
    return rowsToText(rows, kComma, QStringLiteral("\r\n"), groups.size() > 1);
}

QString ExportChannelsCsv(const DocumentState& state, std::optional<int> group) {
    std::vector<int> groups;
    // nullopt takes every group from 0 to kGroupCount - 1 in ascending order, as the other
    // overload expects.
    for (int g = 0; g < kGroupCount; ++g)
        if (!group || *group == g)
            groups.push_back(g);
    return ExportChannelsCsv(state, groups);
}

ChannelImport ImportChannelsCsv(DocumentState& state, const QString& text,
                                std::optional<int> targetGroup) {
    ChannelImport result;
    ChannelImportOptions options;
    options.targetGroup = targetGroup;
    const ChannelImportPlan plan = PlanChannelImportText(text, state, options);
    // When the plan fails, the errors are gathered in this order: the file's, each row's problems,
    // then the refusals as whole-text errors. The state is left untouched.
    if (!plan.ok()) {
        result.errors = plan.fileErrors;
        for (const PlannedRow& row : plan.rows)
            result.errors.insert(result.errors.end(), row.problems.begin(), row.problems.end());
        for (const TextMessage& m : plan.refusal)
            result.errors.push_back({0, QString(), m, {}});
        return result;
    }
    result.edit = ApplyChannelImport(state, plan).edit;
    return result;
}

} // namespace qm

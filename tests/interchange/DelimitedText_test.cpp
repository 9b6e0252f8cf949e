/*
 * Checks that SplitDelimited turns text into records, each tagged with the line it starts on and
 * with the line of any unclosed quote, and that JoinDelimited's output splits back into the same
 * fields.
 */
#include "interchange/DelimitedText.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// openQuoteLine is 0 when every quote closes; otherwise it is the line where the open quote began,
// 2 in the last case.
struct SplitCase {
    const char* name;
    QString text;
    std::vector<std::pair<int, QStringList>> records; // line, fields
    int openQuoteLine;
};

TEST(DelimitedText, SplitsRecordsAsSpreadsheetsWriteThem) {
    const SplitCase cases[] = {
        {"CRLF, LF and CR end records",
         "a,b\r\nc,d\ne\rf",
         {{1, {"a", "b"}}, {2, {"c", "d"}}, {3, {"e"}}, {4, {"f"}}},
         0},
        {"quoted separator, doubled quote and a line break inside a field",
         "\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\nlast,",
         {{1, {"x,y", "say \"hi\""}}, {2, {"two\nlines", "z"}}, {4, {"last", ""}}},
         0},
        {"a byte-order mark and an empty line",
         QString(QChar(0xFEFF)) + "a\n\nb\n",
         {{1, {"a"}}, {2, {""}}, {3, {"b"}}},
         0},
        {"a quote inside an unquoted field is kept", "5\"x,y", {{1, {"5\"x", "y"}}}, 0},
        {"text after a closing quote stays in the field",
         "\"ab\"cd,\"\"x,\"e\"\"\"f\n",
         {{1, {"abcd", "x", "e\"f"}}},
         0},
        {"line breaks inside quotes counted for CR, LF and CRLF",
         "\"a\rb\r\nc\nd\",e\rf",
         {{1, {"a\rb\r\nc\nd", "e"}}, {5, {"f"}}},
         0},
        {"a quote that never closes", "a\n\"b,c\nd", {{1, {"a"}}, {2, {"b,c\nd"}}}, 2},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DelimitedText split = SplitDelimited(c.text, QLatin1Char(','));
        std::vector<std::pair<int, QStringList>> got;
        for (const DelimitedRecord& r : split.records)
            got.emplace_back(r.line, r.fields);
        EXPECT_EQ(got, c.records);
        EXPECT_EQ(split.openQuoteLine, c.openQuoteLine);
    }
}

// Only fields holding the separator, a quote or a line break are quoted, with inner quotes
// doubled; a space alone stays bare.
TEST(DelimitedText, JoinQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(JoinDelimited({"a", "b c", "x,y", "say \"hi\"", "1\n2"}, QLatin1Char(',')),
              "a,b c,\"x,y\",\"say \"\"hi\"\"\",\"1\n2\"");
    EXPECT_EQ(JoinDelimited({"x,y", "a\tb"}, QLatin1Char('\t')), "x,y\t\"a\tb\"");
    // What join writes, split reads back.
    const QStringList fields{"", "q\"", "multi\r\nline", "t\tab", ","};
    // Under both separators, the five awkward fields must come back as one record, unchanged.
    for (QChar sep : {QLatin1Char(','), QLatin1Char('\t')}) {
        const DelimitedText back = SplitDelimited(JoinDelimited(fields, sep), sep);
        ASSERT_EQ(back.records.size(), 1u);
        EXPECT_EQ(back.records[0].fields, fields);
    }
}

} // namespace
} // namespace qm

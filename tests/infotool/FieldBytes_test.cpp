// What an edit leaves in a field of the information record whose width is in GBK bytes: a
// Chinese character takes two bytes and is never split, characters GBK lacks are refused,
// line breaks of the description take the two bytes CR LF.
#include "common/InformationCodec.h"
#include "infotool/FieldBytes.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using infotool::FieldBytes;
using infotool::FitEdit;

TEST(FieldBytesTest, ChineseTakesTwoBytesLineBreaksTwoAndUnknownCharactersNone) {
    ASSERT_TRUE(AnsiIsGbk()) << "the Qt build offers no GBK converter";
    EXPECT_EQ(FieldBytes(QStringLiteral("AB"), false), 2);
    EXPECT_EQ(FieldBytes(QStringLiteral("经销商"), false), 6);
    EXPECT_EQ(FieldBytes(QStringLiteral("a\nb"), true), 4);
    EXPECT_EQ(FieldBytes(QStringLiteral("a\nb"), false), 3);
    EXPECT_EQ(FieldBytes(QStringLiteral("a한"), false), -1);
    EXPECT_EQ(FieldBytes(QStringLiteral("😀"), false), -1);
}

TEST(FieldBytesTest, AnEditKeepsWhatFitsWholeOfWhatItInserted) {
    ASSERT_TRUE(AnsiIsGbk());
    struct Case {
        const char* what;
        QString before;
        QString after; // the text the edit made
        int cursor;    // where the edit left the cursor
        int maxBytes;
        bool crlf;
        QString text; // what is kept
        int keptCursor;
    };
    const QString fifteen = QStringLiteral("ABCDEFGHIJKLMNO");
    const Case cases[] = {
        {"fits", "AB", "ABC", 3, 4, false, "ABC", 3},
        {"one byte too many", "ABCD", "ABCDE", 5, 4, false, "ABCD", 4},
        {"a Chinese character where one byte is left", fifteen, fifteen + "中", 16, 16, false,
         fifteen, 15},
        {"an ASCII character where one byte is left", fifteen, fifteen + "P", 16, 16, false,
         fifteen + "P", 16},
        {"sixteen Chinese characters pasted into 16 bytes", "", "一二三四五六七八九十百千万亿兆京",
         16, 16, false, "一二三四五六七八", 8},
        {"a paste into the middle is cut, the tail stays", "AB", "A一二三B", 4, 6, false, "A一二B",
         3},
        {"typing in front of a full field", "一二", "X一二", 1, 4, false, "一二", 0},
        {"a selection replaced by more than fits", "A一二B", "A三四五B", 4, 6, false, "A三四B", 3},
        {"characters GBK lacks are refused", "Zhao", "Zhao한", 5, 16, false, "Zhao", 4},
        {"a surrogate pair is refused whole", "Zhao", "Zhao😀李", 7, 16, false, "Zhao李", 5},
        {"a line break takes two bytes", "abc", "abc\n", 4, 4, true, "abc", 3},
        {"a line break fits in two", "ab", "ab\n", 3, 4, true, "ab\n", 3},
        {"text already there is never cut", "一二三", "一二三", 3, 4, false, "一二三", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const infotool::FittedEdit fitted =
            FitEdit(c.before, c.after, c.cursor, c.maxBytes, c.crlf);
        EXPECT_EQ(fitted.text, c.text);
        EXPECT_EQ(fitted.cursor, c.keptCursor);
    }
}

} // namespace
} // namespace qm::test

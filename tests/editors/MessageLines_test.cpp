/*
 * Checks the two 32-character message lines. The tests cover how typed text is stored in the
 * document and shown again, how it is written at 0x1DA0 and 0x1DC0 and read back, and which key
 * codes the message field accepts.
 */
#include "editors/MessageLines.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Copies one 32-byte message line out of the image.
std::vector<uint8_t> bytesOf(const RadioImage& image, int address) {
    return std::vector<uint8_t>(image.begin() + address, image.begin() + address + 32);
}

// Expected image bytes for a line: the text, then 0xFF up to 32 bytes; callers pass at most 32
// bytes of text.
std::vector<uint8_t> textThenFF(const QByteArray& text) {
    std::vector<uint8_t> v(32, 0xFF);
    std::copy(text.begin(), text.end(), v.begin());
    return v;
}

// In these cases a stored line is 32 characters: shorter text ends with a NUL and is padded with
// blanks, a full line has no NUL, and longer text is cut. Only the text before the NUL reaches the
// radio. A full line loses its trailing blanks there, while the document and the field keep them.
TEST(MessageLines, TypedLinesAreStoredAndWritten) {
    const QString full32 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    const QString ends = QStringLiteral("HELLO RADIO") + QString(21, QLatin1Char(' '));
    const struct {
        const char* name;
        QString typed;
        QByteArray stored;  // the 32 document characters
        QByteArray written; // the meaningful bytes in the image, the rest 0xFF
        QString shown;      // what the field shows again
    } cases[] = {
        {"empty field", "", QByteArray(1, '\0') + QByteArray(31, ' '), "", ""},
        {"blanks typed at the end stay", "AB  ", QByteArray("AB  \0", 5) + QByteArray(27, ' '),
         "AB  ", "AB  "},
        {"a full line has no NUL", full32, full32.toLatin1(), full32.toLatin1(), full32},
        {"a full line loses its trailing blanks in the radio", ends, ends.toLatin1(), "HELLO RADIO",
         ends},
        {"a longer text is cut", full32 + "XYZ", full32.toLatin1(), full32.toLatin1(), full32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioDocument doc;
        doc.MessageLine1 = StoreMessageLine(c.typed);
        doc.MessageLine2 = StoreMessageLine("second");
        EXPECT_EQ(doc.MessageLine1.raw(), c.stored);
        EXPECT_EQ(ShowMessageLine(doc.MessageLine1), c.shown);

        RadioImage image;
        // Filling with 0xFF makes unwritten bytes match the 0xFF tail that textThenFF expects.
        image.fill(0xFF);
        PackMessage(doc, image);
        EXPECT_EQ(bytesOf(image, 0x1DA0), textThenFF(c.written));
        EXPECT_EQ(bytesOf(image, 0x1DC0), textThenFF("second"));
    }
}

TEST(MessageLines, RadioLinesAreRead) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes; // followed by 0xFF
        QByteArray line;
    } cases[] = {
        {"first byte 0xFF: empty line", {}, QByteArray(1, '\0') + QByteArray(31, ' ')},
        {"short line", {'H', 'I'}, QByteArray("HI\0", 3) + QByteArray(29, ' ')},
        {"32 bytes without 0xFF", std::vector<uint8_t>(32, 'x'), QByteArray(32, 'x')},
        {"a byte above 127 is one character",
         {0xB0, 'C'},
         QByteArray("\xB0"
                    "C\0",
                    3) +
             QByteArray(29, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioImage image;
        image.fill(0xFF);
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + 0x1DC0);
        RadioDocument doc;
        doc.MessageLine1 = StoreMessageLine("old");
        UnpackMessage(doc, image);
        EXPECT_EQ(doc.MessageLine2.raw(), c.line);
        EXPECT_EQ(doc.MessageLine1.meaningful(), QByteArray());
    }
}

// The cases accept printable ASCII from blank to ~ together with codes 8, 13 and 127, and refuse
// 3, 22, 24 and every code above 127 tried.
TEST(MessageLines, TypingFilter) {
    const struct {
        int code;
        bool accepted;
    } cases[] = {{'A', true}, {' ', true},  {'~', true},   {8, true},
                 {13, true},  {127, true},  {3, false},    {22, false},
                 {24, false}, {128, false}, {0xE9, false}, {0x4E2D, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageKeyAccepted(c.code), c.accepted) << c.code;
}

} // namespace
} // namespace qm

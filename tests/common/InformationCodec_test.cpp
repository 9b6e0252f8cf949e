/*
 * Checks the codec for the radio's information area in both directions. DecodeInformationArea
 * reads the fields out of a raw area under the rules of either program. EncodeInformationFields
 * writes a record's texts back into a raw area. ResetInformationRecord and IncrementSerialNumber
 * make fresh values. Each test builds an Area, places field bytes at radio addresses with put,
 * then decodes or encodes and compares the results field by field. The two variants differ in the
 * factory flag, in how a CR LF ends the maintained date, and in how much of the service
 * description they read, as the case tables show.
 */
#include "common/InformationCodec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qm {
namespace {

// An information area as a radio that was never written holds it, with fields put in by
// address (radio address 0x1F00 and up).
struct Area {
    InformationArea bytes;
    Area() { bytes.fill(0xFF); }
    // Addresses are radio addresses, and subtracting kInformationBaseAddress turns them into
    // offsets into bytes. The caller keeps the address and the data size inside the area, because
    // nothing here checks them. put returns *this so that several puts can chain on one line.
    Area& put(int address, QByteArray data) {
        std::memcpy(bytes.data() + (address - kInformationBaseAddress), data.constData(),
                    size_t(data.size()));
        return *this;
    }
    InformationRecord decode(InfoVariant v) const { return DecodeInformationArea(bytes.data(), v); }
};

TEST(InformationCodec, NeverWrittenAreaDecodesEmptyInBothPrograms) {
    for (InfoVariant v : {InfoVariant::ProgrammingProgram, InfoVariant::FactoryTool}) {
        InformationRecord r = Area().decode(v);
        // Bit 0 of a flag byte 0xFF is set; only the tool reads it.
        EXPECT_EQ(r.factoryFlag, v == InfoVariant::FactoryTool);
        // The flag is cleared so that the comparison that follows checks every other field against
        // a default InformationRecord.
        r.factoryFlag = false;
        EXPECT_EQ(r, InformationRecord{});
    }
}

struct DecodeCase {
    const char* name;
    int address;
    QByteArray bytes;
    // A pointer to member lets each case name the QString field it checks; the loop below reads
    // that field back with .* from each decoded record.
    QString InformationRecord::*field;
    QString program; // decoded by the programming program
    QString tool;    // decoded by the factory tool
};

TEST(InformationCodec, DecodesFieldsAtTheirTerminators) {
    // At 90 bytes this is longer than what the tool reads, so the programming program keeps all 90
    // and the tool keeps the first 80.
    const QString desc90(90, QLatin1Char('d'));
    const DecodeCase cases[] = {
        {"area code ended by 0xFF", 0x1F08, "0595", &InformationRecord::areaCode, "0595", "0595"},
        {"area code ended by NUL", 0x1F08,
         QByteArray("05\0"
                    "9",
                    4),
         &InformationRecord::areaCode, "05", "05"},
        {"serial of 16 digits needs no terminator", 0x1F10, "2024030500000001",
         &InformationRecord::serialNumber, "2024030500000001", "2024030500000001"},
        {"trailing blanks removed", 0x1F80, QByteArray("Li  \0", 5), &InformationRecord::seller,
         "Li", "Li"},
        {"maintained date before CR LF", 0x1F40, QByteArray("20240305\r\n\0", 11),
         &InformationRecord::maintainedDate, "20240305\r\n", "20240305"},
        {"CR LF at position 14 still ends the tool's date", 0x1F40, "ABCDEFGHIJKLMN\r\n",
         &InformationRecord::maintainedDate, "ABCDEFGHIJKLMN\r\n", "ABCDEFGHIJKLMN"},
        {"CR without LF is kept", 0x1F40, QByteArray("AB\rC\0", 5),
         &InformationRecord::maintainedDate, "AB\rC", "AB\rC"},
        {"description of 90 bytes", 0x1F90, desc90.toLatin1(),
         &InformationRecord::serviceDescription, desc90, desc90.left(80)},
        {"GBK text", 0x1F50, QByteArray("\xD6\xD0\xCE\xC4\0", 5), &InformationRecord::dealerCode,
         AnsiIsGbk() ? QString::fromUtf8("中文") : QString::fromLatin1("\xD6\xD0\xCE\xC4"),
         AnsiIsGbk() ? QString::fromUtf8("中文") : QString::fromLatin1("\xD6\xD0\xCE\xC4")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh all-0xFF area, so the byte right after the put data is 0xFF; that
        // 0xFF is what ends "0595" in the first case.
        Area a;
        a.put(c.address, c.bytes);
        EXPECT_EQ(a.decode(InfoVariant::ProgrammingProgram).*c.field, c.program);
        EXPECT_EQ(a.decode(InfoVariant::FactoryTool).*c.field, c.tool);
    }
}

TEST(InformationCodec, FactoryFlagIsReadByTheToolOnly) {
    Area a;
    // 0x03 has bit 0 set and 0xFE has it clear, so the tool tests bit 0 alone and not whether the
    // whole byte is nonzero.
    a.put(0x1F00, QByteArray("\x03", 1));
    EXPECT_TRUE(a.decode(InfoVariant::FactoryTool).factoryFlag);
    EXPECT_FALSE(a.decode(InfoVariant::ProgrammingProgram).factoryFlag);
    a.put(0x1F00, QByteArray("\xFE", 1));
    EXPECT_FALSE(a.decode(InfoVariant::FactoryTool).factoryFlag);
}

TEST(InformationCodec, EncodePadsWithNulAndKeepsUncoveredBytes) {
    Area a; // 0xFF everywhere, as after a read of a never-written radio
    // The 0x1F3C marker lies just past the 4-byte user code field that starts at 0x1F38, and TAIL
    // at 0x1FE0 lies just past the 80 description bytes that start at 0x1F90 (0x1F90 + 80 =
    // 0x1FE0). Neither marker may be overwritten.
    a.put(0x1F00, QByteArray("\x5A", 1)).put(0x1F3C, "KEEP").put(0x1FE0, "TAIL");
    InformationRecord r;
    r.seller = QStringLiteral("Li  ");
    r.serviceDescription = QString(100, QLatin1Char('x'));
    // Twenty digits go into a 16-byte field: only "1234567890123456" is written, with no
    // terminator.
    r.serialNumber = QStringLiteral("12345678901234567890");
    EncodeInformationFields(r, a.bytes.data());

    const auto at = [&](int address) { return a.bytes[size_t(address - 0x1F00)]; };
    EXPECT_EQ(at(0x1F80), 'L');
    EXPECT_EQ(at(0x1F81), 'i');
    // The two trailing blanks are not written; from byte 2 to the end of the 16-byte seller field
    // every byte is NUL.
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(at(0x1F80 + i), 0x00) << i;
    // Too long texts are cut to the field.
    EXPECT_EQ(at(0x1F90 + 79), 'x');
    EXPECT_EQ(at(0x1F10 + 15), '6');
    // 0x1F20 belongs to the next field, whose empty text is written as NUL; the NUL shows that the
    // serial did not spill into it.
    EXPECT_EQ(at(0x1F20), 0x00);
    // Flag byte and bytes outside the fields are untouched.
    EXPECT_EQ(at(0x1F00), 0x5A);
    EXPECT_EQ(at(0x1F01), 0xFF);
    EXPECT_EQ(at(0x1F3C), 'K');
    EXPECT_EQ(at(0x1FE0), 'T');
    EXPECT_EQ(at(0x1FF0), 0xFF);

    // Decoding back shows the cuts: the seller loses its blanks, the serial is 16 digits and the
    // description is 80 characters.
    const InformationRecord back = a.decode(InfoVariant::FactoryTool);
    EXPECT_EQ(back.seller, "Li");
    EXPECT_EQ(back.serialNumber, "1234567890123456");
    EXPECT_EQ(back.serviceDescription, QString(80, QLatin1Char('x')));
}

// What the tool read is what it writes back: a read and a write leave every field's bytes as
// the radio had them, the area code (read one byte per character) included.
TEST(InformationCodec, ToolWritesBackTheBytesItRead) {
    const struct {
        const char* name;
        int address;
        QByteArray bytes;
    } cases[] = {
        {"area code with a byte from 0x80 on", 0x1F08, QByteArray("05\xF9\x32", 4)},
        {"area code of plain digits", 0x1F08, QByteArray("0595", 4)},
        {"dealer code in GBK", 0x1F50, QByteArray("\xBE\xAD\xCF\xFA\xC9\xCC")},
        {"seller in ASCII", 0x1F80, QByteArray("Lin")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Area radio;
        // The area is all NUL rather than 0xFF. Each field then ends right after its put bytes,
        // and the encoder's NUL padding reproduces exactly the bytes that were there.
        radio.bytes.fill(0x00);
        radio.put(c.address, c.bytes);
        // The copy is encoded over and compared whole, so any byte the encoder changes shows up as
        // a difference.
        InformationArea written = radio.bytes;
        EncodeInformationFields(radio.decode(InfoVariant::FactoryTool), written.data());
        EXPECT_EQ(written, radio.bytes);
    }
}

TEST(InformationCodec, EncodeNeverSplitsATwoByteCharacter) {
    if (!AnsiIsGbk())
        GTEST_SKIP() << "this Qt build has no GBK converter";
    Area a;
    InformationRecord r;
    r.userCode = QStringLiteral("A中文"); // 1 + 2 + 2 bytes for a 4-byte field
    EncodeInformationFields(r, a.bytes.data());
    // Index 0x38 is radio address 0x1F38, the first byte of the 4-byte user code field.
    EXPECT_EQ(a.bytes[0x38], 'A');
    EXPECT_EQ(a.bytes[0x39], 0xD6);
    EXPECT_EQ(a.bytes[0x3A], 0xD0);
    // A second two-byte character would need bytes 0x1F3B and 0x1F3C but only one is left, so it
    // is dropped whole and the last byte is NUL rather than half a character.
    EXPECT_EQ(a.bytes[0x3B], 0x00);
    EXPECT_EQ(a.decode(InfoVariant::FactoryTool).userCode, QString::fromUtf8("A中"));
}

TEST(InformationCodec, ResetGivesTheInitialValuesOfTheDay) {
    const QDate day(2024, 3, 5);
    // A fixed day and the C locale make the production date text predictable.
    const InformationRecord r = ResetInformationRecord(day, QLocale::c());
    EXPECT_EQ(r.areaCode, "0595");
    // The serial is the day's digits, 20240305, followed by the counter 00000001.
    EXPECT_EQ(r.serialNumber, "2024030500000001");
    EXPECT_EQ(r.productionDate, QLocale::c().toString(day, QLocale::ShortFormat));
    EXPECT_FALSE(r.productionDate.isEmpty());
    EXPECT_EQ(r.manufactureCode, "03-1-E-1");
    EXPECT_EQ(r.userCode, "001A");
    EXPECT_TRUE(r.maintainedDate.isEmpty());
    EXPECT_TRUE(r.dealerCode.isEmpty());
    EXPECT_TRUE(r.serviceDescription.isEmpty());
    EXPECT_FALSE(r.factoryFlag);
}

TEST(InformationCodec, SerialNumberIncrement) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2024030500000009", "2024030500000010"},
        {"2024030599999999", "20240305100000000"},
        {"99999999", "100000000"},
        {"41", "00000042"},
        {"ABC", "ABC"},
        {"2024030500A", "2024030500A"},
        {"", ""},
        {"12 ", "00000013"},
        {"20240305000001", "2024030500000002"},
        {"12.5", "12.5"},
        {"-5", "-5"},
    };
    // As the cases show, a short number is padded to 8 digits (41 gives 00000042). A carry grows
    // the text instead of wrapping (99999999 gives 100000000). A 14-digit serial comes back with
    // 16 digits. A trailing blank is accepted. Letters, empty text, a decimal point or a sign
    // leave the text as it was.
    for (const auto& c : cases)
        EXPECT_EQ(IncrementSerialNumber(QString::fromLatin1(c.in)), QString::fromLatin1(c.out))
            << c.in;
}

} // namespace
} // namespace qm

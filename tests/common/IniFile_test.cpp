#include "common/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm {
namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(IniFile, ReadsCaseInsensitiveAndTrimmed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeAll(
        path,
        "; comment\r\n[Language]\r\n  COMPORT =  4  \r\nStopBit=2\r\n[other]\r\ncomPort=9\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read("language", "comport"), QString("4"));
    EXPECT_EQ(ini.readInt("LANGUAGE", "stopbit", 1), 2);
    EXPECT_EQ(ini.readInt("language", "Handshaking", 7), 7);
    EXPECT_EQ(ini.readInt("other", "comPort", 0), 9);
    EXPECT_FALSE(ini.read("missing", "comPort").has_value());
}

TEST(IniFile, WriteChangesOnlyItsLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeAll(path, "; keep me\r\n[language]\r\nIsFirstRun=1\r\ncomPort=1\r\n\r\n[x]\r\ny=2\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.writeInt("LANGUAGE", "COMPORT", 5));
    ASSERT_TRUE(ini.writeInt("language", "StopBit", 2));
    EXPECT_EQ(readAll(path), QByteArray("; keep me\r\n[language]\r\nIsFirstRun=1\r\ncomPort=5\r\n"
                                        "StopBit=2\r\n\r\n[x]\r\ny=2\r\n"));
}

TEST(IniFile, WriteCreatesFileAndSection) {
    QTemporaryDir dir;
    const QString path = dir.filePath("language/mysetup.ini");
    IniFile ini(path);
    ASSERT_TRUE(ini.write("language", "comPort", "3"));
    EXPECT_EQ(ini.readInt("language", "comPort", 0), 3);
}

TEST(IniFile, BooleanTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeAll(path, "[s]\na=0\nb=1\nc=true\nd=False\ne=xyz\n");
    IniFile ini(path);
    EXPECT_FALSE(ini.readBool("s", "a", true));
    EXPECT_TRUE(ini.readBool("s", "b", false));
    EXPECT_TRUE(ini.readBool("s", "c", false));
    EXPECT_FALSE(ini.readBool("s", "d", true));
    EXPECT_TRUE(ini.readBool("s", "e", true));
}

} // namespace
} // namespace qm

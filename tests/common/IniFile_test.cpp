/*
 * Exercises IniFile, its batch form IniFile::Edit, and the in-memory IniText against real files in
 * temporary folders. Reads match sections and keys without regard to case and trim the blanks
 * around them. A write changes only the line of the key it sets; it adds a missing key after the
 * section's last key or a missing section at the end, and keeps every other byte. readAll and
 * writeAll move bytes to and from the disk directly, so the tests compare exact file contents. An
 * unchanged inode shows that a commit left the file alone.
 */
#include "common/IniFile.h"
#include "support/ChildLimits.h"
#include "support/QStringPrinter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qm {
namespace {

// EXPECT rather than ASSERT is used here because gtest's ASSERT works only in void functions. A
// failed open returns an empty array, which the caller's comparison then flags.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT returns from writeAll only, so the calling test goes on and fails later on
    // its own checks.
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
    // A key that is absent gives back the default passed in.
    EXPECT_EQ(ini.readInt("language", "Handshaking", 7), 7);
    EXPECT_EQ(ini.readInt("other", "comPort", 0), 9);
    // A missing section gives no value at all, which is different from an empty string.
    EXPECT_FALSE(ini.read("missing", "comPort").has_value());
}

TEST(IniFile, WriteChangesOnlyItsLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeAll(path, "; keep me\r\n[language]\r\nIsFirstRun=1\r\ncomPort=1\r\n\r\n[x]\r\ny=2\r\n");
    IniFile ini(path);
    // Sections and keys match without regard to case, so the existing comPort line is rewritten
    // and keeps its own spelling.
    ASSERT_TRUE(ini.writeInt("LANGUAGE", "COMPORT", 5));
    // A new key goes right after the section's last key, before the blank line that precedes [x].
    ASSERT_TRUE(ini.writeInt("language", "StopBit", 2));
    EXPECT_EQ(readAll(path), QByteArray("; keep me\r\n[language]\r\nIsFirstRun=1\r\ncomPort=5\r\n"
                                        "StopBit=2\r\n\r\n[x]\r\ny=2\r\n"));
}

// A value is written as one line, whatever it holds: a line break in it can never add a key
// or a section, nor move later keys into another section.
TEST(IniFile, ALineBreakInAValueStaysInItsLine) {
    IniText text(QByteArray("[language]\r\ncomPort=1\r\n[other]\r\nx=1\r\n"));
    // The value holds a CR LF pair and a lone LF; if they were written as they are, they would add
    // a [language] section line and a second comPort key.
    text.set("backup", "Folder", "/tmp/a\r\n[language]\r\ncomPort=9\nb");
    text.set("backup", "Kept", "yes");
    const IniText written(text.bytes());
    // Each CR and each LF becomes one blank: "\r\n" turns into two blanks and "\n" into one.
    EXPECT_EQ(written.read("backup", "Folder"), QString("/tmp/a  [language]  comPort=9 b"));
    EXPECT_EQ(written.read("backup", "Kept"), QString("yes"));
    EXPECT_EQ(written.read("language", "comPort"), QString("1"));
    EXPECT_EQ(written.keys("language"), QStringList{"comPort"});
    // Four original lines plus [backup], Folder and Kept make 7 line feeds.
    EXPECT_EQ(written.bytes().count('\n'), 7);
}

TEST(IniFile, WriteCreatesFileAndSection) {
    QTemporaryDir dir;
    // The folder "language" does not exist yet, and the write creates it together with the file.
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
    // An unrecognised text reads as true here, where the default passed in is also true.
    EXPECT_TRUE(ini.readBool("s", "e", true));
}

// A write changes the bytes of its own line only: other lines keep their encoding (Latin-1,
// GBK, anything that is not UTF-8), the file keeps its line endings, and an added line takes
// the file's own.
TEST(IniFile, UntouchedLinesKeepTheirBytes) {
    struct Case {
        const char* name;
        QByteArray before;
        IniChange change;
        QByteArray after;
    };
    const Case cases[] = {
        {"CRLF, Latin-1 and GBK around a changed key",
         "; "
         "caf\xe9\r\n[language]\r\nName=\xc4\xe3\xba\xc3\r\ncomPort=1\r\n[x]\r\nnote=\xe9t\xe9\r\n",
         {"LANGUAGE", "COMPORT", "5"},
         "; "
         "caf\xe9\r\n[language]\r\nName=\xc4\xe3\xba\xc3\r\ncomPort=5\r\n[x]\r\nnote="
         "\xe9t\xe9\r\n"},
        {"LF, a key added after the section's last line",
         "[language]\nName=\xc4\xe3\nIsFirstRun=1\n\n[x]\ny=\xe9\n",
         {"language", "StopBit", "2"},
         "[language]\nName=\xc4\xe3\nIsFirstRun=1\nStopBit=2\n\n[x]\ny=\xe9\n"},
        {"LF without a last line ending, a section added",
         "[x]\ny=\xe9",
         {"SerialPorts", "COM1", "/dev/ttyS0"},
         "[x]\ny=\xe9\n[SerialPorts]\nCOM1=/dev/ttyS0\n"},
        {"CRLF, the changed line keeps its key's spelling",
         "[Language]\r\n  ComPort = 5  \r\n; \xb0\xb2\r\n",
         {"language", "comport", "6"},
         "[Language]\r\nComPort=6\r\n; \xb0\xb2\r\n"},
        {"a value already there leaves the line as it is",
         "[Language]\r\n  ComPort = 5  \r\n",
         {"language", "comport", "5"},
         "[Language]\r\n  ComPort = 5  \r\n"},
        {"CR alone, a key changed",
         "[language]\rcomPort=1\rIsFirstRun=0\r",
         {"language", "comPort", "4"},
         "[language]\rcomPort=4\rIsFirstRun=0\r"},
        {"CR alone, a key added with the file's line end",
         "[language]\rcomPort=1\r[x]\ry=\xe9\r",
         {"language", "StopBit", "2"},
         "[language]\rcomPort=1\rStopBit=2\r[x]\ry=\xe9\r"},
        {"UTF-8 byte order mark",
         "\xef\xbb\xbf[language]\r\ncomPort=1\r\n",
         {"language", "comPort", "2"},
         "\xef\xbb\xbf[language]\r\ncomPort=2\r\n"},
    };
    // All the cases share one path, and writeAll overwrites it, so each case starts from its own
    // bytes.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("mysetup.ini");
        writeAll(path, c.before);
        IniFile ini(path);
        ASSERT_TRUE(ini.write(c.change.section, c.change.key, c.change.value))
            << ini.errorString().toStdString();
        EXPECT_EQ(readAll(path), c.after);
        // The value reads back through the same section and key spelling that the write used,
        // whatever case the file has.
        EXPECT_EQ(ini.read(c.change.section, c.change.key), c.change.value);
    }
}

// The inode shows whether a commit replaced the file or left it in place.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_ino;
}

// An edit reads the file once and writes it once for all its changes; reads in between see
// the changes; a commit that changes nothing leaves the file alone.
TEST(IniFile, EditWritesManyKeysAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mysetup.ini");
    writeAll(path, "[language]\r\ncomPort=1\r\n[SerialPorts]\r\nCOM1=/dev/ttyS0\r\n");

    // The Edit reads the file once when it is constructed, and an empty readError means that read
    // worked.
    IniFile::Edit edit(path);
    EXPECT_EQ(edit.readError(), QString());
    EXPECT_EQ(edit.keys("serialports"), QStringList{"COM1"});
    edit.setInt("language", "comPort", 3);
    // An empty value keeps the key with nothing after '=', as the expected text shows with
    // "COM1=".
    edit.set("SerialPorts", "COM1", "");
    edit.set("SerialPorts", "COM2", "/dev/ttyUSB0");
    edit.set("factory", "EntryWord", "SERVICE");
    EXPECT_EQ(edit.readInt("language", "comPort", 0), 3);
    EXPECT_EQ(edit.keys("SerialPorts"), (QStringList{"COM1", "COM2"}));
    // Nothing reaches the disk before commit; the reads above were answered from the Edit's own
    // copy.
    EXPECT_EQ(readAll(path), "[language]\r\ncomPort=1\r\n[SerialPorts]\r\nCOM1=/dev/ttyS0\r\n");

    ASSERT_TRUE(edit.commit()) << edit.errorString().toStdString();
    const QByteArray expected = "[language]\r\ncomPort=3\r\n[SerialPorts]\r\nCOM1=\r\n"
                                "COM2=/dev/ttyUSB0\r\n[factory]\r\nEntryWord=SERVICE\r\n";
    EXPECT_EQ(readAll(path), expected);

    const ino_t written = inodeOf(path);
    // Setting the value the file already holds and committing leaves the inode as it was, and so
    // does writeMany with unchanged values.
    edit.setInt("language", "comPort", 3);
    ASSERT_TRUE(edit.commit());
    EXPECT_EQ(inodeOf(path), written);
    ASSERT_TRUE(IniFile(path).writeMany(
        {{"language", "comPort", "3"}, {"factory", "EntryWord", "SERVICE"}}));
    EXPECT_EQ(inodeOf(path), written);
    EXPECT_EQ(readAll(path), expected);
}

// A settings file that exists but cannot be read is never written (the write would keep only
// the keys written), and a write that fails half-way leaves the file as it was. Permissions
// and a full disk are made in a child process (support/ChildLimits.h).
TEST(IniFile, AFileThatCannotBeReadOrWrittenStaysAsItWas) {
    QTemporaryDir dir;
    // The folder is opened to everyone so that an unprivileged child can still reach the files in
    // it.
    ASSERT_TRUE(test::OpenFolderToEveryone(dir.path()));
    // Padding makes the file over 10000 bytes, well past the 4096-byte limit of the full-disk
    // case, so a rewrite cannot fit under that limit.
    QByteArray big = "[language]\r\ncomPort=1\r\n; caf\xe9\r\n";
    while (big.size() < 10000)
        big += "; padding of a settings file that is larger than the child may write\r\n";
    struct Case {
        const char* name;
        QString path;
        mode_t mode;
        test::ChildLimits limits;
        QString error;
    };
    const Case cases[] = {
        {"no read permission",
         dir.filePath("write-only.ini"),
         0222,
         {-1, true},
         "cannot be read (permission denied), so it is not written"},
        {"a folder in its place",
         dir.filePath("folder.ini"),
         0,
         {},
         "cannot be read (is a folder), so it is not written"},
        {"full disk",
         dir.filePath("big.ini"),
         0644,
         {4096, false},
         "file too large (the size limit for files was reached)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A mode of 0 marks the folder case, where a folder is made under the file's name instead
        // of writing a file there.
        if (c.mode == 0) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(c.path).fileName()));
        } else {
            writeAll(c.path, big);
            ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), c.mode), 0);
        }
        // The folder listing taken before the child runs must match the one taken after, which
        // shows that no temporary file is left behind.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Both write and writeMany are tried in the child, and each must report the same cause.
        const QByteArray outcome = test::RunInChild(c.limits, [&] {
            IniFile ini(c.path);
            QByteArray out =
                ini.write("language", "comPort", "7") ? "written" : ini.errorString().toUtf8();
            out += '\n';
            out += ini.writeMany({{"language", "comPort", "7"}, {"language", "StopBit", "2"}})
                       ? "written"
                       : ini.errorString().toUtf8();
            return out;
        });
        EXPECT_EQ(outcome, (c.error + '\n' + c.error).toUtf8());
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            before);
        if (c.mode != 0) {
            // Read permission is put back so that the contents can be compared with the original
            // bytes.
            ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), 0644), 0);
            EXPECT_EQ(test::ReadWholeFile(c.path), big);
        }
    }
}

} // namespace
} // namespace qm

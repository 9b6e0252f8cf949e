// Black-box tests of qm8300 given files that are not data files: the program's message comes
// first, then the file's name and what is wrong with it, in the interface language.
#include "common/IniFile.h"
#include "model/DataFile.h"
#include "support/CliTest.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using DataFileLayout::kFileSize;

class BadFileCli : public CliTest {
protected:
    // The first bytes of the band 0 template with length bytes in all.
    QByteArray dataFileBytes(int length) {
        QByteArray bytes = ReadWholeFile(templateFile("0_QM-8300_New.dat"));
        bytes.resize(length, '\0');
        return bytes;
    }
    // The interface language of a program that has run before.
    void useLanguage(int languageId) {
        IniFile settings(install.settingsFile());
        ASSERT_TRUE(settings.write(QStringLiteral("language"), QStringLiteral("IsFirstRun"),
                                   QStringLiteral("0")));
        ASSERT_TRUE(settings.write(QStringLiteral("language"), QStringLiteral("CurrentLanguage"),
                                   QString::number(languageId)));
    }
};

TEST_F(BadFileCli, MessageFirstThenTheFileAndTheCause) {
    // An image of the radio's memory, as `pack` writes it.
    const QString image = install.scratch("radio.img");
    ASSERT_EQ(run({"pack", templateFile("0_QM-8300.dat"), image}).exitCode, 0);
    QString imageStart; // its first four bytes, as "0x1C 0x00 ..."
    for (const char byte : ReadWholeFile(image).left(4))
        imageStart += QStringLiteral("0x%1 ").arg(static_cast<uint8_t>(byte), 2, 16, QChar('0'));
    imageStart = imageStart.trimmed().toUpper().replace("0X", "0x");

    struct Case {
        const char* what;
        int languageId;
        QString path;
        QString message;
        QString detail; // after the path
    };
    const QString noSuchVersion = "Fail to start the software. This version does not exist.";
    const QString badVersion = "Unknown version Of DataFile!";
    const Case cases[] = {
        {"a data file cut at 100 bytes", 1, scratchFile("short.dat", dataFileBytes(100)),
         noSuchVersion, ": the file has 100 bytes; a data file has exactly 14531 bytes."},
        {"a data file one byte long", 1, scratchFile("long.dat", dataFileBytes(kFileSize + 1)),
         noSuchVersion, ": the file has 14532 bytes; a data file has exactly 14531 bytes."},
        {"a text file", 1, scratchFile("notes.dat", "channel plan\nA1 28.015\n"), badVersion,
         ": not a data file: it starts with \"chan\" where a data file starts with its version, "
         "such as V600; it has 23 bytes, a data file 14531."},
        {"an image", 1, image, badVersion,
         ": not a data file: it starts with " + imageStart +
             " where a data file starts with its version, such as V600; it has 8192 bytes, a "
             "data file 14531."},
        {"three bytes", 1, scratchFile("tiny.dat", "V60"), badVersion,
         ": the file has 3 bytes; a data file has exactly 14531 bytes."},
        {"Chinese: a data file cut at 100 bytes", 2,
         scratchFile("short-zh.dat", dataFileBytes(100)), "未能启动，不存在此版本软件！",
         "：文件有 100 字节，数据文件应恰好为 14531 字节。"},
        {"Chinese: a text file", 2, scratchFile("notes-zh.dat", "hello"), "未能识别的数据版本!",
         "：不是数据文件：文件以 \"hell\" 开头，而数据文件以版本号（如 V600）开头；文件有 5 "
         "字节，数据文件为 14531 字节。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useLanguage(c.languageId);
        const ProcessResult r = run({"show", c.path});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << qPrintable(r.err);
        EXPECT_EQ(lines[0], c.message);
        EXPECT_EQ(lines[1], "  (" + c.path + c.detail + ")");
    }
}

} // namespace
} // namespace qm::test

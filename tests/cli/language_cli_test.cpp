// Black-box tests of qm8300 under a Chinese interface (CurrentLanguage=2 in mysetup.ini): wrong
// use, refusals, the answers to the questions and the notes of a read come in Chinese, with the
// names, values and paths as they are.
#include "common/IniFile.h"
#include "support/CliTest.h"
#include "support/QStringPrinter.h"
#include "support/RadioEmulatorProcess.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

class LanguageCli : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        IniFile settings(install.settingsFile());
        ASSERT_TRUE(settings.write("language", "IsFirstRun", "0"));
        ASSERT_TRUE(settings.write("language", "CurrentLanguage", "2"));
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = install.scratch(name);
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }
    QString factory() const { return install.programFolder() + "/Init/0_QM-8300.dat"; }
};

TEST_F(LanguageCli, WrongUseAndRefusalsAreSaidInChinese) {
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        QStringList err; // each on stderr
    };
    const QString out = install.scratch("never.dat");
    const QString image = write("short.img", QByteArray(100, '\xFF'));
    const QString csv = write("bad.csv", "Location,Frequency\n1,27.5\n");
    const Case cases[] = {
        {"no command",
         {},
         2,
         {"qm8300: 未给出命令", "用法：qm8300 COMMAND [ARGUMENTS] [OPTIONS]；"}},
        {"unknown command", {"frobnicate"}, 2, {"qm8300: 未知命令 \"frobnicate\""}},
        {"unknown option",
         {"show", "--bogus", "a.dat"},
         2,
         {"qm8300: show: 未知选项 --bogus", "用法：qm8300 show FILE.dat [--json]"}},
        {"value not allowed",
         {"new", "--band", "2", out},
         2,
         {"选项 --band 必须是 0, 1 之一，而不是 \"2\""}},
        {"missing argument", {"pack", factory()}, 2, {"pack: 缺少参数"}},
        {"retry not a number",
         {"read", out, "--retry", "many"},
         2,
         {"read：--retry 需要一个不小于 0 的数字"}},
        {"not an image",
         {"unpack", image, out},
         1,
         {image + "：不是对讲机数据映像：映像恰好为 8192 字节，此文件有 100 字节"}},
        {"nothing imported",
         {"import", factory(), csv, out},
         1,
         {"未导入任何信道；" + out + " 未写入"}},
        {"no section",
         {"print", factory(), install.scratch("x.pdf"), "--sections", "channel"},
         2,
         {"print: \"channel\" 不是可打印的部分", "用法：qm8300 print"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = run(c.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        for (const QString& part : c.err)
            EXPECT_TRUE(r.err.contains(part)) << qPrintable(part) << "\n" << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("usage:")) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A radio that stops answering during the information read: the question and how it was
// answered; a radio found by the settings search: the settings saved.
TEST_F(LanguageCli, AnswersAndLinkNotesAreSaidInChinese) {
    {
        auto radio = StartRadio(install.settingsFile(), 6, {"--corrupt-block", "3"});
        ASSERT_EQ(radio->error(), QString());
        const ProcessResult r = run({"info", "--port", "COM6", "--retry", "0"});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("检测连接。重试或取消？\n（已回答“取消”）"))
            << qPrintable(r.err);
    }
    {
        // The radio answers with 1 stop bit; the settings say 2.
        auto radio = StartRadio(install.settingsFile(), 1);
        ASSERT_EQ(radio->error(), QString());
        const QString backups = install.scratch("backups");
        IniFile settings(install.settingsFile());
        ASSERT_TRUE(settings.writeInt("language", "comPort", 1));
        ASSERT_TRUE(settings.writeInt("language", "StopBit", 2));
        ASSERT_TRUE(settings.write("backup", "Folder", backups));
        const ProcessResult r = run({"read", install.scratch("out.dat")});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("通信设置已保存：COM1，停止位 1，握手 0")) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("读取数据完成。")) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("备份：" + backups + "/")) << qPrintable(r.err);
    }
}

// A write kept as a backup first and verified after: the backup, the verify result and the
// byte the radio did not keep, in Chinese.
TEST_F(LanguageCli, AVerifiedWriteIsToldInChinese) {
    const QString backups = install.scratch("backups");
    ASSERT_TRUE(IniFile(install.settingsFile()).write("backup", "Folder", backups));
    const QString dat = install.scratch("doc.dat");
    ASSERT_EQ(run({"new", dat}).exitCode, 0);
    // 0x15 is the first transmit frequency byte of channel 1 of group A.
    auto radio = StartRadio(install.settingsFile(), 2, {"--weak-cell", "21"});
    ASSERT_EQ(radio->error(), QString());

    const ProcessResult r = run({"write", "--port", "COM2", "--backup", "--verify", dat});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    for (const QString& part : {"备份：" + backups + "/", QStringLiteral("写入数据完成。"),
                                text(TextId::MsgVerifyFailed, kChinese),
                                QStringLiteral("  (0x0015 组 A 信道 1，发射频率：写入 0x")}) {
        EXPECT_TRUE(r.err.contains(part)) << qPrintable(part) << "\n" << qPrintable(r.err);
    }
}

// show: the document's lines in Chinese, names and numbers as they are.
TEST_F(LanguageCli, ShowIsInChinese) {
    const ProcessResult r = run({"show", factory()});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    for (const QString& line :
         {QStringLiteral("KAVEL QM-8300，数据文件版本 V600"),
          QStringLiteral("频段：28.000000 - 29.700000 MHz"), QStringLiteral("当前组：A"),
          QStringLiteral("组 A：10 个信道，紧急信道 7"), QStringLiteral("可选功能："),
          QStringLiteral("本机信息：")}) {
        EXPECT_TRUE(r.out.split('\n').contains(line)) << qPrintable(line) << "\n"
                                                      << qPrintable(r.out);
    }
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n  第 1 行：\""))) << qPrintable(r.out);
    EXPECT_FALSE(r.out.contains("Group")) << qPrintable(r.out);
}

// The ports of mysetup.ini: the stored one and the one that is gone are marked in Chinese.
TEST_F(LanguageCli, PortMarksAreChinese) {
    const QString device = write("device", "");
    const QString unplugged = install.scratch("ttyUSB-unplugged");
    IniFile settings(install.settingsFile());
    ASSERT_TRUE(settings.write("SerialPorts", "COM3", device));
    ASSERT_TRUE(settings.write("SerialPorts", "COM8", unplugged));
    ASSERT_TRUE(settings.write("language", "comPort", "3"));
    const ProcessResult r = run({"ports"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains("COM3    " + device + "  （已选用）\n")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.endsWith("COM8    " + unplugged + "  （已不存在）\n")) << qPrintable(r.out);
}

} // namespace
} // namespace qm::test

// Black-box tests of the check every qm8300 command makes first: an output that is one of its
// inputs (by any name: the same path, a symbolic link, a hard link) or another of its outputs
// is refused with status 2, and no file changes.
#include "support/CliTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace qm::test {
namespace {

class SameFileCli : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(install.scratch("files")));
        dat = install.scratch("files/radio.dat");
        img = install.scratch("files/radio.img");
        csv = install.scratch("files/channels.csv");
        ok({"new", dat});
        ok({"pack", dat, img});
        ok({"export", dat, csv});
        symlink = install.scratch("files/link.dat");
        hardLink = install.scratch("files/hard.dat");
        ASSERT_TRUE(QFile::link(dat, symlink));
        ASSERT_EQ(
            ::link(QFile::encodeName(dat).constData(), QFile::encodeName(hardLink).constData()), 0);
    }
    // Every file of the folder with its bytes.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> all;
        const QDir folder(install.scratch("files"));
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            all.insert(name, ReadWholeFile(folder.filePath(name)));
        return all;
    }
    QString dat, img, csv, symlink, hardLink;
};

TEST_F(SameFileCli, AnOutputThatIsAnInputIsRefusedAndNothingChanges) {
    const struct {
        QStringList args;
        QString said;
    } cases[] = {
        {{"export", dat, dat}, "the output " + dat + " is the same file as the input " + dat},
        {{"print", dat, dat}, "is the same file as the input"},
        {{"pack", dat, dat}, "is the same file as the input"},
        {{"unpack", img, img}, "is the same file as the input"},
        {{"import", dat, csv, csv}, "the output " + csv + " is the same file as the input " + csv},
        {{"export", dat, symlink},
         "the output " + symlink + " is the same file as the input " + dat},
        {{"pack", dat, hardLink}, "is the same file as the input"},
        {{"unpack", img, install.scratch("files/../files/radio.img")}, "is the same file"},
        {{"read", dat, "--image", symlink},
         "the outputs " + dat + " and " + symlink + " are the same file"},
    };
    const QMap<QString, QByteArray> before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult p = run(c.args);
        ASSERT_TRUE(p.finished);
        EXPECT_EQ(p.exitCode, 2) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains("qm8300: " + c.args[0] + ": ")) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains(c.said)) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains("nothing was written")) << qPrintable(p.err);
        EXPECT_EQ(files(), before);
    }
}

// Replacing the base in place stays allowed: only the channel list read must be kept.
TEST_F(SameFileCli, ImportMayReplaceItsBaseFile) {
    const QByteArray list = "Location,Frequency\n1,28.125\n";
    const QString in = scratchFile("files/one.csv", list);
    ok({"import", dat, in, dat, "--group", "C"});
    EXPECT_EQ(ReadWholeFile(in), list);
    const QString exported = install.scratch("files/after.csv");
    ok({"export", dat, exported, "--group", "C"});
    EXPECT_TRUE(ReadWholeFile(exported).contains("\r\n1,,28.125000,"))
        << ReadWholeFile(exported).data();
}

} // namespace
} // namespace qm::test

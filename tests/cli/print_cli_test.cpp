// Black-box tests of qm8300 print: the report of a data file as a PDF, read back with
// pdftotext, without a display.
#include "model/DataFile.h"
#include "support/AppFixture.h"
#include "support/CliTest.h"
#include "support/PrintDocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace printdoc;

// Fixture for the print tests. Each test gets a fresh data file saved by SetUp. The print helper
// turns that file into a PDF and returns its text with all blanks removed, so expected strings
// must be squeezed the same way before they are compared.
class PrintCli : public CliTest {
protected:
    // TestApp is local to SetUp. MakePrintDocument fills its context, and that context is saved to
    // data. If the save fails, the ASSERT ends the test before any print runs against a missing
    // file.
    void SetUp() override {
        CliTest::SetUp();
        TestApp app;
        MakePrintDocument(app.ctx);
        ASSERT_TRUE(SaveDataFile(app.ctx, data));
    }
    // Prints data with the options to a new PDF; the PDF's text without blanks (pdftotext
    // lays columns out with blanks of its own).
    QString print(const QStringList& options) {
        // The counter gives each call its own name (out1.pdf, out2.pdf, …), so a later call in the
        // same test never reads a PDF left by an earlier one.
        const QString out = install.scratch(QStringLiteral("out%1.pdf").arg(++count));
        const ProcessResult r = run(QStringList{QStringLiteral("print"), data, out} + options);
        // These are EXPECTs rather than ASSERTs because the helper returns a value. A failed run
        // is recorded, and its text is still returned and checked.
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(options.join(' ')) << "\n" << qPrintable(r.err);
        lastPdf = out;
        // After this, "Band A" in the PDF reads "BandA". That is why the checks for missing groups
        // look for "BandB" and "BandD" with no blank.
        return PdfText(out).remove(QRegularExpression(QStringLiteral("\\s+")));
    }
    // The string is taken by value, so the caller's expected string is left as written. Only the
    // copy is squeezed to match print's output.
    static QString squeezed(QString s) { return s.remove(QRegularExpression("\\s+")); }

    const QString data = install.scratch(QStringLiteral("dealer.dat"));
    QString lastPdf;
    int count = 0;
};

TEST_F(PrintCli, TheReportHoldsTheChannelsOfAAndCTheOptionsAndTheMessage) {
    const QString text = print({});
    for (const QString& s : {QStringLiteral("KAVEL QM-8300"),
                             QStringLiteral("Frequency Band: 28.000000 - 29.700000 MHz"),
                             QStringLiteral("File: dealer.dat"),
                             QStringLiteral("Page 1 / "),
                             QStringLiteral("Band A"),
                             QStringLiteral("Band C"),
                             QStringLiteral("Emergency Channel A: 7"),
                             QStringLiteral("Emergency Channel C: 60"),
                             QStringLiteral("HI-CUT"),
                             kA7Rx,
                             kA7Tx,
                             kA2Rx,
                             kC60Rx,
                             kC11Rx,
                             QStringLiteral("Optional Features"),
                             QStringLiteral("Time Out Timer(TOT)[s]120"),
                             QStringLiteral("Scan ModeTime Scan"),
                             QStringLiteral("LSB EnableNo"),
                             QStringLiteral("Local Information"),
                             kLine1,
                             kLine2})
        EXPECT_TRUE(text.contains(squeezed(s))) << s.toStdString() << "\n" << text.toStdString();
    // Only groups A and C hold channels in the document made by SetUp. Bands B and D must not get
    // a heading of their own.
    EXPECT_FALSE(text.contains(QStringLiteral("BandB")));
    EXPECT_FALSE(text.contains(QStringLiteral("BandD")));
    // The channels in channel order: 2 before 7 in group A, 11 before 60 in group C.
    EXPECT_LT(text.indexOf(kA2Rx), text.indexOf(kA7Rx));
    EXPECT_LT(text.indexOf(kC11Rx), text.indexOf(kC60Rx));
    // No --paper option was given, so the default run is expected to produce an A4 page.
    EXPECT_TRUE(PdfInfo(lastPdf).contains(QStringLiteral("(A4)")));
}

TEST_F(PrintCli, SectionsAndGroupsChooseWhatIsPrinted) {
    struct Case {
        QStringList options;
        QStringList present;
        QStringList absent;
    };
    // Group letters may be lowercase ("a-b"). A list may mix a single letter with a one-group
    // range ("C-C"). A range whose groups hold no channels prints a message instead of failing.
    const Case cases[] = {
        {{"--groups", "C"}, {kC60Rx, kC11Rx, "Optional Features", kLine1}, {kA7Rx, kA2Rx, "BandA"}},
        {{"--groups", "a-b"}, {kA7Rx, kA2Rx}, {kC60Rx, "BandB"}},
        {{"--groups", "B,C-C"}, {kC60Rx, "BandC"}, {kA7Rx, "BandB"}},
        {{"--sections", "options"}, {"Optional Features", "TimeOutTimer"}, {kA7Rx, kC60Rx, kLine1}},
        {{"--sections", "message,channels", "--groups", "A"},
         {kLine1, kA7Rx},
         {kC60Rx, "Optional Features"}},
        {{"--sections", "channels", "--groups", "D-F"},
         {"The chosen groups hold no channels."},
         {kA7Rx, kC60Rx, "Optional Features", kLine1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // Each case gets its own PDF through the counter in print.
        const QString text = print(c.options);
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(squeezed(p))) << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(squeezed(a))) << a.toStdString();
    }
}

TEST_F(PrintCli, BadSectionsAndRangesAreWrongUsage) {
    struct Case {
        QStringList options;
        QString message;
    };
    // An empty item in a list is reported as "" ("A,,C", or an empty --sections). Choosing groups
    // while leaving out the channels section is refused, because groups choose only channels.
    const Case cases[] = {
        {{"--sections", "channel"}, "\"channel\" is no section"},
        {{"--sections", "options,information"}, "\"information\" is no section"},
        {{"--sections", ""}, "\"\" is no section"},
        {{"--groups", "G"}, "\"G\" is no group range"},
        {{"--groups", "C-A"}, "\"C-A\" is no group range"},
        {{"--groups", "A-"}, "\"A-\" is no group range"},
        {{"--groups", "AB"}, "\"AB\" is no group range"},
        {{"--groups", "A-B-C"}, "\"A-B-C\" is no group range"},
        {{"--groups", "A,,C"}, "\"\" is no group range"},
        {{"--sections", "options", "--groups", "A"}, "the channels section is not printed"},
        {{"--paper", "a5"}, "a4|letter"},
    };
    // One output name serves every case, since each refused run must leave no file at all.
    const QString out = install.scratch(QStringLiteral("refused.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const ProcessResult r = run(QStringList{QStringLiteral("print"), data, out} + c.options);
        EXPECT_TRUE(r.finished);
        // Status 2 marks wrong usage and comes with the usage line. The file errors in a later
        // test end with 1 instead.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: qm8300 print"))) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(PrintCli, LetterPaperAndNoDisplay) {
    // No display at all, and a platform that would need one: print never opens a window.
    QProcessEnvironment noDisplay;
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.insert(QStringLiteral("DISPLAY"), QString());
    noDisplay.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    const QString out = install.scratch(QStringLiteral("letter.pdf"));
    const ProcessResult r = run(
        {QStringLiteral("print"), data, out, QStringLiteral("--paper"), QStringLiteral("letter")},
        {}, noDisplay);
    EXPECT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // 612 x 792 points is 8.5 x 11 inches at 72 points per inch, the Letter size.
    EXPECT_TRUE(PdfInfo(out).contains(QStringLiteral("612 x 792 pts (letter)")));
    EXPECT_TRUE(PdfText(out).contains(kC60Rx));
}

TEST_F(PrintCli, AFileThatCannotBeOpenedOrWrittenFails) {
    const QString out = install.scratch(QStringLiteral("never.pdf"));
    // A missing input fails with status 1 before the output is created.
    ProcessResult r = run({QStringLiteral("print"), install.scratch("missing.dat"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("file error."))) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(out));

    // Here the input is valid, and only the output's folder is missing.
    r = run({QStringLiteral("print"), data, install.scratch("no/such/folder/out.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("file error."))) << qPrintable(r.err);
}

// Without a session (ssh, cron) there is no runtime folder: print says nothing about it. A
// runtime folder that is set but wrong is still warned about.
TEST_F(PrintCli, NoWarningAboutAMissingRuntimeFolder) {
    // qgetenv returns a null array when the variable is unset. That lets the end of the test tell
    // "unset" from "set but empty".
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    const QString wrong = install.scratch("runtime");
    ASSERT_TRUE(QDir().mkpath(wrong));
    // This is mode 0755. The folder grants group and others access, and the second case expects
    // print to warn about that.
    ASSERT_TRUE(QFile::setPermissions(
        wrong, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const struct {
        QString runtime; // empty: not set
        const char* warning;
    } cases[] = {{{}, nullptr}, {wrong, "wrong permissions on runtime directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime.toStdString());
        // An empty runtime in a case means the variable is removed, not set to an empty value.
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        const ProcessResult r = run({"print", data, install.scratch("runtime.pdf")});
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        if (c.warning) {
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.warning))) << qPrintable(r.err);
        } else {
            // With no runtime folder at all, stderr must be entirely empty, not merely free of the
            // warning.
            EXPECT_EQ(r.err, QString());
        }
    }
    // The checks in the loop are EXPECTs and do not return early, so this restore runs whenever
    // the variable was changed.
    if (old.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", old);
}

} // namespace
} // namespace qm::test

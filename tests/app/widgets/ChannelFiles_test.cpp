// File > Import Channels... and Export Channels... of the main window: CSV of the group shown
// or of every group; an export imported again gives back the same channels; a bad file is
// refused whole with line-numbered errors in the message's detail; an import is undone as one
// change.
#include "MainWindowFixture.h"

#include "interchange/ChannelCsv.h"
#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <QFile>

#include <algorithm>

namespace qm::test {
namespace {

// A channel row with the given switches on and the others off.
ChannelRow channel(int group, int number, int64_t rxHz, int64_t txHz,
                   std::initializer_list<ChannelSwitch> on) {
    // Every switch listed in kChannelSwitches gets an explicit value, true only if named in on, so
    // two rows built alike compare equal.
    ChannelRow row;
    row.group = group;
    row.channel = number;
    row.rx = Frequency::fromHz(rxHz);
    row.tx = Frequency::fromHz(txHz);
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        row.switches[s.id] = std::find(on.begin(), on.end(), s.id) != on.end();
    return row;
}

// The helpers queue the file name and the answer on prompt before triggering the menu action,
// which reads them when the command asks. No answers the group question with every group and Yes
// with the group shown, as the tests below use them.
class ChannelFilesTest : public MainWindowFixture {
public:
    using MainWindowFixture::ctx;
    using MainWindowFixture::prompt;
    using MainWindowFixture::window;

    // The file goes to the scratch area of install; a failed open is recorded, but the path is
    // returned anyway.
    QString writeCsv(const QString& name, const QByteArray& text) {
        const QString path = install.scratch(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    void exportTo(const QString& path, PromptAnswer which) {
        prompt.answers << which;
        prompt.saveFiles << path;
        window->menus().action(QStringLiteral("mnuFileExportChannels"))->trigger();
    }
    void importFrom(const QString& path, PromptAnswer which) {
        prompt.openFiles << path;
        prompt.answers << which;
        window->menus().action(QStringLiteral("mnuFileImportChannels"))->trigger();
    }
};

TEST_F(ChannelFilesTest, ExportOfAllGroupsImportedIntoANewDocumentGivesTheSameChannels) {
    startProgram();
    // The document is changed here behind the channel window: it goes first.
    window->closeAllChildWindows();
    std::vector<ChannelRow> rows = {
        channel(0, 2, 28500000, 28600000,
                {ChannelSwitch::Busy, ChannelSwitch::HiCut, ChannelSwitch::NbAnl}),
        channel(
            0, 9, 29100000, 29100000,
            {ChannelSwitch::Scan, ChannelSwitch::Echo, ChannelSwitch::Plus10k, ChannelSwitch::Rb}),
        channel(3, 1, 28010000, 28010000, {ChannelSwitch::Scan, ChannelSwitch::Echo}),
    };
    // Rows go into groups 0 and 3 directly on the document; refused() false means they were
    // accepted.
    ASSERT_FALSE(ReplaceGroups(ctx.doc, rows).refused());
    // The expected text comes straight from the document, std::nullopt meaning every group, so the
    // file written through the menu must match it exactly.
    const QString exported = ExportChannelsCsv(ctx.doc, std::nullopt);
    const QString path = install.scratch(QStringLiteral("all.csv"));
    exportTo(path, PromptAnswer::No);
    ASSERT_EQ(QString::fromUtf8(readFile(path)), exported);

    window->NewDocumentCommand();
    // The new document must export differently first, or the final equality would prove nothing.
    ASSERT_NE(ExportChannelsCsv(ctx.doc, std::nullopt), exported);
    importFrom(path, PromptAnswer::No);
    EXPECT_EQ(ExportChannelsCsv(ctx.doc, std::nullopt), exported);
    // Beyond the text, group 0 must hold channels 2 and 9 in that order, with every switch as
    // built.
    EXPECT_EQ(GroupRows(ctx.doc, 0), (std::vector<ChannelRow>{rows[0], rows[1]}));
}

TEST_F(ChannelFilesTest, ExportOfTheGroupShownHoldsOnlyThatGroup) {
    startProgram();
    // The document is changed here behind the channel window: it goes first.
    window->closeAllChildWindows();
    ASSERT_FALSE(ReplaceGroups(ctx.doc, {channel(1, 4, 28300000, 28300000,
                                                 {ChannelSwitch::Scan, ChannelSwitch::Echo}),
                                         channel(0, 5, 28200000, 28200000,
                                                 {ChannelSwitch::Scan, ChannelSwitch::Echo})})
                     .refused());
    // Group B becomes the group shown by setting the document directly, so the Yes answer exports
    // group B only.
    ctx.doc.document.channels.CurrentGroup = 1;
    const QString path = install.scratch(QStringLiteral("b.csv"));
    exportTo(path, PromptAnswer::Yes);
    EXPECT_EQ(QString::fromUtf8(readFile(path)), ExportChannelsCsv(ctx.doc, 1));
    // The channel placed in group A must be absent: no field reads A.
    EXPECT_FALSE(QString::fromUtf8(readFile(path)).contains(QStringLiteral(",A,")));
}

// One refused file: name titles the test case and the scratch file, and detail is a piece of text
// the refusal's detail must contain.
struct BadFile {
    const char* name;
    const char* text;
    const char* detail; // a line of the refusal's detail
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class BadFileTest : public ChannelFilesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsRefusedWholeWithItsLineNumbers) {
    startProgram();
    // The document is changed here behind the channel window: it goes first.
    window->closeAllChildWindows();
    // History is cleared so a still-disabled undo shows the refused import recorded no step; the
    // byte snapshot shows the document is unchanged.
    window->resetHistory();
    const QByteArray before = bytes();
    const QString path =
        writeCsv(QString::fromLatin1(GetParam().name) + QStringLiteral(".csv"), GetParam().text);
    importFrom(path, PromptAnswer::No);
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(undo()->isEnabled());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().text, text(TextId::RowsImportRefused, kEnglish));
    EXPECT_TRUE(prompt.shown.last().detail.contains(QString::fromUtf8(GetParam().detail)))
        << prompt.shown.last().detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFile{"band", "Location,Frequency\n1,28.5\n2,27.5\n",
                              "line 3, Frequency: 27.500000 MHz is outside the band"},
                      BadFile{"location", "Location,Frequency\n361,28.5\n", "line 2, Location:"},
                      BadFile{"twice", "Location,Frequency\n4,28.5\n4,28.6\n", "line 3, Location:"},
                      BadFile{"noFrequency", "Location,Name\n1,X\n", "Frequency"}),
    [](const auto& info) { return std::string(info.param.name); });

// A CRLF file with only Location, Frequency, Duplex, Offset and Skip columns; Yes sends it into
// group 2, the group shown.
TEST_F(ChannelFilesTest, AFileWithTheFewColumnsOfAnotherProgramGoesToTheGroupShownAndUndoes) {
    startProgram();
    // The document is changed here behind the channel window: it goes first.
    window->closeAllChildWindows();
    ctx.doc.document.channels.CurrentGroup = 2;
    window->resetHistory();
    const QByteArray before = bytes();
    const QString path =
        writeCsv(QStringLiteral("few.csv"), "Location,Frequency,Duplex,Offset,Skip\r\n"
                                            "1,28.500000,,0.000000,\r\n"
                                            "3,29.000000,+,0.100000,S\r\n");
    importFrom(path, PromptAnswer::Yes);
    const std::vector<ChannelRow> group = GroupRows(ctx.doc, 2);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].channel, 1);
    EXPECT_EQ(group[0].rx.hz(), 28500000);
    EXPECT_EQ(group[1].channel, 3);
    // Duplex + with an offset of 0.1 MHz gives 29.0 + 0.1, so transmit is 29100000 Hz.
    EXPECT_EQ(group[1].tx.hz(), 29100000);
    // Skip set to S turns the Scan switch off for that channel.
    EXPECT_FALSE(group[1].switches[ChannelSwitch::Scan]);
    ASSERT_TRUE(undo()->isEnabled());
    // The undo step names the import and its 2 rows; one undo then restores every byte.
    EXPECT_EQ(withoutAccessKey(undo()->text()), QStringLiteral("Undo Import 2 channels"));
    undo()->trigger();
    EXPECT_EQ(bytes(), before);
}

} // namespace
} // namespace qm::test

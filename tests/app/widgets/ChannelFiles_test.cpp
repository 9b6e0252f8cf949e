// File > Import Channels... and Export Channels... of the main window, through their windows:
// the export window chooses the groups and the file holds exactly them; the import window
// shows every row of the file with where it lands or why not, plans again at once when a
// choice changes, names what OK will do, applies it as one undo step and changes nothing on
// Cancel; a file that is no channel list is refused with what was seen of it.
#include "MainWindowFixture.h"

#include "app/widgets/FrmExportChannels.h"
#include "app/widgets/FrmImportChannels.h"
#include "app/widgets/MainMenus.h"
#include "interchange/ChannelCsv.h"
#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <functional>

namespace qm::test {
namespace {

// A channel row with the given switches on and the others off.
ChannelRow channel(int group, int number, int64_t rxHz, int64_t txHz,
                   std::initializer_list<ChannelSwitch> on) {
    ChannelRow row;
    row.group = group;
    row.channel = number;
    row.rx = Frequency::fromHz(rxHz);
    row.tx = Frequency::fromHz(txHz);
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        row.switches[s.id] = std::find(on.begin(), on.end(), s.id) != on.end();
    return row;
}

// "group channel" of every channel of group, in channel order: "A1 28.500000".
QStringList ChannelsOf(const DocumentState& state, int group) {
    QStringList out;
    for (const ChannelRow& row : GroupRows(state, group))
        out << GroupLetter(row.group) + QString::number(row.channel) + QLatin1Char(' ') +
                   row.rx.toMHzText();
    return out;
}

// What the import window showed, read from its controls while it was open.
struct ImportShown {
    bool appeared = false;
    QString caption;
    // Each row of the table: "line group channel | result", as its cells read.
    QStringList rows;
    QString counts;
    QStringList notices;
    bool okEnabled = false;
    bool openAfterOk = false; // the window stayed open after OK (the question was answered No)
};

template <typename T> T* Control(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The window's current view of the plan.
void ReadImportWindow(QWidget* w, ImportShown& shown) {
    shown.caption = w->windowTitle();
    const QAbstractItemModel* table = Control<QTableView>(w, "TableRows")->model();
    shown.rows.clear();
    for (int r = 0; r < table->rowCount(); ++r) {
        const auto cell = [&](int c) { return table->index(r, c).data().toString(); };
        shown.rows << cell(0) + QLatin1Char(' ') + cell(3) + cell(4) + QStringLiteral(" | ") +
                          cell(5);
    }
    shown.counts = Control<QLabel>(w, "LabelCounts")->text();
    auto* notices = Control<QListWidget>(w, "ListNotices");
    shown.notices.clear();
    for (int i = 0; i < notices->count(); ++i)
        shown.notices << notices->item(i)->text();
    shown.okEnabled = Control<QPushButton>(w, "CommandOK")->isEnabled();
}

// A click on a button; on a radio or check box, on its box (a click beside its text misses).
void Click(QWidget* w, const char* name) {
    auto* button = Control<QAbstractButton>(w, name);
    const bool box = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      box ? QPoint(8, button->height() / 2) : button->rect().center());
}

class ChannelFilesTest : public MainWindowFixture {
public:
    using MainWindowFixture::ctx;
    using MainWindowFixture::prompt;
    using MainWindowFixture::window;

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
    // File > Export Channels... with exactly groups ticked in its window, then the file path.
    void exportTo(const QString& path, const std::vector<int>& groups) {
        prompt.saveFiles << path;
        bool appeared = false;
        whenModal(window.get(), QStringLiteral("FrmExportChannels"), [&](QWidget* w) {
            appeared = true;
            auto* dialog = static_cast<FrmExportChannels*>(w);
            for (int g = 0; g < kGroupCount; ++g)
                if (dialog->groupBox(g)->isChecked() !=
                    (std::find(groups.begin(), groups.end(), g) != groups.end()))
                    QTest::mouseClick(dialog->groupBox(g), Qt::LeftButton, {},
                                      QPoint(8, dialog->groupBox(g)->height() / 2));
            Click(w, "CommandOK");
        });
        menuEntry(QStringLiteral("mnuFileExportChannels"))->trigger();
        EXPECT_TRUE(appeared);
    }
    // File > Import Channels... on path: inside acts in the window (choices), then button
    // ("CommandOK" or "CommandCancel") is clicked unless inside closed the window; a window
    // still open after OK (the question answered No) is read again and cancelled. What the
    // window showed before the button.
    ImportShown importFrom(const QString& path, const std::function<void(QWidget*)>& inside = {},
                           const char* button = "CommandOK") {
        ImportShown shown;
        whenModal(window.get(), QStringLiteral("FrmImportChannels"), [&](QWidget* w) {
            shown.appeared = true;
            if (inside)
                inside(w);
            // inside may have closed the window itself (Enter).
            if (!w->isVisible())
                return;
            ReadImportWindow(w, shown);
            Click(w, button);
            if (w->isVisible()) {
                shown.openAfterOk = true;
                ReadImportWindow(w, shown);
                Click(w, "CommandCancel");
            }
        });
        prompt.openFiles << path;
        menuEntry(QStringLiteral("mnuFileImportChannels"))->trigger();
        return shown;
    }

    // What a cancelled or refused import must leave as it found it.
    struct Snapshot {
        QByteArray bytes;
        QString title;
        bool undoEnabled;
        QString undoText;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {bytes(), window->windowTitle(), undo()->isEnabled(), undo()->text()};
    }
    // The document is changed here behind the channel window: it goes first.
    void setChannels(const std::vector<ChannelRow>& rows) {
        window->closeAllChildWindows();
        ASSERT_FALSE(ReplaceGroups(ctx.doc, rows).refused());
        window->resetHistory();
    }
};

void PrintTo(const ChannelFilesTest::Snapshot& s, std::ostream* out) {
    *out << s.title.toStdString() << " undo " << s.undoText.toStdString() << " " << s.bytes.size()
         << " bytes";
}

// ---- Export ----

TEST_F(ChannelFilesTest, ExportOfAllGroupsImportedIntoANewDocumentGivesTheSameChannels) {
    startProgram();
    std::vector<ChannelRow> rows = {
        channel(0, 2, 28500000, 28600000,
                {ChannelSwitch::Busy, ChannelSwitch::HiCut, ChannelSwitch::NbAnl}),
        channel(
            0, 9, 29100000, 29100000,
            {ChannelSwitch::Scan, ChannelSwitch::Echo, ChannelSwitch::Plus10k, ChannelSwitch::Rb}),
        channel(3, 1, 28010000, 28010000, {ChannelSwitch::Scan, ChannelSwitch::Echo}),
    };
    setChannels(rows);
    const QString exported = ExportChannelsCsv(ctx.doc, std::nullopt);
    const QString path = install.scratch(QStringLiteral("all.csv"));
    exportTo(path, {0, 1, 2, 3, 4, 5});
    ASSERT_EQ(QString::fromUtf8(readFile(path)), exported);

    window->NewDocumentCommand();
    ASSERT_NE(ExportChannelsCsv(ctx.doc, std::nullopt), exported);
    const ImportShown shown = importFrom(path);
    ASSERT_TRUE(shown.appeared);
    EXPECT_EQ(ExportChannelsCsv(ctx.doc, std::nullopt), exported);
    EXPECT_EQ(GroupRows(ctx.doc, 0), (std::vector<ChannelRow>{rows[0], rows[1]}));
}

TEST_F(ChannelFilesTest, ExportOfTheGroupShownHoldsOnlyThatGroup) {
    startProgram();
    setChannels({channel(1, 4, 28300000, 28300000, {ChannelSwitch::Scan, ChannelSwitch::Echo}),
                 channel(0, 5, 28200000, 28200000, {ChannelSwitch::Scan, ChannelSwitch::Echo})});
    ctx.doc.document.channels.CurrentGroup = 1;
    const QString path = install.scratch(QStringLiteral("b.csv"));
    // The window starts with the group shown ticked, and only it.
    bool startedWithB = false;
    whenModal(window.get(), QStringLiteral("FrmExportChannels"), [&](QWidget* w) {
        startedWithB = static_cast<FrmExportChannels*>(w)->chosenGroups() == std::vector<int>{1};
        QTest::keyClick(w, Qt::Key_Return);
    });
    prompt.saveFiles << path;
    menuEntry(QStringLiteral("mnuFileExportChannels"))->trigger();
    EXPECT_TRUE(startedWithB);
    EXPECT_EQ(QString::fromUtf8(readFile(path)), ExportChannelsCsv(ctx.doc, 1));
    EXPECT_FALSE(QString::fromUtf8(readFile(path)).contains(QStringLiteral(",A,")));
}

// Groups B and D of three groups with channels: the file holds those two, each channel once,
// and an import of it into a new document gives them back in their groups.
TEST_F(ChannelFilesTest, ExportOfChosenGroupsHoldsThemAndImportsBackIntoTheirGroups) {
    startProgram();
    const std::vector<ChannelRow> rows = {
        channel(0, 1, 28100000, 28100000, {ChannelSwitch::Scan}),
        channel(1, 1, 28200000, 28200000, {ChannelSwitch::Scan, ChannelSwitch::Echo}),
        channel(1, 60, 28300000, 28400000, {ChannelSwitch::Busy}),
        channel(3, 7, 29500000, 29400000, {ChannelSwitch::Rb}),
    };
    setChannels(rows);
    const QStringList groupB = ChannelsOf(ctx.doc, 1);
    const QStringList groupD = ChannelsOf(ctx.doc, 3);
    const QString path = install.scratch(QStringLiteral("bd.csv"));
    exportTo(path, {1, 3});
    const QString file = QString::fromUtf8(readFile(path));
    EXPECT_EQ(file, ExportChannelsCsv(ctx.doc, std::vector<int>{1, 3}));
    EXPECT_EQ(file.count(QStringLiteral("\r\n")), 4) << qPrintable(file); // header + 3 channels
    EXPECT_FALSE(file.contains(QStringLiteral("28.100000")));

    window->NewDocumentCommand();
    const QStringList newA = ChannelsOf(ctx.doc, 0);
    const ImportShown shown = importFrom(path);
    ASSERT_TRUE(shown.appeared);
    EXPECT_EQ(ChannelsOf(ctx.doc, 1), groupB);
    EXPECT_EQ(ChannelsOf(ctx.doc, 3), groupD);
    EXPECT_EQ(GroupRows(ctx.doc, 3), (std::vector<ChannelRow>{rows[3]}));
    EXPECT_EQ(ChannelsOf(ctx.doc, 0), newA);
}

TEST_F(ChannelFilesTest, ExportWindowWithNoGroupTickedCannotGoOnAndCancelAsksForNoFile) {
    startProgram();
    bool okWithNone = true;
    whenModal(window.get(), QStringLiteral("FrmExportChannels"), [&](QWidget* w) {
        Click(w, "CommandNone");
        okWithNone = Control<QPushButton>(w, "CommandOK")->isEnabled();
        Click(w, "CommandAll");
        EXPECT_EQ(static_cast<FrmExportChannels*>(w)->chosenGroups().size(), size_t(kGroupCount));
        Click(w, "CommandCancel");
    });
    menuEntry(QStringLiteral("mnuFileExportChannels"))->trigger();
    EXPECT_FALSE(okWithNone);
    EXPECT_TRUE(prompt.proposedSavePaths.isEmpty());
}

// ---- Import: what the window shows ----

// The choices plan the import again at once: where each row lands in the table.
TEST_F(ChannelFilesTest, EachChoicePlansAgainAtOnce) {
    startProgram();
    ctx.doc.document.channels.CurrentGroup = 2;
    const QString path = writeCsv(QStringLiteral("two.csv"), "Location,Frequency\r\n"
                                                             "5,28.500000\r\n"
                                                             "7,29.000000\r\n");
    const struct {
        const char* name;
        std::function<void(QWidget*)> choose;
        QStringList landing; // "line group channel" of each row
    } cases[] = {
        {"the group shown, as numbered", {}, {"2 C5", "3 C7"}},
        {"another group",
         [](QWidget* w) { Control<QComboBox>(w, "ComboGroup")->setCurrentIndex(4); },
         {"2 E5", "3 E7"}},
        {"renumbered", [](QWidget* w) { Click(w, "CheckRenumber"); }, {"2 C1", "3 C2"}},
        {"the groups the file names (none: A)",
         [](QWidget* w) { Click(w, "OptionFileGroups"); },
         {"2 A5", "3 A7"}},
        {"renumbered, then as numbered again",
         [](QWidget* w) {
             Click(w, "CheckRenumber");
             Click(w, "CheckRenumber");
         },
         {"2 C5", "3 C7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportShown shown = importFrom(path, c.choose, "CommandCancel");
        ASSERT_TRUE(shown.appeared);
        EXPECT_EQ(shown.caption, QStringLiteral("Import Channels - two.csv"));
        QStringList landing;
        for (const QString& row : shown.rows)
            landing << row.section(QStringLiteral(" | "), 0, 0);
        EXPECT_EQ(landing, c.landing);
        EXPECT_TRUE(shown.okEnabled);
    }
}

// A list from another program with rows of other bands and a receive-only row: before the
// choice, nothing can be imported and each such row says why; taking only the rows that fit
// (by keyboard) skips them, and Enter imports the others.
TEST_F(ChannelFilesTest, RowsThatDoNotFitAreShownAndTakingTheOthersImportsThem) {
    startProgram();
    setChannels({channel(0, 1, 28100000, 28100000, {}), channel(0, 2, 28200000, 28200000, {})});
    const QString path =
        writeCsv(QStringLiteral("mixed.csv"), "Location,Name,Frequency,Duplex,Offset\r\n"
                                              "1,Ten,28.500000,,0.000000\r\n"
                                              "2,Two,145.500000,,0.000000\r\n"
                                              "3,Listen,29.000000,off,0.000000\r\n"
                                              "4,Fine,29.600000,,0.000000\r\n");
    ImportShown strict;
    const ImportShown shown = importFrom(
        path,
        [&](QWidget* w) {
            ReadImportWindow(w, strict);
            // From the table, Alt+T ticks the box (its access key), and Enter presses the
            // default button, OK; the question's Yes imports. Keys go to the active window.
            w->activateWindow();
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == w; }));
            auto* table = Control<QWidget>(w, "TableRows");
            auto* skip = Control<QCheckBox>(w, "CheckSkipInvalid");
            table->setFocus();
            QTest::keyClick(table, Qt::Key_T, Qt::AltModifier);
            ASSERT_TRUE(WaitFor([&] { return skip->isChecked(); }));
            QTest::keyClick(skip, Qt::Key_Return);
        },
        "CommandCancel");
    ASSERT_TRUE(shown.appeared);
    EXPECT_FALSE(strict.okEnabled);
    ASSERT_EQ(strict.rows.size(), 4);
    EXPECT_EQ(strict.rows[0], QStringLiteral("2 A1 | imported, replaces the channel there"));
    EXPECT_TRUE(strict.rows[1].startsWith(QStringLiteral("3  | does not fit: Frequency: ")))
        << qPrintable(strict.rows[1]);
    EXPECT_TRUE(strict.rows[2].startsWith(QStringLiteral("4  | does not fit: ")))
        << qPrintable(strict.rows[2]);
    EXPECT_TRUE(strict.rows[2].contains(QStringLiteral("receive-only")))
        << qPrintable(strict.rows[2]);
    EXPECT_EQ(strict.rows[3], QStringLiteral("5 A4 | imported"));
    EXPECT_TRUE(strict.counts.contains(QStringLiteral("Take only the rows that fit")))
        << qPrintable(strict.counts);
    // The names the radio does not store are said.
    EXPECT_TRUE(strict.notices.join('\n').contains(QStringLiteral("Name")))
        << qPrintable(strict.notices.join('\n'));

    // The import was made: group A holds the two rows that fit, and nothing else.
    EXPECT_EQ(ChannelsOf(ctx.doc, 0),
              (QStringList{QStringLiteral("A1 28.500000"), QStringLiteral("A4 29.600000")}));
    ASSERT_TRUE(prompt.find(TextId::AskImportReplaceMany));
    EXPECT_TRUE(
        prompt.find(TextId::AskImportReplaceMany)
            ->text.startsWith(QStringLiteral("Replace group A with 2 channels from the file?\n\n")))
        << qPrintable(prompt.find(TextId::AskImportReplaceMany)->text);
}

// ---- Import: what OK does ----

// Replace and update name what they do in the question, and do it.
TEST_F(ChannelFilesTest, TheQuestionNamesWhatHappensAndTheImportDoesIt) {
    const struct {
        const char* name;
        const char* choice; // clicked before OK; nullptr: none
        TextId kind;
        QString question; // its first line
        QStringList groupB;
    } cases[] = {
        {"replace",
         nullptr,
         TextId::AskImportReplaceMany,
         "Replace group B with 2 channels from the file?",
         {"B3 29.000000", "B9 29.500000"}},
        {"update",
         "OptionMerge",
         TextId::AskImportMergeMany,
         "Update group B with 2 channels from the file? Its other channels stay.",
         {"B1 28.100000", "B3 29.000000", "B5 28.500000", "B9 29.500000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startProgram();
        setChannels({channel(1, 1, 28100000, 28100000, {}), channel(1, 3, 28300000, 28300000, {}),
                     channel(1, 5, 28500000, 28500000, {})});
        ctx.doc.document.channels.CurrentGroup = 1;
        const QString path = writeCsv(QStringLiteral("b.csv"), "Location,Frequency\n"
                                                               "3,29.000000\n"
                                                               "9,29.500000\n");
        prompt.shown.clear();
        const ImportShown shown = importFrom(path, [&](QWidget* w) {
            if (c.choice)
                Click(w, c.choice);
        });
        ASSERT_TRUE(shown.appeared);
        EXPECT_FALSE(shown.openAfterOk);
        const PromptRecord* question = prompt.find(c.kind);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text.section(QLatin1Char('\n'), 0, 0), c.question);
        EXPECT_EQ(question->buttons, PromptButtons::YesNo);
        // Replacing removes channels 1 and 5, and says so in the question too.
        EXPECT_EQ(question->text.contains(QLatin1Char('\n')),
                  c.kind == TextId::AskImportReplaceMany)
            << qPrintable(question->text);
        EXPECT_EQ(ChannelsOf(ctx.doc, 1), c.groupB);
        dropWindow();
    }
}

// The import is one step: undo gives back the document of the saved file byte for byte and
// unmodified, redo the import again.
TEST_F(ChannelFilesTest, AnImportIsOneUndoStepBackToTheSavedFile) {
    startProgram();
    setChannels({channel(0, 1, 28100000, 28100000, {}), channel(0, 2, 28200000, 28200000, {})});
    const QString saved = saveAs(QStringLiteral("before.dat"));
    ASSERT_EQ(bytes(), readFile(saved));
    ASSERT_FALSE(window->windowTitle().endsWith(QStringLiteral(" *")));
    const QString path = writeCsv(QStringLiteral("three.csv"), "Location,Frequency,Group\n"
                                                               "1,28.700000,A\n"
                                                               "2,28.800000,C\n"
                                                               "3,28.900000,C\n");
    ASSERT_TRUE(importFrom(path).appeared);
    const QByteArray imported = bytes();
    ASSERT_NE(imported, readFile(saved));
    EXPECT_EQ(ChannelsOf(ctx.doc, 2),
              (QStringList{QStringLiteral("C2 28.800000"), QStringLiteral("C3 28.900000")}));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" *")));
    ASSERT_TRUE(undo()->isEnabled());
    EXPECT_EQ(withoutAccessKey(undo()->text()), QStringLiteral("Undo Import 3 channels"));

    undo()->trigger();
    EXPECT_EQ(bytes(), readFile(saved));
    EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(undo()->isEnabled());
    redo()->trigger();
    EXPECT_EQ(bytes(), imported);
}

// Cancel in the window, and No to the question and then Cancel, leave the document, its
// title and its undo history as they were.
TEST_F(ChannelFilesTest, CancelAndNoChangeNothing) {
    startProgram();
    setChannels({channel(0, 1, 28100000, 28100000, {})});
    const QString path =
        writeCsv(QStringLiteral("one.csv"), "Location,Frequency\n1,29.000000\n2,29.100000\n");
    const Snapshot before = snapshot();
    ImportShown shown = importFrom(path, {}, "CommandCancel");
    ASSERT_TRUE(shown.appeared);
    EXPECT_EQ(snapshot(), before);

    prompt.answers << PromptAnswer::No;
    shown = importFrom(path);
    ASSERT_TRUE(shown.appeared);
    EXPECT_TRUE(shown.openAfterOk);
    EXPECT_TRUE(prompt.find(TextId::AskImportReplaceMany));
    EXPECT_EQ(snapshot(), before);
}

// ---- Import: files that cannot be imported ----

struct BadFile {
    const char* name;
    const char* text;
    const char* detail; // a line of the window's list of what does not fit
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class BadFileTest : public ChannelFilesTest, public ::testing::WithParamInterface<BadFile> {};

// A list with a row that does not fit cannot be imported as it is: OK is disabled, the list
// names the line, and Cancel leaves the document as it was.
TEST_P(BadFileTest, IsShownWithItsLineNumbersAndCannotBeImportedWhole) {
    startProgram();
    window->closeAllChildWindows();
    window->resetHistory();
    const Snapshot before = snapshot();
    const QString path =
        writeCsv(QString::fromLatin1(GetParam().name) + QStringLiteral(".csv"), GetParam().text);
    const ImportShown shown = importFrom(path, {}, "CommandCancel");
    ASSERT_TRUE(shown.appeared);
    EXPECT_FALSE(shown.okEnabled);
    EXPECT_TRUE(shown.notices.join('\n').contains(QString::fromUtf8(GetParam().detail)))
        << qPrintable(shown.notices.join('\n'));
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"band", "Location,Frequency\n1,28.5\n2,27.5\n",
                "line 3, Frequency: 27.500000 MHz is outside the band"},
        BadFile{"location", "Location,Frequency\n1,28.5\nx,28.6\n", "line 3, Location:"},
        BadFile{"beyondGroupF", "Location,Frequency\n361,28.5\n", "line 2, Location:"},
        BadFile{"twice", "Location,Frequency\n4,28.5\n4,28.6\n", "line 3, Location:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelFilesTest, AFileThatIsNoChannelListIsRefusedWithWhatWasSeen) {
    startProgram();
    const Snapshot before = snapshot();
    const QString path = writeCsv(QStringLiteral("other.csv"), "Call;Name;Remark\nA;B;C\n");
    const ImportShown shown = importFrom(path, {}, "CommandCancel");
    EXPECT_FALSE(shown.appeared);
    ASSERT_FALSE(prompt.shown.isEmpty());
    const PromptRecord& refusal = prompt.shown.last();
    EXPECT_EQ(refusal.kind, PromptKind(TextId::MsgImportNotAList));
    // The header fields as read apart by the separator guessed.
    for (const char* seen : {"Frequency", "UTF-8", "\"Call\"", "\"Remark\""})
        EXPECT_TRUE(refusal.text.contains(QString::fromLatin1(seen))) << seen << '\n'
                                                                      << qPrintable(refusal.text);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ChannelFilesTest, AFileThatCannotBeReadIsSaid) {
    startProgram();
    const Snapshot before = snapshot();
    const ImportShown shown =
        importFrom(install.scratch(QStringLiteral("missing.csv")), {}, "CommandCancel");
    EXPECT_FALSE(shown.appeared);
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().kind, PromptKind(TextId::MsgImportUnreadable));
    EXPECT_EQ(snapshot(), before);
}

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
    ASSERT_TRUE(importFrom(path).appeared);
    const std::vector<ChannelRow> group = GroupRows(ctx.doc, 2);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].channel, 1);
    EXPECT_EQ(group[0].rx.hz(), 28500000);
    EXPECT_EQ(group[1].channel, 3);
    EXPECT_EQ(group[1].tx.hz(), 29100000);
    EXPECT_FALSE(group[1].switches[ChannelSwitch::Scan]);
    ASSERT_TRUE(undo()->isEnabled());
    EXPECT_EQ(withoutAccessKey(undo()->text()), QStringLiteral("Undo Import 2 channels"));
    undo()->trigger();
    EXPECT_EQ(bytes(), before);
}

} // namespace
} // namespace qm::test

// The print list window: its texts in the interface language, the defaults and what its
// boxes, ranges and buttons do, driven through the real window and the toolkit's dialogs.
#include "MainWindowFixture.h"

#include "app/widgets/FrmPrintList.h"
#include "report/ReportLayout.h"
#include "support/PrintDocument.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace qm::test {
namespace {

using namespace printdoc;

class PrintListTest : public AppFixture {
protected:
    // Fills ctx with the print document before each test, so every window opens on the same
    // channels, groups and message lines.
    void SetUp() override { MakePrintDocument(ctx); }

    // A new window on ctx, shown.
    FrmPrintList& open() {
        // Assigning destroys any earlier window, so box, field and button always search the newest
        // one. A test that changes ctx must call open again to get a window built from the new
        // values.
        window = std::make_unique<FrmPrintList>(ctx);
        window->show();
        return *window;
    }
    // Looks up "Check<n>" in the current window. It returns nullptr if there is no such box, and
    // callers dereference the result without checking.
    QCheckBox* box(int n) const {
        return window->findChild<QCheckBox*>(QStringLiteral("Check%1").arg(n));
    }
    QLineEdit* field(int n) const {
        return window->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
    }
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Collects the checked state of boxes 1 to 5, in that order, so a test can compare all five
    // with one list literal.
    QList<bool> ticks() const {
        QList<bool> out;
        for (int n = 1; n <= 5; ++n)
            out << box(n)->isChecked();
        return out;
    }
    // Accepts the toolkit dialog w with its OK button.
    static void acceptDialog(QWidget* w) {
        // Uses the first button box found in the dialog. A failed ASSERT here returns only from
        // this helper, not from the calling test.
        auto* buttons = w->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // In the print dialog w: "Print to File (PDF)" into path, then Print.
    static void printToFile(QWidget* w, const QString& path) {
        // In the toolkit's print dialog, the "printers" combo holds the PDF entry, and "filename"
        // is the target path. If the PDF entry is missing, the failure message shows the first
        // printer listed.
        auto* printers = w->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int pdf = printers->findText(QStringLiteral("Print to File (PDF)"));
        ASSERT_GE(pdf, 0) << printers->itemText(0).toStdString();
        printers->setCurrentIndex(pdf);
        w->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
        acceptDialog(w);
    }

    std::unique_ptr<FrmPrintList> window;
    QTemporaryDir out;
};

TEST_F(PrintListTest, TheWindowSpeaksTheInterfaceLanguageAndKeepsItsControlsInOrder) {
    struct Case {
        int language;
        QStringList texts; // title, Label1, Check1..5, Command1..3, Preview, Command4, 5
    };
    const Case cases[] = {
        {kEnglish,
         {"Print List", "From -- To", "Channel Information 1", "Channel Information 2",
          "Optional Features", "Local Information", "Embedded Message", "Select All", "Clear All",
          "&Setup", "Pre&view", "&OK", "&Cancel"}},
        {kChinese,
         {"打印列表", "开始--终止", "信道信息-组1", "信道信息-组2", "可选功能", "本机信息",
          "嵌入信息", "选择所有", "清除所有", "设置(&S)", "预览(&V)", "确定(&O)", "取消(&C)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before open, because the window takes its texts from ctx when it is
        // built.
        ctx.languageId = c.language;
        open();
        QStringList shown{window->windowTitle(),
                          window->findChild<QLabel*>(QStringLiteral("Label1"))->text()};
        for (int n = 1; n <= 5; ++n)
            shown << box(n)->text();
        const QStringList buttons{"Command1",       "Command2", "Command3",
                                  "CommandPreview", "Command4", "Command5"};
        for (const QString& name : buttons)
            shown << button(name)->text();
        EXPECT_EQ(shown, c.texts);
        // Boxes top to bottom, the range fields beside the channel boxes; Setup, Preview, OK
        // and Cancel from left to right.
        for (int n = 1; n < 5; ++n)
            EXPECT_LT(box(n)->y(), box(n + 1)->y());
        EXPECT_LT(field(1)->x(), field(2)->x());
        EXPECT_EQ(field(3)->y(), field(4)->y());
        // Starts at index 2, which skips Select All and Clear All.
        for (int i = 2; i < 5; ++i)
            EXPECT_LT(button(buttons[i])->x(), button(buttons[i + 1])->x());
    }
}

TEST_F(PrintListTest, DefaultsChooseTheGroupsThatHoldChannelsAndTheEmbeddedMessageNeedsARead) {
    open();
    // Boxes 1, 3 and 4 are ticked by default, and the range runs from A to C. Letters A to F map
    // to group indexes 0 to 5, so A to C is GroupRange(0, 2).
    EXPECT_EQ(ticks(), (QList<bool>{true, false, true, true, false}));
    EXPECT_EQ(field(1)->text(), QStringLiteral("A"));
    EXPECT_EQ(field(2)->text(), QStringLiteral("C"));
    // Without infoRead, the embedded message box is disabled, and its tooltip gives the reason.
    EXPECT_FALSE(box(5)->isEnabled());
    EXPECT_FALSE(box(5)->toolTip().isEmpty());
    const auto choice = window->checkedChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->groups, GroupRange(0, 2));
    EXPECT_FALSE(choice->information);

    // Once infoRead is true, a new window enables box 5 and ticks it by default.
    ctx.infoRead = true;
    open();
    EXPECT_TRUE(box(5)->isEnabled());
    EXPECT_TRUE(box(5)->isChecked());
    EXPECT_TRUE(window->checkedChoice()->information);
}

TEST_F(PrintListTest, SelectAllAndClearAllSetTheBoxesAndNothingChosenIsSaid) {
    open();
    // Command2 is Clear All, Command4 is OK and Command1 is Select All. With nothing chosen, OK
    // only shows a message and leaves the window open.
    click(QStringLiteral("Command2"));
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false, false, false}));
    click(QStringLiteral("Command4")); // OK with nothing chosen: said, no print dialog
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Choose at least one part to print."));
    EXPECT_TRUE(window->isVisible());

    click(QStringLiteral("Command1"));
    // Select All ticks only enabled boxes, so box 5 stays clear until infoRead is set.
    EXPECT_EQ(ticks(), (QList<bool>{true, true, true, true, false})); // box 5 disabled
    ctx.infoRead = true;
    open();
    click(QStringLiteral("Command2"));
    click(QStringLiteral("Command1"));
    EXPECT_EQ(ticks(), (QList<bool>{true, true, true, true, true}));
}

TEST_F(PrintListTest, RangesChooseTheGroups) {
    struct Case {
        const char* name;
        bool second;
        QString from1, to1, from2, to2;
        std::optional<GroupSet> groups; // nullopt: refused
    };
    // Box 2 decides whether the second range counts. Empty fields mean A to F, and an empty From
    // means A. Two ranges are merged: A–A with E–F gives A, E and F. A From after its To, in
    // either range, is refused with a message.
    const Case cases[] = {
        {"C alone", false, "C", "C", "", "", GroupRange(2, 2)},
        {"lower case", false, "b", "d", "", "", GroupRange(1, 3)},
        {"empty fields: A to F", false, "", "", "", "", GroupRange(0, 5)},
        {"empty From", false, "", "B", "", "", GroupRange(0, 1)},
        {"two ranges", true, "A", "A", "E", "F", GroupSet{true, false, false, false, true, true}},
        {"overlapping ranges", true, "A", "C", "B", "D", GroupRange(0, 3)},
        {"reversed", false, "C", "A", "", "", std::nullopt},
        {"reversed second", true, "A", "A", "F", "E", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // Clears earlier prompts, so each case sees only its own messages.
        prompt.shown.clear();
        box(2)->setChecked(c.second);
        const QString texts[] = {c.from1, c.to1, c.from2, c.to2};
        // Each field is cleared and then typed into with keys, not setText, so the field's own
        // input rules apply.
        for (int n = 1; n <= 4; ++n) {
            field(n)->clear();
            QTest::keyClicks(field(n), texts[n - 1]);
        }
        const auto choice = window->checkedChoice();
        if (c.groups) {
            ASSERT_TRUE(choice);
            EXPECT_EQ(choice->groups, *c.groups);
            EXPECT_TRUE(prompt.shown.isEmpty());
        } else {
            EXPECT_FALSE(choice);
            EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("must not come after")));
        }
    }
    // A field takes one group letter, shown upper case.
    open();
    field(1)->clear();
    // The field keeps one upper-case letter. With "g1e", neither the "g" nor the digit is kept,
    // and "e" shows as "E".
    QTest::keyClicks(field(1), QStringLiteral("g1e"));
    EXPECT_EQ(field(1)->text(), QStringLiteral("E"));
}

TEST_F(PrintListTest, CancelClosesTheWindow) {
    open();
    click(QStringLiteral("Command5"));
    EXPECT_FALSE(window->isVisible());
    // Cancel closes the window with Rejected.
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(PrintListTest, OkPrintsTheChosenPartsToAPdfFileThroughThePrintDialog) {
    open();
    // From is set to C while To keeps its default C, so only group C is printed. Unticking box 3
    // leaves the optional features out.
    field(1)->setText(QStringLiteral("C"));
    box(3)->setChecked(false); // no options
    const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
    bool dialogSeen = false;
    // The handler is set before the click that opens the dialog. It records whether the dialog
    // prints on the window's own printer, then sends the print to the PDF file.
    whenModal(window.get(), QStringLiteral("PrintDialog"), [&](QWidget* w) {
        dialogSeen = qobject_cast<QPrintDialog*>(w) &&
                     static_cast<QPrintDialog*>(w)->printer() == &window->printer();
        printToFile(w, pdf);
    });
    click(QStringLiteral("Command4"));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    // Whitespace is stripped from the extracted text, and from the expected line, so the
    // comparison does not depend on how the PDF splits words. This is also why "OptionalFeatures"
    // has no space.
    const QString text = PdfText(pdf).remove(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString& s : {kC60Rx, kC11Rx, kLine1.simplified().remove(' ')})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // The group A entry must be absent, because the range covers C only.
    for (const QString& s : {kA7Rx, QStringLiteral("OptionalFeatures")})
        EXPECT_FALSE(text.contains(s)) << s.toStdString();
}

TEST_F(PrintListTest, SetupSetsThePagesThatOkPrintsOn) {
    open();
    whenModal(window.get(), QStringLiteral("PageSetupDialog"), [&](QWidget* w) {
        // The page setup dialog edits the same printer the window keeps, so the Letter choice
        // carries over to the later print.
        EXPECT_EQ(static_cast<QPageSetupDialog*>(w)->printer(), &window->printer());
        auto* sizes = w->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(sizes, nullptr);
        const int letter = sizes->findText(QStringLiteral("Letter"), Qt::MatchStartsWith);
        ASSERT_GE(letter, 0);
        sizes->setCurrentIndex(letter);
        acceptDialog(w);
    });
    click(QStringLiteral("Command3"));
    EXPECT_EQ(window->printer().pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_TRUE(window->isVisible()); // the setup leaves the window open

    const QString pdf = out.filePath(QStringLiteral("letter.pdf"));
    whenModal(window.get(), QStringLiteral("PrintDialog"),
              [&](QWidget* w) { printToFile(w, pdf); });
    click(QStringLiteral("Command4"));
    // Letter is 8.5 by 11 inches, which at 72 points per inch is 612 by 792 points.
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("612 x 792 pts (letter)")));
}

TEST_F(PrintListTest, PreviewShowsTheReportAndClosingItKeepsTheWindow) {
    open();
    int pages = 0;
    QString title;
    // Records the dialog's title and page count, then closes it with reject so the click returns.
    whenModal(window.get(), QStringLiteral("PreviewDialog"), [&](QWidget* w) {
        title = w->windowTitle();
        auto* preview = w->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        pages = preview->pageCount();
        static_cast<QDialog*>(w)->reject();
    });
    click(QStringLiteral("CommandPreview"));
    EXPECT_EQ(title, QStringLiteral("Print Preview"));
    // Every page of the report on the window's printer.
    const auto choice = window->checkedChoice();
    ASSERT_TRUE(choice);
    // Builds the same report, with the window's choice and today's date, and lays it out on the
    // window's printer. The preview must show exactly that many pages.
    const Report report = BuildReport(ctx, *choice, QDate::currentDate());
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, int(LayOutReport(report, window->printer()).pages.size()));
    EXPECT_TRUE(window->isVisible());
    // The window was neither accepted nor rejected, so its result is still 0.
    EXPECT_EQ(window->result(), 0);
}

TEST_F(PrintListTest, ADamagedStoredFrequencyIsToldAsTheChannelWindowTellsIt) {
    // Puts a letter among the digits of the first channel's stored transmit frequency. The preview
    // then shows one message, "Not IsNumeric", with no icon.
    ctx.doc.document.channels.records[0][0].TxFreq = FixedText<8>::fromBytes("2801X000");
    open();
    whenModal(window.get(), QStringLiteral("PreviewDialog"),
              [&](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    click(QStringLiteral("CommandPreview"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Not IsNumeric")});
    EXPECT_EQ(prompt.shown.last().icon, PromptIcon::None);
}

TEST_F(PrintListTest, TheToolkitsDialogsSpeakChineseInTheChineseInterface) {
    ctx.languageId = kChinese;
    open();
    QString printButton;
    whenModal(window.get(), QStringLiteral("PrintDialog"), [&](QWidget* w) {
        // Reads the print dialog's OK button text, then rejects the dialog. The test only checks
        // that the text is not empty and does not contain the English "Print".
        printButton = w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
        static_cast<QDialog*>(w)->reject();
    });
    click(QStringLiteral("Command4"));
    EXPECT_FALSE(printButton.isEmpty());
    EXPECT_FALSE(printButton.contains(QStringLiteral("Print"))) << printButton.toStdString();
    EXPECT_TRUE(window->isVisible()); // the print dialog cancelled: nothing printed, still open
}

// Runs on the whole main window, so the print list is reached through the toolbar.
class PrintFromMainWindowTest : public MainWindowFixture {};

TEST_F(PrintFromMainWindowTest, ThePrintButtonOpensThePrintListOnWhatTheEditorsShow) {
    startProgram();
    // A frequency typed into the channel window's open cell editor, not yet entered.
    auto* editor = child(QStringLiteral("frmCommChInfo"))->findChild<QLineEdit*>("Text1");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("29.1"));

    QString title;
    QString printed;
    // The handler reads the stored frequency while the print list is open, then cancels.
    // "29100000" shows that the editor's pending 29.1 was written into the document before the
    // print list opened.
    whenModal(window.get(), QStringLiteral("FrmPrintList"), [&](QWidget* w) {
        title = w->windowTitle();
        printed = ctx.doc.document.channels.records[0][0].RxFreq.text();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    });
    toolButton(QStringLiteral("tbPrint"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Print List"));
    EXPECT_EQ(printed, QStringLiteral("29100000"));
}

} // namespace
} // namespace qm::test

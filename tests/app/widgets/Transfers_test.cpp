// Reads and writes from the main window against qm8300-radio on a pseudo-terminal registered
// as COM3: confirmation, progress window, completion in the main window, the information
// viewer, and the firmware question that hands over to another program version.
#include "MainWindowFixture.h"

#include "app/FileFolders.h"
#include "app/widgets/RadioTransfers.h"
#include "link/LinkEngine.h"

#include "common/InformationCodec.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/ImageCodec.h"
#include "model/InitialValues.h"
#include "support/RadioEmulatorProcess.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace qm::test {
namespace {

QByteArray imageBytes(const RadioImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()));
}

class TransferTest : public MainWindowFixture {
protected:
    // A radio memory holding a document with a message line and a first channel of its own.
    QString radioImageFile(const QByteArray& message, const QString& rxFrequency) {
        ScriptedPrompt quiet;
        AppContext source(quiet);
        source.paths = ctx.paths;
        InitialiseNewDocument(source);
        source.doc.document.MessageLine1 = FixedText<32>::withNul(message);
        source.doc.document.channels.records[0][0].RxFreq =
            FixedText<8>::fromBytes(DisplayToStored(rxFrequency));
        ClearImage(source.image);
        PackDocument(source);
        const QString path = install.scratch(QStringLiteral("radio.img"));
        EXPECT_TRUE(WriteWholeFile(path, imageBytes(source.image)));
        return path;
    }
    // Records the progress window's texts while it is open.
    void watchProgressWindow() {
        whenModal(window.get(), QStringLiteral("FrmProgress"), [this](QWidget* w) {
            progressCaption = w->windowTitle();
            progressLabel = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        });
    }
    bool linkIdle() const { return !window->transfers().engine().busy(); }

    QString progressCaption;
    QString progressLabel;
};

TEST_F(TransferTest, ReadFromTheMenuEndsWithTheRadiosDocumentInTheChannelWindow) {
    startProgram();
    auto radio = startRadio({QStringLiteral("--image"),
                             radioImageFile("FROM THE RADIO", QStringLiteral("28.765400")),
                             QStringLiteral("--band"), QStringLiteral("1")});
    QPointer<QWidget> channelBefore = child(QStringLiteral("frmCommChInfo"));
    watchProgressWindow();

    menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger();

    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Read data from radio.\r\nDo you wish continue?"),
                           QStringLiteral("Read Data Completed.")}));
    EXPECT_EQ(prompt.shown.last().icon, PromptIcon::None);
    EXPECT_EQ(progressCaption, QStringLiteral("Read data from radio"));
    EXPECT_EQ(progressLabel, QStringLiteral("Completion percentage:"));
    EXPECT_EQ(ctx.doc.document.MessageLine1.text(), QStringLiteral("FROM THE RADIO"));
    EXPECT_EQ(StoredToDisplay(ctx.doc, ctx.doc.document.channels.records[0][0].RxFreq).text,
              QStringLiteral("28.765400"));
    // The radio is of the other band: a read takes it without complaint.
    // The read document is not saved yet: the title says so.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("KAVEL QM-8300[25.615000 - 30.105000 MHz][File Name:new.dat] *"));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    EXPECT_TRUE(channelBefore.isNull()); // closed, and a new one opened
    EXPECT_TRUE(linkIdle());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The read document has no file yet: saving asks for a name, in the documents folder.
    prompt.saveFiles << QString();
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_EQ(prompt.proposedSavePaths,
              QStringList{QDir(DocumentsFolder()).filePath(QStringLiteral("new.dat"))});
}

TEST_F(TransferTest, WriteFromTheToolbarReachesTheRadioAfterTheCommandReturned) {
    startProgram();
    const QString saved = install.scratch(QStringLiteral("written.img"));
    auto radio = startRadio({QStringLiteral("--save"), saved});
    ctx.doc.document.MessageLine1 = FixedText<32>::withNul("TO THE RADIO");
    watchProgressWindow();

    toolButton(QStringLiteral("tbWriteRadio"))->trigger();
    // The command returns before the port opens: the write runs from TimerWrite.
    EXPECT_TRUE(prompt.shown.isEmpty());
    ASSERT_TRUE(
        WaitFor([&] { return prompt.texts().contains(QStringLiteral("Write Data Completed.")); }));
    ASSERT_TRUE(WaitFor([&] { return linkIdle(); }));

    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Write data to radio.\r\nDo you wish continue?"),
                           QStringLiteral("Write Data Completed.")}));
    EXPECT_EQ(progressCaption, QStringLiteral("Write data to radio"));
    ASSERT_TRUE(radio->stop());
    const QByteArray memory = ReadWholeFile(saved);
    ASSERT_EQ(memory.size(), 8192);
    // Addresses 16..7647 hold what the program packed; the message line among them.
    EXPECT_EQ(memory.mid(16, 7632), imageBytes(ctx.image).mid(16, 7632));
    EXPECT_TRUE(memory.mid(7584, 32).startsWith("TO THE RADIO"));
    // A write leaves the document (with its unsaved message line) and its windows as they
    // were.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[File Name:new.dat] *")));
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
}

TEST_F(TransferTest, CancelledConfirmationClosesThePortSoTheNextReadStartsAtOnce) {
    startProgram();
    auto radio = startRadio({});
    prompt.answers << PromptAnswer::Cancel;
    menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger();
    EXPECT_TRUE(linkIdle());
    EXPECT_EQ(prompt.texts().size(), 1);

    menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger();
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Read Data Completed."));
}

TEST_F(TransferTest, EmbeddedMessageReadsTheInformationAreaIntoTheViewer) {
    startProgram();
    InformationRecord record;
    record.serialNumber = QStringLiteral("QM83000042");
    record.seller = QStringLiteral("ABCDEFGHIJKLMNOP"); // 16 characters: the whole box
    QByteArray memory(8192, char(0xFF));
    EncodeInformationFields(record, reinterpret_cast<uint8_t*>(memory.data()) + 0x1F00);
    // A service description of the full 96 bytes, as the radio may hold it.
    memory.replace(0x1F00 + 0x90, 96, QByteArray(96, 'd'));
    const QString image = install.scratch(QStringLiteral("info.img"));
    ASSERT_TRUE(WriteWholeFile(image, memory));
    auto radio = startRadio({QStringLiteral("--image"), image});

    QMap<QString, QString> shown;
    bool viewerClosed = false;
    bool descriptionFits = false;
    whenModal(window.get(), QStringLiteral("FrmEMG"), [&](QWidget* w) {
        for (const char* name : {"Text1_0", "Text1_1", "Text1_5", "Text1_11"})
            shown[QString::fromLatin1(name)] =
                w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        shown[QStringLiteral("Combo1_0")] =
            w->findChild<QComboBox*>(QStringLiteral("Combo1_0"))->currentText();
        shown[QStringLiteral("Combo1_1")] =
            w->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->currentText();
        auto* description = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1_4"));
        shown[QStringLiteral("Text1_4")] = description->toPlainText();
        descriptionFits = description->verticalScrollBar()->maximum() == 0;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CommandClose")),
                          Qt::LeftButton);
        viewerClosed = true;
    });
    menuEntry(QStringLiteral("mnuEMG"))->trigger();
    ASSERT_TRUE(WaitFor([&] { return viewerClosed && linkIdle(); }));

    EXPECT_EQ(shown.value(QStringLiteral("Text1_1")), QStringLiteral("QM83000042"));
    EXPECT_EQ(shown.value(QStringLiteral("Text1_11")), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(shown.value(QStringLiteral("Text1_0")), QString());
    EXPECT_EQ(shown.value(QStringLiteral("Text1_5")), QStringLiteral("V6.00"));
    EXPECT_EQ(shown.value(QStringLiteral("Combo1_0")), QStringLiteral("KAVEL QM-8300"));
    EXPECT_EQ(shown.value(QStringLiteral("Combo1_1")), QStringLiteral("28.000000 - 29.700000 MHz"));
    EXPECT_TRUE(prompt.shown.isEmpty()); // no confirmation, no completion message
    EXPECT_EQ(shown.value(QStringLiteral("Text1_4")), QString(96, QLatin1Char('d')));
    EXPECT_TRUE(descriptionFits); // the whole description within its three lines
}

TEST_F(TransferTest, FirmwareOfAnotherVersionStartsThatVersionOnYes) {
    ASSERT_NO_FATAL_FAILURE(useVersionsV600AndV510());
    startProgram();
    auto radio = startRadio({QStringLiteral("--firmware"), QStringLiteral("V500")});
    const RadioDocument before = ctx.doc.document;
    prompt.answers << PromptAnswer::Ok << PromptAnswer::Yes;

    menuEntry(QStringLiteral("mnuReadFromRadio"))->trigger();

    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts()[1].endsWith(
        QStringLiteral("Firmware version is V5.00\r\nprogramming software is V6.00")));
    EXPECT_EQ(launcher.started, QStringList{install.root() + QStringLiteral("/V510/QM_8300")});
    EXPECT_EQ(endedAtOnce, 1);
    EXPECT_TRUE(ctx.doc.document == before);
}

} // namespace
} // namespace qm::test

// File > Open of a backup image of the radio's memory: the open dialog offers images beside
// data files; an image becomes the document as a read makes it, a file of another size is
// refused.
#include "MainWindowFixture.h"

#include "app/widgets/DialogPrompt.h"
#include "model/DataFile.h"
#include "model/Frequency.h"
#include "model/ImageCodec.h"
#include "model/InitialValues.h"
#include "support/TestFiles.h"

namespace qm::test {
namespace {

class OpenImageTest : public MainWindowFixture {
protected:
    // The memory of a radio of band flag 1 holding a message line and a first channel that
    // only that band allows.
    QByteArray radioMemory() {
        ScriptedPrompt quiet;
        AppContext source(quiet);
        source.paths = ctx.paths;
        InitialiseNewDocument(source);
        SetBand(source.doc, kBand1Text);
        source.doc.document.MessageLine1 = FixedText<32>::withNul("FROM A BACKUP");
        source.doc.document.channels.records[0][0].RxFreq =
            FixedText<8>::fromBytes(DisplayToStored(QStringLiteral("26.123400")));
        return ImageOfDocument(ctx.paths, source.doc, 1);
    }
    void openFile(const QString& path) {
        prompt.openFiles << path;
        menuEntry(QStringLiteral("mnuFileOpen"))->trigger();
    }
};

TEST_F(OpenImageTest, ImageOfTheRadiosMemoryBecomesTheDocumentAsAReadMakesIt) {
    startProgram();
    const QString image = install.scratch(QStringLiteral("2026-01-02_03-04-05_KT41.IMG"));
    ASSERT_TRUE(WriteWholeFile(image, radioMemory()));
    ctx.radio.bandFlag = 0; // the radio last seen on the cable

    openFile(image);

    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.document.MessageLine1.text(), QStringLiteral("FROM A BACKUP"));
    EXPECT_EQ(StoredToDisplay(ctx.doc, ctx.doc.document.channels.records[0][0].RxFreq).text,
              QStringLiteral("26.123400"));
    EXPECT_EQ(ctx.doc.bandText, kBand1Text);
    // Not saved yet: the title says so.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("KAVEL QM-8300[25.615000 - 30.105000 MHz][File Name:new.dat] *"));
    EXPECT_TRUE(ctx.doc.hasNoFile);
    EXPECT_EQ(ctx.radio.bandFlag, 0);
    EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    // Saving it asks for a data file's name, as after a read.
    prompt.saveFiles << QString();
    menuEntry(QStringLiteral("mnuFileSave"))->trigger();
    // In the folder the image was chosen in, the last folder used.
    EXPECT_EQ(prompt.proposedSavePaths, QStringList{install.scratch(QStringLiteral("new.dat"))});
}

TEST_F(OpenImageTest, OpenDialogOffersImagesFirstAndKeepsTheDataFileChoice) {
    startProgram();
    openFile(QString());
    ASSERT_EQ(prompt.openFilters.size(), 1);
    EXPECT_EQ(QtFileFilter(prompt.openFilters[0]),
              QStringLiteral("Data and backup files (*.dat *.img);;Data File (*.dat)"));
}

TEST_F(OpenImageTest, FileOfAnotherSizeIsRefusedAndTheDocumentStays) {
    startProgram();
    const QString kept = saveAs(QStringLiteral("kept.dat"));
    const QByteArray image = radioMemory();
    const QString title = window->windowTitle();
    const RadioDocument before = ctx.doc.document;

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.img", QByteArray()},
        {"short.img", image.left(kImageSize - 1)},
        {"long.img", image + '\0'},
        {"renamed-data-file.img", ReadWholeFile(kept)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = install.scratch(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        prompt.shown.clear();
        openFile(path);
        ASSERT_EQ(prompt.texts(), QStringList{QStringLiteral("file error.")});
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
        EXPECT_TRUE(prompt.shown[0].detail.startsWith(path));
        EXPECT_TRUE(ctx.doc.document == before);
        EXPECT_EQ(ctx.doc.currentFilePath, kept);
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(openChildNames(), QStringList{QStringLiteral("frmCommChInfo")});
    }
}

} // namespace
} // namespace qm::test

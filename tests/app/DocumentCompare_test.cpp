// Opening a file to compare it: a data file or a backup image becomes a document of its own,
// read as File > Open reads it; a refused file is told with the message File > Open gives;
// the context the file is read for keeps its document, image and radio in every case.
#include "app/DocumentCompare.h"

#include "model/DataFile.h"
#include "model/ImageCodec.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordingLauncher.h"
#include "support/TestFiles.h"

#include <functional>
#include <optional>

namespace qm::test {
namespace {

// Files are built from documents started the way the program starts them, so each one reads back
// through the same readers as File > Open.
class DocumentCompareTest : public AppFixture {
public:
    // A document of its own, started as the program starts one, with a message line.
    DocumentState documentWithMessage(const char* message) {
        // Uses a separate context with its own quiet prompt and shared paths. Starting it shows
        // nothing on the test's prompt and leaves ctx untouched.
        ScriptedPrompt quiet;
        AppContext source(quiet);
        source.paths = ctx.paths;
        StartupDocument(source, 0);
        source.doc.document.MessageLine1 = FixedText<32>::withNul(message);
        return source.doc;
    }
    QByteArray dataFile(const char* message) {
        return SerializeDocument(documentWithMessage(message).document);
    }
    // The memory of a band-0 radio holding the message line.
    QByteArray image(const char* message) {
        return ImageOfDocument(ctx.paths, documentWithMessage(message), 0);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("files/") + name);
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }
};

struct OpenCase {
    const char* name;
    const char* file;
    std::function<QByteArray(DocumentCompareTest&)> bytes; // null: no such file
    DocumentSource source;
    const char* message; // the message line of the document opened; null: refused
    TextId refusal;      // the message of a refused file
};

TEST_F(DocumentCompareTest, OpensEachKindIntoADocumentOfItsOwnOrTellsWhyNot) {
    // The refusals match File > Open: a short data file is MsgNoSuchVersion, 200 'x' bytes are
    // MsgBadDataVersion, and a short image or a missing file is MsgFileError.
    const std::vector<OpenCase> cases = {
        {"data file", "a.dat", [](auto& t) { return t.dataFile("IN THE FILE"); },
         DocumentSource::DataFile, "IN THE FILE", TextId::MsgFileError},
        {"backup image", "b.img", [](auto& t) { return t.image("IN THE IMAGE"); },
         DocumentSource::RadioImage, "IN THE IMAGE", TextId::MsgFileError},
        {"short data file", "short.dat",
         [](auto& t) { return t.dataFile("X").left(DataFileLayout::kFileSize - 1); },
         DocumentSource::DataFile, nullptr, TextId::MsgNoSuchVersion},
        {"short image", "short.img", [](auto& t) { return t.image("X").left(kImageSize - 1); },
         DocumentSource::RadioImage, nullptr, TextId::MsgFileError},
        {"not a data file", "text.dat", [](auto&) { return QByteArray(200, 'x'); },
         DocumentSource::DataFile, nullptr, TextId::MsgBadDataVersion},
        {"missing file", "gone.dat", nullptr, DocumentSource::DataFile, nullptr,
         TextId::MsgFileError},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        // Gives the edited context distinct values and copies them below, so any write by
        // OpenForCompare shows up as a difference, whether the open succeeds or is refused.
        StartupDocument(ctx, 0);
        ctx.doc.document.MessageLine1 = FixedText<32>::withNul("BEING EDITED");
        ctx.doc.currentFilePath = QStringLiteral("edited.dat");
        ctx.doc.hasNoFile = false;
        ctx.radio.modelCode = "KT41";
        ctx.radio.bandFlag = 1;
        ClearImage(ctx.image);
        const RadioImage imageBefore = ctx.image;
        const QByteArray documentBefore = SerializeDocument(ctx.doc.document);
        const QByteArray savedBefore = SerializeDocument(ctx.doc.saved);

        const QString path = c.bytes ? write(QString::fromLatin1(c.file), c.bytes(*this))
                                     : dir.filePath(QString::fromLatin1(c.file));
        // Refused files give nullopt. An opened file's document comes back only inside the result.
        const std::optional<ComparedDocument> opened = OpenForCompare(ctx, path, c.source);

        if (c.message) {
            ASSERT_TRUE(opened.has_value());
            EXPECT_TRUE(prompt.shown.isEmpty());
            EXPECT_EQ(opened->source, c.source);
            EXPECT_EQ(opened->state.document.MessageLine1.text(), QString::fromLatin1(c.message));
        } else {
            EXPECT_FALSE(opened.has_value());
            ASSERT_EQ(prompt.shown.size(), 1);
            // The refusal text is compared in ctx's language.
            EXPECT_EQ(prompt.shown[0].text, ctx.text(c.refusal));
        }
        EXPECT_EQ(SerializeDocument(ctx.doc.document), documentBefore);
        EXPECT_EQ(SerializeDocument(ctx.doc.saved), savedBefore);
        EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("edited.dat"));
        EXPECT_FALSE(ctx.doc.hasNoFile);
        EXPECT_TRUE(ctx.image == imageBefore);
        EXPECT_EQ(ctx.radio.modelCode, QByteArray("KT41"));
        EXPECT_EQ(ctx.radio.bandFlag, 1);
    }
}

TEST_F(DocumentCompareTest, FileOfAnotherVersionIsAskedAboutButStartsNothing) {
    // Overwrites the version at the start of the file. The version table is installed afterwards,
    // before the open.
    QByteArray bytes = dataFile("OLD");
    bytes.replace(0, 4, "V500");
    const QString path = write(QStringLiteral("old.dat"), bytes);
    useVersionTable({QStringLiteral("V600V600"), QStringLiteral("V510V500")});
    RecordingLauncher launcher;
    ctx.launcher = &launcher;
    StartupDocument(ctx, 0);
    const QByteArray before = SerializeDocument(ctx.doc.document);
    // Yes to the question, and Ok to any message that follows it.
    prompt.answers = {PromptAnswer::Yes, PromptAnswer::Ok};

    // Unlike File > Open, a Yes here starts nothing, requests no exit and returns no document.
    EXPECT_FALSE(OpenForCompare(ctx, path, DocumentSource::DataFile).has_value());

    // At least one message is needed, because only the question is checked.
    ASSERT_GE(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(ctx.text(TextId::MsgIncompatible)));
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(ctx.exitRequested);
    EXPECT_EQ(SerializeDocument(ctx.doc.document), before);
}

} // namespace
} // namespace qm::test

// The link engine over a real QSerialPort on pseudo-terminals, against qm8300-radio running
// as a process: what a user meets with a real cable, including the settings search. The tests
// of a silent radio and of the search cut the wait for the answer to "PROGRAM" (the wait a
// silent line runs out again and again) to a fifth; every other wait keeps the link's time.
#include "app/LinkCompletion.h"
#include "common/IniFile.h"
#include "common/SerialTransport.h"
#include "common/Texts.h"
#include "link/LinkEngine.h"
#include "support/AppFixture.h"
#include "support/QuickWaitTimer.h"
#include "support/RadioEmulatorProcess.h"
#include "support/TestFiles.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

// Every prompt check in this file compares against the English wording, so a changed translation
// in another language leaves these tests alone.
QString en(TextId id) {
    return englishText(id);
}

// Runs the link engine over a real serial transport with a shortened-wait timer and ports looked
// up only in the settings file. Data members are built in declaration order, so transport, timer
// and ports exist before the engine that takes them.
class PtyLink : public AppFixture {
protected:
    PtyLink() {
        // By the same shape as the search test's {3, 0, 2} "two stop bits", the link starts on COM
        // 1 with one stop bit.
        ctx.link = {1, 0, 1};
        // The app's completion runs first, so prompts, document and stored settings are final when
        // the result is recorded. The loop is quit only while waitForEnd is running; otherwise
        // m_loop is null and nothing is quit.
        engine.events.finished = [this](const LinkOutcome& outcome) {
            CompleteLinkOperation(ctx, outcome, {});
            results.append({outcome.operation, outcome.success});
            if (m_loop)
                m_loop->quit();
        };
    }

    // A radio registered as COM number in the test's settings file.
    std::unique_ptr<RadioEmulatorProcess> startRadio(int number, QStringList args) {
        // EXPECT rather than ASSERT, so the radio is returned even when it failed to start; an
        // empty error text means the emulator came up.
        auto radio = StartRadio(settingsFile, number, args);
        EXPECT_EQ(radio->error(), QString());
        return radio;
    }
    // The waits for the answer to "PROGRAM" last a fifth of the link's time.
    void quickSilence() {
        // Each wait the engine asks for passes through here; only those taken while the engine is
        // on the PROGRAM step are cut, by integer division, so 1000 ms becomes 200 ms and 7 ms
        // becomes 1 ms.
        timer.interval = [this](int milliseconds) {
            return engine.step() == kStepProgram ? milliseconds / 5 : milliseconds;
        };
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    // The file name follows the seed, for example seed 3 gives radio3.img, so calling it again
    // with the same seed rewrites the same file with the same content.
    QString imageFile(unsigned seed) {
        const QString path = file(QStringLiteral("radio%1.img").arg(seed));
        EXPECT_TRUE(WriteWholeFile(path, RandomImage(seed)));
        return path;
    }

    // Runs the event loop until the operation is over; false when it did not end in time.
    bool waitForEnd(int milliseconds = 60000) {
        // With no operation running there is nothing to wait for, for example when the start ended
        // at once.
        if (engine.kind() == LinkOperation::None)
            return true;
        QEventLoop loop;
        m_loop = &loop;
        // The loop is the timer's context object, so the timeout cannot reach it once it is gone;
        // either this timeout or the finished handler quits the loop, and only the engine's state
        // decides the result.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        // Cleared before return so a later finished call does not quit a loop that no longer
        // exists.
        m_loop = nullptr;
        return engine.kind() == LinkOperation::None;
    }
    // Compares ctx.image over [from, to) with the same offsets of the radio's bytes; the radio
    // data must be at least to bytes long.
    bool imageMatches(const QByteArray& radio, int from, int to) const {
        return std::equal(ctx.image.begin() + from, ctx.image.begin() + to,
                          reinterpret_cast<const uint8_t*>(radio.constData()) + from);
    }
    // Reads from the "language" section of the settings file; -1 means the key was never written.
    int stored(const char* key) const {
        return IniFile(settingsFile).readInt(QStringLiteral("language"), key, -1);
    }

    QtSerialTransport transport;
    QuickWaitTimer timer;
    DirectoryPortSource ports{settingsFile, PortScan::SettingsOnly};
    LinkEngine engine{ctx, transport, timer, ports};
    QList<std::pair<LinkOperation, bool>> results;

private:
    // Set only while waitForEnd runs its loop.
    QEventLoop* m_loop = nullptr;
};

// A full read from an emulator given a random image: one successful read, the bytes up to
// kImageReadEnd copied, the confirmation and done messages shown, and the port closed afterwards.
TEST_F(PtyLink, FullReadBringsTheRadiosMemory) {
    const QString image = imageFile(1);
    auto radio = startRadio(1, {"--image", image});
    ASSERT_TRUE(engine.startRead());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    EXPECT_TRUE(imageMatches(ReadWholeFile(image), 0, kImageReadEnd));
    EXPECT_EQ(prompt.texts(), (QStringList{en(TextId::MsgConfirmRead), en(TextId::MsgReadDone)}));
    EXPECT_FALSE(transport.isOpen());
}

// The emulator saves its memory after the write; it is stopped first so the saved file is read
// only after the process has ended.
TEST_F(PtyLink, FullWriteReachesTheRadioByteForByte) {
    const QString image = imageFile(2);
    const QString saved = file(QStringLiteral("saved.img"));
    auto radio = startRadio(1, {"--image", image, "--save", saved});
    ASSERT_TRUE(engine.startWrite());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::WriteImage, true}}));
    ASSERT_TRUE(radio->stop());
    const QByteArray after = ReadWholeFile(saved);
    const QByteArray before = ReadWholeFile(image);
    ASSERT_EQ(after.size(), kImageSize);
    EXPECT_TRUE(imageMatches(after, kChannelSlotsStart, kImageTransferEnd));
    EXPECT_EQ(after.left(kChannelSlotsStart), before.left(kChannelSlotsStart)); // never written
    EXPECT_EQ(after.mid(kImageTransferEnd), before.mid(kImageTransferEnd)); // outside the transfer
}

// The image is all 0xFF except the area code at 0x1F08, the serial at 0x1F10 and the seller at
// 0x1F80; the dealer code left at 0xFF must decode as empty, and this read shows no prompt.
TEST_F(PtyLink, InformationReadDecodesTheRecord) {
    QByteArray image(kImageSize, '\xFF');
    image.replace(0x1F08, 4, "0595");
    image.replace(0x1F10, 16, "2024030500000001");
    image.replace(0x1F80, 5, QByteArray("Ann\0\0", 5));
    const QString path = file(QStringLiteral("info.img"));
    ASSERT_TRUE(WriteWholeFile(path, image));
    auto radio = startRadio(1, {"--image", path});
    ASSERT_TRUE(engine.startInformationRead());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results,
              (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadInformation, true}}));
    EXPECT_EQ(ctx.info.areaCode, QStringLiteral("0595"));
    EXPECT_EQ(ctx.info.serialNumber, QStringLiteral("2024030500000001"));
    EXPECT_EQ(ctx.info.seller, QStringLiteral("Ann"));
    EXPECT_EQ(ctx.info.dealerCode, QString());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// OK answers the read confirmation and Cancel the connection question; the failed read must leave
// the document as it was and store no port.
TEST_F(PtyLink, SilentRadioEndsInTheConnectionQuestion) {
    quickSilence();
    auto radio = startRadio(1, {"--silent"});
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
    const RadioDocument before = ctx.doc.document;
    ASSERT_TRUE(engine.startRead());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_EQ(prompt.texts(),
              (QStringList{en(TextId::MsgConfirmRead), en(TextId::MsgCheckConnection)}));
    EXPECT_TRUE(ctx.doc.document == before);
    EXPECT_EQ(stored("comPort"), -1); // nothing found, nothing saved
}

// A reply of the wrong shape is ignored; the silence that follows asks the user, and OK
// fetches the whole image again.
TEST_F(PtyLink, DamagedReplyThenRetryOrCancel) {
    struct Case {
        const char* name;
        QStringList fault;
        PromptAnswer answer;
    };
    const Case cases[] = {
        {"corrupt, OK", {"--corrupt-block", "7"}, PromptAnswer::Ok},
        {"corrupt, Cancel", {"--corrupt-block", "7"}, PromptAnswer::Cancel},
        {"wrong address, OK", {"--wrong-address", "12"}, PromptAnswer::Ok},
        {"noise, OK", {"--noise-block", "3", "--noise-bytes", "5"}, PromptAnswer::Ok},
        {"dropped, OK", {"--drop-block", "40"}, PromptAnswer::Ok},
    };
    // Each case starts from cleared results, prompts and document, and a freshly written image, so
    // no pass leans on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Ok, c.answer};
        ctx.doc = DocumentState{}; // the read before took the radio's own model code
        const RadioDocument before = ctx.doc.document;
        const QString image = imageFile(3);
        auto radio = startRadio(1, QStringList{"--image", image} + c.fault);
        ASSERT_TRUE(engine.startRead());
        ASSERT_TRUE(waitForEnd());
        // value(1) gives an empty entry when fewer than two prompts were shown, so this fails
        // rather than reading past the list.
        ASSERT_EQ(prompt.shown.value(1).text, en(TextId::MsgCheckConnection));
        const bool ok = c.answer == PromptAnswer::Ok;
        EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, ok}}));
        if (ok) {
            EXPECT_TRUE(imageMatches(ReadWholeFile(image), 0, kImageReadEnd));
            EXPECT_EQ(prompt.shown.last().text, en(TextId::MsgReadDone));
        } else {
            EXPECT_TRUE(ctx.doc.document == before);
        }
    }
}

// The link starts on the silent COM 3, so the read's own settings fail and the search must reach
// COM 5; that radio's two stop bits and handshaking 0 are what must be stored. The caption is set
// for the search and cleared with an empty text at its end.
TEST_F(PtyLink, SearchFindsTheOneRadioThatAnswersAndSavesItsSettings) {
    quickSilence();
    auto silent = startRadio(3, {"--silent"});
    const QString image = imageFile(4);
    auto answering = startRadio(5, {"--image", image, "--stop-bits", "2", "--handshaking", "0"});
    ctx.link = {3, 0, 1};
    QStringList captions;
    engine.events.caption = [&](const QString& c) { captions << c; };
    ASSERT_TRUE(engine.startRead());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    EXPECT_EQ(stored("comPort"), 5);
    EXPECT_EQ(stored("StopBit"), 2);
    EXPECT_EQ(stored("Handshaking"), 0);
    EXPECT_TRUE(imageMatches(ReadWholeFile(image), 0, kImageReadEnd));
    EXPECT_EQ(captions, (QStringList{en(TextId::MsgSearchCaption), QString()}));
}

// Only COM 3 exists, with a radio of another model that stays silent on two stop bits; the search
// finds it on one stop bit and stores that, but the read fails with the model message naming both
// models.
TEST_F(PtyLink, SearchFallsBackToARadioOfAnotherModel) {
    quickSilence();
    auto other = startRadio(3, {"--model", "MV63"});
    ctx.link = {3, 0, 2}; // two stop bits: the radio stays silent at first
    ASSERT_TRUE(engine.startRead());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_EQ(stored("comPort"), 3);
    EXPECT_EQ(stored("StopBit"), 1);
    EXPECT_EQ(stored("Handshaking"), 0);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text,
              en(TextId::MsgModelWrong) + "\r\nPC:KAVEL QM-8300\r\nRadio:MV63");
}

// The emulator drops the line at block 10; the read must end with the connection-lost message and
// its detail, keep the document and its path, close the port and let the emulator process end.
TEST_F(PtyLink, CablePulledDuringAReadEndsItWithoutHangingOrChangingTheDocument) {
    auto radio = startRadio(1, {"--image", imageFile(5), "--unplug-block", "10"});
    ctx.doc.currentFilePath = QStringLiteral("/data/kept.dat");
    const RadioDocument before = ctx.doc.document;
    ASSERT_TRUE(engine.startRead());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(results, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text, en(TextId::MsgConnectionLost));
    EXPECT_FALSE(prompt.shown[1].detail.isEmpty());
    EXPECT_TRUE(ctx.doc.document == before);
    EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("/data/kept.dat"));
    EXPECT_FALSE(transport.isOpen());
    EXPECT_TRUE(radio->waitForEnd());
}

} // namespace
} // namespace qm::test

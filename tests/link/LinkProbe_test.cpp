// The engine's probe for a radio (a series of radios waits with it): the frames each depth
// sends, what it keeps of the radio, and that silence, a radio that stops answering and a lost
// port end it without a question and without the settings search.
#include "LinkFixture.h"

#include "common/LinkFrames.h"

namespace qm::test {
namespace {

using Probe = LinkFixture;

TEST_F(Probe, SendsTheFramesOfItsDepthAndKeepsTheRadiosIdentification) {
    emulator::RadioIdentity identity;
    identity.modelCode = "MV63";
    identity.bandFlag = 1;
    identity.firmware = "V601";
    const struct {
        const char* name;
        ProbeDepth depth;
        int frames;   // written by the program
        int requests; // read requests among them
    } cases[] = {
        {"handshake", ProbeDepth::Handshake, 2, 0},
        {"information", ProbeDepth::Information, 4 + 2 * 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRadio(identity, {});
        fillRadioMemory(5);
        transport.writes.clear();
        finished.clear();
        ctx.image.fill(0x11);
        const DocumentState documentBefore = ctx.doc;

        ASSERT_TRUE(engine.startProbe(c.depth, true));
        EXPECT_TRUE(engine.probing());
        run();

        EXPECT_EQ(finished,
                  (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadInformation, true}}));
        EXPECT_EQ(transport.writes.size(), c.frames);
        EXPECT_EQ(transport.writes.first(), ProgramCommand());
        EXPECT_EQ(transport.writes.last(), EndCommand());
        EXPECT_EQ(framesStartingWith('R', 4).size(), c.requests);
        EXPECT_FALSE(engine.probing());
        EXPECT_EQ(prompt.shown.size(), 0);
        // The document and the radio the link last checked stay as they were.
        EXPECT_EQ(ctx.doc.firmwareVersion, documentBefore.firmwareVersion);
        EXPECT_TRUE(ctx.radio.modelCode.isEmpty());
        if (c.depth == ProbeDepth::Information) {
            EXPECT_EQ(engine.probedRadio(), (ProbedRadio{"MV63", 1, "V601"}));
            EXPECT_TRUE(std::equal(ctx.image.begin() + kInformationStart, ctx.image.end(),
                                   radio->memory().begin() + kInformationStart));
        } else {
            EXPECT_EQ(ctx.image[kInformationStart], 0x11) << "a handshake reads nothing";
        }
    }
}

// Whatever goes quiet, the probe ends without success, unasked, on the one port it has.
TEST_F(Probe, EndsQuietlyWhenTheRadioIsSilentOrGoes) {
    const struct {
        const char* name;
        std::function<bool(const QByteArray&)> mute;
        int programs;
        QString cause;
    } cases[] = {
        {"silent", [](const QByteArray&) { return true; }, 2, "no radio answered"},
        {"gone after the identification", [](const QByteArray& f) { return f.startsWith('R'); }, 1,
         "the radio stopped answering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport.writes.clear();
        transport.opens.clear();
        finished.clear();
        mute = c.mute;
        ASSERT_TRUE(engine.startProbe(ProbeDepth::Information, true));
        run();
        EXPECT_EQ(finished,
                  (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadInformation, false}}));
        EXPECT_EQ(engine.lastOutcome().failure, LinkFailure::NoAnswer);
        EXPECT_EQ(engine.lastOutcome().cause, c.cause);
        EXPECT_EQ(programCount(), c.programs);
        EXPECT_EQ(transport.opens.size(), 1) << "no settings search";
        EXPECT_EQ(prompt.shown.size(), 0);
        EXPECT_FALSE(transport.isOpen());
    }
}

TEST_F(Probe, ALostPortEndsItWithoutAMessage) {
    ASSERT_TRUE(engine.startProbe(ProbeDepth::Handshake, true));
    transport.lose(QStringLiteral("device unplugged"));
    EXPECT_EQ(engine.lastOutcome().failure, LinkFailure::ConnectionLost);
    EXPECT_FALSE(engine.busy());
    EXPECT_EQ(prompt.shown.size(), 0);
}

TEST_F(Probe, APortThatDoesNotOpenIsToldOnlyWhenAsked) {
    transport.failingDevices.insert(radioDevice);
    for (const bool tell : {true, false}) {
        SCOPED_TRACE(tell ? "told" : "quiet");
        prompt.shown.clear();
        EXPECT_FALSE(engine.startProbe(ProbeDepth::Information, tell));
        EXPECT_EQ(engine.lastOutcome().failure, LinkFailure::PortNotOpened);
        EXPECT_EQ(prompt.find(TextId::MsgCannotOpenPort) != nullptr, tell);
        EXPECT_FALSE(engine.busy());
    }
}

} // namespace
} // namespace qm::test

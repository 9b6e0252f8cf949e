// Low-latency mode of a serial driver: switched on when the driver allows it, the previous
// flags put back afterwards, a refusal left alone; a real pseudo-terminal refuses.
#include "common/LowLatency.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace qm {
namespace {

// A driver's serial_struct in memory; refuses reading or writing on demand.
struct FakeDriver {
    serial_struct state{};
    bool refuseGet = false;
    bool refuseSet = false;
    std::vector<int> writtenFlags;

    LowLatencyMode::Driver driver() {
        return {[this](int, serial_struct* s) {
                    if (refuseGet)
                        return -1;
                    *s = state;
                    return 0;
                },
                [this](int, const serial_struct* s) {
                    if (refuseSet)
                        return -1;
                    state = *s;
                    writtenFlags.push_back(s->flags);
                    return 0;
                }};
    }
};

TEST(LowLatencyModeTest, Table) {
    constexpr int kOther = ASYNC_SPD_HI; // a flag of the driver that must survive
    struct Case {
        const char* what;
        int flagsBefore;
        bool refuseGet;
        bool refuseSet;
        bool switched;           // request() result
        std::vector<int> writes; // every flags value written, request and restore
    };
    const Case cases[] = {
        {"off: switched on, then put back",
         kOther,
         false,
         false,
         true,
         {kOther | ASYNC_LOW_LATENCY, kOther}},
        {"already on: left alone", kOther | ASYNC_LOW_LATENCY, false, false, false, {}},
        {"reading refused (a pseudo-terminal)", 0, true, false, false, {}},
        {"writing refused (no permission)", 0, false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDriver fake;
        fake.state.flags = c.flagsBefore;
        fake.refuseGet = c.refuseGet;
        fake.refuseSet = c.refuseSet;
        LowLatencyMode mode(fake.driver());
        EXPECT_EQ(mode.request(7), c.switched);
        EXPECT_EQ(mode.changed(), c.switched);
        if (c.switched) {
            EXPECT_TRUE(fake.state.flags & ASYNC_LOW_LATENCY);
        }
        mode.restore();
        mode.restore(); // a second restore writes nothing more
        EXPECT_EQ(fake.writtenFlags, c.writes);
        EXPECT_FALSE(mode.changed());
        EXPECT_EQ(fake.state.flags, c.flagsBefore); // as before, whatever happened
    }
}

TEST(LowLatencyModeTest, ANewRequestPutsBackTheOneBefore) {
    FakeDriver fake;
    LowLatencyMode mode(fake.driver());
    ASSERT_TRUE(mode.request(3));
    // The same flags seen again (already on): the first request's change is put back first.
    EXPECT_TRUE(mode.request(3));
    EXPECT_EQ(fake.writtenFlags, (std::vector<int>{ASYNC_LOW_LATENCY, 0, ASYNC_LOW_LATENCY}));
}

TEST(LowLatencyModeTest, ARealPseudoTerminalRefusesAndNothingIsLeftToRestore) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    LowLatencyMode mode;
    EXPECT_FALSE(mode.request(slave));
    EXPECT_FALSE(mode.changed());
    EXPECT_FALSE(mode.request(-1));
    ::close(slave);
    ::close(master);
}

} // namespace
} // namespace qm

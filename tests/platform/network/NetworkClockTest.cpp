// The network clock against a real SNTP responder on loopback: the device
// clock is the virtual run-loop clock, the responder's clock is set from it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/NetworkClock.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/servers/SntpResponder.h"

namespace {
// The lambda runs when this constant is initialised, ahead of the tests, so the hook is in place
// before the first one needs it. The returned value has no use of its own.
const bool networkClockResetRegistered = [] {
    testenv::addResetHook([] { NetworkClock::resetForTesting(); });
    return true;
}();

using Behaviour = testsupport::SntpResponder::Behaviour;

// A responder whose clock is the device clock moved by `offset` seconds.
void startResponder(testsupport::SntpResponder& responder, double offset) {
    // ASSERT_TRUE leaves the function it stands in, so the helper must return void, and a failed
    // start ends the helper but not the test that called it.
    ASSERT_TRUE(responder.start());
    // `offset` is captured by value because the lambda outlives this call. It reads the run loop
    // each time it is asked, so advancing virtual time moves both clocks and their difference
    // stays the same.
    responder.setClock([offset] { return RunLoop::main().now() + offset; });
}

// The answer travels over a real socket, so no fixed number of run-loop steps would be enough to
// wait for it.
bool waitForSync(const Ref<NetworkClock>& clock) {
    return testenv::waitFor([&] { return clock->isSynchronized(); });
}
}  // namespace

TEST(NetworkClockTest, FollowsTheServerWhateverTheDeviceClockSays) {
    struct Case {
        const char* name;
        // Positive when the server is ahead, so a device 90 s fast is written as -90.
        double serverMinusDevice;
    };
    // The device 90 s fast, an hour slow, and right.
    for (const Case& c : {Case{"device fast", -90}, Case{"device slow", 3600}, Case{"device right", 0}}) {
        SCOPED_TRACE(c.name);
        // The clock is shared by the cases. Without the reset, waitForSync would succeed at once
        // on the previous case's answer.
        NetworkClock::resetForTesting();
        testsupport::SntpResponder responder;
        startResponder(responder, c.serverMinusDevice);
        auto clock = NetworkClock::shared();
        clock->start({responder.address()});
        ASSERT_TRUE(waitForSync(clock));
        // A sign error cannot pass: for -90 it would give 90, far outside the half second allowed.
        EXPECT_NEAR(clock->offset(), c.serverMinusDevice, 0.5);
        EXPECT_NEAR(clock->now(), RunLoop::main().now() + c.serverMinusDevice, 0.5);
    }
}

TEST(NetworkClockTest, IsTheDeviceClockUntilAnAnswerAndWithoutServers) {
    auto clock = NetworkClock::shared();
    // Exact equality holds because the virtual clock stands still between the two reads and the
    // offset is still 0.
    EXPECT_DOUBLE_EQ(clock->now(), RunLoop::main().now());
    clock->start({});
    EXPECT_FALSE(clock->isSynchronized());
    EXPECT_DOUBLE_EQ(clock->now(), RunLoop::main().now());

    testsupport::SntpResponder silent;
    // If a reply were used after all, the 500 s would show in the offset.
    startResponder(silent, 500);
    silent.setBehaviour(Behaviour::Silent);
    clock->start({silent.address()});
    // The request must have arrived, or the clock could look unsynchronised simply because it
    // never asked.
    ASSERT_TRUE(testenv::waitFor([&] { return silent.requestCount() == 1; }));
    EXPECT_DOUBLE_EQ(clock->now(), RunLoop::main().now());
    RunLoop::main().advance(kNetworkClockReplyTimeout + 1);
    EXPECT_FALSE(clock->isSynchronized());
    EXPECT_DOUBLE_EQ(clock->offset(), 0);
}

TEST(NetworkClockTest, ALateAnswerCountsItsRoundTrip) {
    testsupport::SntpResponder responder;
    startResponder(responder, 3600);
    responder.setBehaviour(Behaviour::Hold);
    auto clock = NetworkClock::shared();
    clock->start({responder.address()});
    ASSERT_TRUE(testenv::waitFor([&] { return responder.requestCount() == 1; }));
    // Two seconds pass on both clocks before the answer leaves.
    RunLoop::main().advance(2);
    // With a send at t, received at t+3600, answered at t+3602 and back at t+2, the offset is
    // (3600 + 3600) / 2 = 3600. Comparing the answer's time with the send time alone would give
    // 3602 and fail.
    responder.release();
    ASSERT_TRUE(waitForSync(clock));
    EXPECT_NEAR(clock->offset(), 3600, 0.5);
}

TEST(NetworkClockTest, AnAnswerAfterTheTimeoutIsIgnored) {
    testsupport::SntpResponder responder;
    startResponder(responder, 3600);
    responder.setBehaviour(Behaviour::Hold);
    auto clock = NetworkClock::shared();
    clock->start({responder.address()});
    ASSERT_TRUE(testenv::waitFor([&] { return responder.requestCount() == 1; }));
    RunLoop::main().advance(kNetworkClockReplyTimeout + 1);
    responder.release();
    // A later round with a server that answers shows the old reply never counted.
    testsupport::SntpResponder second;
    startResponder(second, 7);
    // The same clock starts again without a reset, so the late reply can still reach it. The
    // offset tells which server was believed: 3600 for the first, 7 for the second.
    clock->start({second.address()});
    ASSERT_TRUE(waitForSync(clock));
    EXPECT_NEAR(clock->offset(), 7, 0.5);
}

TEST(NetworkClockTest, RefusesForgedAndUnfitRepliesAndAsksTheNextServer) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int stratum;
    };
    // The first three cases spoil the reply through the behaviour and keep a fit stratum of 2. The
    // last two answer normally and differ in the stratum alone.
    const Case cases[] = {
        {"forged origin", Behaviour::ForgedOrigin, 2},
        {"garbled", Behaviour::Garbled, 2},
        {"unsynchronised", Behaviour::Unsynchronised, 2},
        {"stratum 16", Behaviour::Answer, 16},
        {"stratum 0", Behaviour::Answer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkClock::resetForTesting();
        testsupport::SntpResponder bad;
        startResponder(bad, 1000);
        bad.setBehaviour(c.behaviour);
        bad.setStratum(static_cast<std::uint8_t>(c.stratum));
        testsupport::SntpResponder good;
        startResponder(good, 7);
        auto clock = NetworkClock::shared();
        clock->start({bad.address(), good.address()});
        // Waiting for the refusal count shows that the bad reply came in and was turned down, not
        // that it got lost.
        ASSERT_TRUE(testenv::waitFor([&] { return clock->refusedReplyCount() == 1; }));
        EXPECT_FALSE(clock->isSynchronized());
        // A refusal does not move the clock on to the next server at once. That happens when the
        // reply timeout has run out, which the advance below brings about.
        EXPECT_EQ(good.requestCount(), 0);
        RunLoop::main().advance(kNetworkClockReplyTimeout);
        ASSERT_TRUE(waitForSync(clock));
        EXPECT_NEAR(clock->offset(), 7, 0.5);
    }
}

TEST(NetworkClockTest, SynchronisesEveryHalfHourAndAnnouncesAChangedOffset) {
    testsupport::SntpResponder responder;
    // Atomic and captured by reference, so the test can change it while the responder reads it
    // through its clock callback.
    std::atomic<double> serverOffset{60};
    ASSERT_TRUE(responder.start());
    responder.setClock([&serverOffset] { return RunLoop::main().now() + serverOffset.load(); });
    std::vector<double> announced;
    NSNotificationCenter::defaultCenter().addObserver(this, kNetworkClockOffsetDidChangeNotification,
                                                      [&](const NSNotification& note) {
                                                          announced.push_back(note.userInfo()["offset"].get<double>());
                                                      });
    auto clock = NetworkClock::shared();
    clock->start({responder.address()});
    ASSERT_TRUE(waitForSync(clock));
    // Going from the initial 0 to 60 is a change, so the first answer is announced too.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_NEAR(announced[0], 60, 0.5);

    serverOffset = -30;
    // One second short of the interval no new request may go out, although the server's clock has
    // already changed. The next second completes the interval.
    RunLoop::main().advance(kNetworkClockSyncInterval - 1);
    EXPECT_EQ(responder.requestCount(), 1);
    RunLoop::main().advance(1);
    ASSERT_TRUE(testenv::waitFor([&] { return announced.size() == 2; }));
    EXPECT_NEAR(clock->offset(), -30, 0.5);
    EXPECT_EQ(responder.requestCount(), 2);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST(NetworkClockTest, ReadsServerLists) {
    struct Case {
        const char* text;
        std::vector<std::string> hosts;
    };
    // In the last text the indented comment and the blank line vanish, the tab, spaces and
    // carriage return around c.example are trimmed, and the bracketed address keeps its port.
    const Case cases[] = {
        {"", {}},
        {"a.example\nb.example:1123\n", {"a.example", "b.example:1123"}},
        {"  # comment\n\n\t c.example \r\n[::1]:9\n", {"c.example", "[::1]:9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkClock::parseHostList(c.text), c.hosts) << c.text;
}

TEST(NetworkClockTest, UnusableServerAddressesAreSkipped) {
    testsupport::SntpResponder good;
    startResponder(good, 12);
    auto clock = NetworkClock::shared();
    // An empty name, a port that is no number, too many colons and an unclosed bracket all come
    // before the good address, so reaching it means they were passed over.
    clock->start({"", "bad:port", "1:2:3", "[::1", good.address()});
    ASSERT_TRUE(waitForSync(clock));
    EXPECT_NEAR(clock->offset(), 12, 0.5);
}

TEST(NetworkClockTest, TheSettingsMayNameTheServers) {
    const std::string file = "ntp-a.test\nntp-b.test:1123\n";
    auto& settings = DeploymentSettings::shared();
    EXPECT_EQ(NetworkClock::configuredHosts(0, file), (std::vector<std::string>{"ntp-a.test", "ntp-b.test:1123"}));
    settings.setString(0, "chatNtpHosts", "127.0.0.1:9123, [::1]:9124");
    // The setting replaces the file's list and is not added to it. Its entries are separated by
    // commas, where the file has one per line.
    EXPECT_EQ(NetworkClock::configuredHosts(0, file), (std::vector<std::string>{"127.0.0.1:9123", "[::1]:9124"}));
    // Named but empty: no server at all, the device clock.
    settings.setString(-1, "chatNtpHosts", "");
    // The value stored under -1 applies to 1, which has none of its own. Being empty, it still
    // counts as set, so the file's two hosts are not used.
    EXPECT_TRUE(NetworkClock::configuredHosts(1, file).empty());
}

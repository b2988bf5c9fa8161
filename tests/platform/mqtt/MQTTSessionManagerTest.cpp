/*
 * Drives MQTTSessionManager against a real mosquitto broker, or against a loopback port on which
 * nothing listens, and checks connection states, message flows, retries and reactions to
 * application events. The fixture owns the broker, a recording listener and a list of states; the
 * tests get their managers from makeManager, which connects both recorders to them. Network
 * progress is awaited with testenv::waitFor or settle, while delays pass only when a test advances
 * the main run loop's clock. A test therefore waits for the state that starts a timer before it
 * advances towards that timer's end.
 */
#include "mqtt/MQTTSessionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BackgroundWork.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "support/TestEnvironment.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/MosquittoBroker.h"
#include "uikit/UIApplication.h"

namespace {

using State = MQTTSessionManager::State;

// Both vectors grow in callback order, so comparing them whole checks the order of messages and
// acknowledgements as well as their content.
struct RecordingMqttListener : MQTTSessionManagerDelegate {
    std::vector<std::pair<std::string, std::string>> received;  // topic, payload
    std::vector<std::uint16_t> delivered;
    void handleMessage(const Bytes& data, const std::string& topic, bool) override {
        received.emplace_back(topic, toString(data));
    }
    void messageDelivered(std::uint16_t msgId) override { delivered.push_back(msgId); }
};

// Keeps a message only from its second delivery on.
struct RefusingOnceMqttListener : MQTTSessionManagerDelegate {
    std::vector<std::string> offered;
    // The message is recorded before the size is compared: the first offer sees size 1 and answers
    // kept(false), the second sees 2 and answers kept(true).
    void receiveMessage(const Bytes& data, const std::string&, bool, std::function<void(bool)> kept) override {
        offered.push_back(toString(data));
        kept(offered.size() > 1);
    }
};

// Gives each caller its own copy, so a test that needs credentials, a will or a lasting session
// changes the result before it calls connectTo.
MQTTConnectParams plainParams(int port, const std::string& clientId) {
    MQTTConnectParams params;
    params.host = testsupport::kLoopbackHost;
    params.port = port;
    params.tls = false;
    params.auth = false;
    params.clientId = clientId;
    return params;
}

// googletest builds a new fixture for each test, so the recorded states and messages start empty
// every time.
class MQTTSessionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so without mosquitto even the tests
        // that use only a closed port are skipped.
        if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
    }
    // A manager with a listener; `retrying` makes it act as the chat engine
    // does on an error (connect-to-last).
    Ref<MQTTSessionManager> makeManager(MQTTSessionManager::Limits limits = {}, bool retrying = false) {
        // Managers made in the same test share one listener and one state list, and nothing in the
        // records tells them apart; a test with two managers has to ask each for its own state.
        auto manager = New<MQTTSessionManager>(limits);
        manager->setDelegate(listener);
        // The observer holds a raw pointer because the manager keeps the observer: a counted
        // reference here would make the manager keep itself alive. The first test expects the list
        // to begin with Connecting, so registering must not record the state the manager is
        // already in.
        manager->addStateObserver(
            [this, raw = manager.get(), retrying](State state) {
                states.push_back(state);
                // This runs inside the state callback. It asks for a connection but must not cause
                // an attempt at once: the retry test expects the attempt count to stand still
                // until the delay has passed.
                if (retrying && state == State::Error) raw->connectToLast();
            },
            false);
        return manager;
    }
    // Reports the broker's own reason on failure and returns the result, because a failed EXPECT
    // in a helper does not stop the test; callers wrap the call in ASSERT_TRUE.
    bool startBroker() {
        std::string why;
        const bool ok = broker.start(&why);
        EXPECT_TRUE(ok) << why;
        return ok;
    }
    testsupport::MosquittoBroker broker;
    std::shared_ptr<RecordingMqttListener> listener = std::make_shared<RecordingMqttListener>();
    std::vector<State> states;
};

TEST_F(MQTTSessionManagerTest, ConnectsSubscribesAndDeliversBothWays) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager();
    // The client subscribes to the very topic it publishes to, so a single connection shows both
    // directions.
    manager->setSubscriptions({{"1001", 1}});
    manager->connectTo(plainParams(broker.port(), "1001"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    EXPECT_EQ(states, (std::vector<State>{State::Connecting, State::Connected}));

    // The subscription reaches the broker before this publish does (one connection, in order).
    const auto id = manager->sendData(toBytes("hello"), "1001", 1, false);
    // Zero is what sendData returns for a message it refuses, so it can never stand for an
    // accepted one.
    EXPECT_NE(id, 0);
    // The message coming back and the acknowledgement of the publish may arrive in either order,
    // so both are awaited before either is compared.
    ASSERT_TRUE(testenv::waitFor([&] { return !listener->received.empty() && !listener->delivered.empty(); }));
    EXPECT_EQ(listener->received[0], (std::pair<std::string, std::string>{"1001", "hello"}));
    EXPECT_EQ(listener->delivered, std::vector<std::uint16_t>{id});
    // The acknowledgement ends the flow; an id still listed here would mean that the message is
    // held for sending again.
    EXPECT_TRUE(manager->getAllFlowsMessageId().empty());
}

TEST_F(MQTTSessionManagerTest, SettlingWaitsUntilEveryAcknowledgedPublishIsAnswered) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager();
    manager->connectTo(plainParams(broker.port(), "1001"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    // Halted, the broker answers none of them until it goes on.
    broker.freeze();
    for (int i = 0; i < 5; ++i) manager->sendData(toBytes("m" + std::to_string(i)), "1002", 1, false);
    // Quality of service 0 has no acknowledgement, so this sixth publish must not appear among the
    // delivered ids: the count below is 5, not 6.
    manager->sendData(toBytes("unacknowledged"), "1002", 0, false);
    // Like an HTTP transfer, a publish in flight is work in progress.
    EXPECT_GE(BackgroundWork::inProgress(), 1u);
    broker.thaw();
    // The results are read straight after this call without a further wait, so settle itself has
    // to last until the five acknowledgements are in.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(listener->delivered.size(), 5u);
    EXPECT_EQ(BackgroundWork::inProgress(), 0u);
}

TEST_F(MQTTSessionManagerTest, FailedConnectsRetryAfterOneThenEveryTwoSecondsOnTheRunLoopClock) {
    auto manager = makeManager({}, true);
    const testsupport::ClosedLoopbackPort closed;
    manager->connectTo(plainParams(closed.port(), "1002"));  // nothing listens
    // Settling does not move the run loop's clock: the first attempt fails and its retry stays
    // pending, which is why the count is still 1.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(manager->state(), State::Error);
    EXPECT_EQ(manager->connectAttempts(), 1u);

    // In the first pass the clock moves 0.99 s and the count stays 1, then 0.01 s more and it
    // becomes 2. The repeated 2.0 shows that the delay stops growing there.
    for (double gap : {1.0, 2.0, 2.0, 2.0}) {
        const auto before = manager->connectAttempts();
        RunLoop::main().advance(gap - 0.01);
        EXPECT_EQ(manager->connectAttempts(), before) << "retried before " << gap << " s";
        RunLoop::main().advance(0.01);
        EXPECT_EQ(manager->connectAttempts(), before + 1) << "no retry after " << gap << " s";
        // The new attempt has to fail before the next pass, since its Error state is what makes
        // the observer ask for the following retry.
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(manager->state(), State::Error);
    }
}

TEST_F(MQTTSessionManagerTest, MessagesSentWhileDownWaitAsFlowsAndGoOutOnConnect) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager();
    // Before any connectTo the query gives an empty list instead of failing.
    EXPECT_TRUE(manager->getAllFlowsMessageId().empty());  // no session yet
    manager->connectTo(plainParams(broker.port(), "1003"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    // A requested disconnect ends in Starting, not Error, and the parameters are kept for the
    // publish below to connect with.
    manager->disconnect();
    EXPECT_EQ(manager->state(), State::Starting);

    // A publish while down starts connect-to-last and waits in its flow.
    const auto first = manager->sendData(toBytes("a"), "other", 1, false);
    const auto second = manager->sendData(toBytes("b"), "other", 1, false);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);
    // Read before any wait, so neither message has been acknowledged yet; the flows are listed in
    // the order of sending.
    EXPECT_EQ(manager->getAllFlowsMessageId(), (std::vector<std::uint16_t>{first, second}));
    ASSERT_TRUE(testenv::waitFor([&] { return listener->delivered.size() == 2; }));
    EXPECT_EQ(listener->delivered, (std::vector<std::uint16_t>{first, second}));
    EXPECT_TRUE(manager->getAllFlowsMessageId().empty());
}

// A password provider that has none now: nothing connects with the last
// parameters (a retry, connect-to-last, a publish, the foreground) until it
// has one again; an owner's handler is asked instead of connect-to-last when
// the connection is needed, and decides.
TEST_F(MQTTSessionManagerTest, WithoutAPasswordNothingConnectsAndTheOwnerDecidesWhenOneIsNeeded) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager({}, true);
    // With an active user the foreground notification is free to connect, so the check below shows
    // that the missing password is what holds it back.
    manager->setActiveUserCheck([] { return true; });
    std::string password = "aged";
    // The provider reads the variable by reference, so clearing or changing it later changes what
    // the manager gets the next time it asks.
    manager->setPasswordProvider([&] { return password; });
    auto params = plainParams(broker.port(), "1009");
    params.auth = true;
    params.user = "1009";
    params.pass = password;
    manager->connectTo(params);
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    RunLoop::main().advance(30);  // up long enough: not a take-over

    // Cleared before the broker is killed, so that the retry following the loss already finds no
    // password.
    password.clear();
    broker.kill();
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Starting; }));
    const auto attempts = manager->connectAttempts();
    auto& center = NSNotificationCenter::defaultCenter();
    using Need = std::function<void()>;
    // Collects the ids of publishes accepted while nothing can connect; at the end they must equal
    // the delivered ids, in the same order.
    std::vector<std::uint16_t> waiting;
    // Each entry is one occasion on which the manager would otherwise connect. They run one after
    // another on the same manager, and each must leave both the attempt count and the Starting
    // state as they were.
    const std::vector<std::pair<const char*, Need>> needs = {
        {"the retries", [] { RunLoop::main().advance(2 * MQTTSessionManager::kMaxReconnectDelay); }},
        {"connect-to-last", [&] { manager->connectToLast(); }},
        {"a publish", [&] { waiting.push_back(manager->sendData(toBytes("a"), "other", 1, false)); }},
        {"the foreground", [&] { center.post(UIApplicationDidBecomeActiveNotification); }},
    };
    for (const auto& [what, need] : needs) {
        need();
        // Gives an attempt that was started wrongly the time to show itself before the count is
        // compared.
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(manager->connectAttempts(), attempts) << what;
        EXPECT_EQ(manager->state(), State::Starting) << what;
    }

    // With the owner's handler, the handler is asked instead.
    int asked = 0;
    manager->setConnectionNeededHandler([&] { ++asked; });
    waiting.push_back(manager->sendData(toBytes("b"), "other", 1, false));
    center.post(UIApplicationDidBecomeActiveNotification);
    ASSERT_TRUE(testenv::settle());
    // One question comes from the publish and one from the foreground notification, and neither
    // leads to an attempt while the handler does nothing.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(manager->connectAttempts(), attempts);

    // A password again: connect-to-last connects and what waited goes out.
    std::string why;
    ASSERT_TRUE(broker.restart(&why)) << why;
    password = "fresh";
    manager->connectToLast();
    // The two are "a" from the loop above and "b" sent under the handler; both waited in their
    // flows through the whole outage.
    ASSERT_TRUE(testenv::waitFor([&] { return listener->delivered.size() == 2; }));
    EXPECT_EQ(listener->delivered, waiting);
    EXPECT_EQ(manager->connectAttempts(), attempts + 1);
    // The parameters were given with "aged"; the provider's present value has replaced it for this
    // connection.
    EXPECT_EQ(manager->lastParams()->pass, "fresh");
}

TEST_F(MQTTSessionManagerTest, LimitsRefuseWithZeroAndAnotherClientIdDropsTheFlows) {
    MQTTSessionManager::Limits limits;
    limits.maxMessages = 2;
    limits.maxSize = 10;
    auto manager = makeManager(limits);
    const testsupport::ClosedLoopbackPort closed;
    manager->connectTo(plainParams(closed.port(), "1004"));
    // An empty topic and topics with wildcards cannot be published to. They are refused with 0 and
    // leave no flow behind.
    for (const char* topic : {"", "a/+", "#"}) EXPECT_EQ(manager->sendData(Bytes(1, 'x'), topic, 1, false), 0) << topic;
    EXPECT_TRUE(manager->getAllFlowsMessageId().empty());
    struct Case {
        std::size_t size;
        bool taken;
    };
    // Both limits are inclusive and refused messages do not count. 6 bytes fit; 5 more would make
    // 11 of 10 and are refused; 4 more make exactly 10 and are taken as the second message; one
    // more byte would pass both limits.
    for (const Case& c : {Case{6, true}, Case{5, false}, Case{4, true}, Case{1, false}}) {
        const auto id = manager->sendData(Bytes(c.size, 'x'), "t", 1, false);
        EXPECT_EQ(id != 0, c.taken) << c.size;
    }
    EXPECT_EQ(manager->getAllFlowsMessageId().size(), 2u);
    manager->connectTo(plainParams(closed.port(), "1004"));
    EXPECT_EQ(manager->getAllFlowsMessageId().size(), 2u);  // same client: kept
    // Flows belong to a client id: under another id the two waiting messages are dropped rather
    // than sent in the new client's name.
    manager->connectTo(plainParams(closed.port(), "2004"));
    EXPECT_TRUE(manager->getAllFlowsMessageId().empty());
    ASSERT_TRUE(testenv::settle());
}

TEST_F(MQTTSessionManagerTest, AWillWithoutTopicIsRefused) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager();
    auto params = plainParams(broker.port(), "1005");
    // The broker is running, so the Error expected below comes from the empty will topic and not
    // from an unreachable host.
    params.will = MQTTWill{"", "offline", 1, false};
    manager->connectTo(params);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(manager->state(), State::Error);
}

TEST_F(MQTTSessionManagerTest, ApplicationEventsActOnlyForASignedInUser) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager();
    bool signedIn = false;
    manager->setActiveUserCheck([&] { return signedIn; });
    manager->connectTo(plainParams(broker.port(), "1006"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));

    auto& center = NSNotificationCenter::defaultCenter();
    center.post(UIApplicationWillResignActiveNotification);
    EXPECT_EQ(manager->state(), State::Connected);  // nobody signed in: nothing

    signedIn = true;
    center.post(UIApplicationWillResignActiveNotification);
    // The state is read without a wait, so the disconnect has to take effect while the
    // notification is being posted.
    EXPECT_EQ(manager->state(), State::Starting);
    center.post(UIApplicationDidEnterBackgroundNotification);
    EXPECT_TRUE(manager->hasBackgroundTask());
    center.post(UIApplicationDidBecomeActiveNotification);
    // Coming to the foreground starts connecting within the post itself; only the step to
    // Connected needs the network and is awaited.
    EXPECT_EQ(manager->state(), State::Connecting);
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    EXPECT_EQ(manager->lastParams()->clientId, "1006");
}

TEST_F(MQTTSessionManagerTest, ABrokerThatGoesAwayIsRetriedWithBackoffWhileTheUserIsActive) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager({}, true);
    manager->setActiveUserCheck([] { return true; });
    manager->connectTo(plainParams(broker.port(), "1007"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    RunLoop::main().advance(30);  // up long enough: not a take-over
    const auto attempts = manager->connectAttempts();
    broker.stop();
    // A lost connection goes to Starting, for which the fixture's observer does nothing, so the
    // retry that follows is the manager's own.
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Starting; }));
    RunLoop::main().advance(0.99);
    EXPECT_EQ(manager->connectAttempts(), attempts);
    RunLoop::main().advance(0.01);
    EXPECT_EQ(manager->connectAttempts(), attempts + 1);
    ASSERT_TRUE(testenv::settle());
}

TEST_F(MQTTSessionManagerTest, ACloseSoonAfterConnectingWaitsLongBeforeRetrying) {
    ASSERT_TRUE(startBroker());
    auto manager = makeManager({}, true);
    manager->setActiveUserCheck([] { return true; });
    manager->connectTo(plainParams(broker.port(), "1008"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; }));
    // Another client with the same id takes the session over at once.
    auto rival = makeManager();
    rival->connectTo(plainParams(broker.port(), "1008"));
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Starting; }));
    // The clock has not been advanced since the connection came up, so this close counts as a
    // quick one, unlike in the test above.
    const auto attempts = manager->connectAttempts();
    RunLoop::main().advance(MQTTSessionManager::kQuickCloseDelay - 0.01);
    EXPECT_EQ(manager->connectAttempts(), attempts);
    RunLoop::main().advance(0.01);
    EXPECT_EQ(manager->connectAttempts(), attempts + 1);
    rival->disconnect();
    ASSERT_TRUE(testenv::settle());
}

TEST_F(MQTTSessionManagerTest, AMessageNotKeptIsNotAcknowledgedAndComesAgainOnTheNextConnection) {
    ASSERT_TRUE(startBroker());
    auto receiver = makeManager();
    auto refusing = std::make_shared<RefusingOnceMqttListener>();
    // Replaces the fixture's listener, so this manager's messages are answered by the refusing one
    // alone.
    receiver->setDelegate(refusing);
    receiver->setActiveUserCheck([] { return true; });
    receiver->setSubscriptions({{"2001", 1}});
    auto params = plainParams(broker.port(), "2001");
    // Without a clean session the broker keeps the subscription and the unacknowledged message
    // across connections; otherwise nothing would be left to deliver again.
    params.clean = false;
    receiver->connectTo(params);
    // Being connected is not enough here: a message published before the subscription is in place
    // would not be meant for this client.
    ASSERT_TRUE(testenv::waitFor([&] { return receiver->isSubscribed("2001"); }));

    auto sender = makeManager();
    sender->connectTo(plainParams(broker.port(), "2002"));
    ASSERT_TRUE(testenv::waitFor([&] { return sender->state() == State::Connected; }));
    sender->sendData(toBytes("keep me"), "2001", 1, false);
    // Not kept: the connection goes without the acknowledgement ...
    ASSERT_TRUE(testenv::waitFor([&] { return refusing->offered.size() == 1 && receiver->state() != State::Connected; }));
    // ... and is made again after the usual delay, not the long one of a quick close.
    RunLoop::main().advance(receiver->reconnectDelay());
    ASSERT_TRUE(testenv::waitFor([&] { return refusing->offered.size() == 2; })) << broker.log();
    EXPECT_EQ(refusing->offered, (std::vector<std::string>{"keep me", "keep me"}));
    ASSERT_TRUE(testenv::waitFor([&] { return receiver->state() == State::Connected; }));
    // Leaves time for a wrong third delivery to arrive before the count is checked again.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(refusing->offered.size(), 2u);  // kept the second time: acknowledged
}

TEST_F(MQTTSessionManagerTest, AFlowNotAcknowledgedByItsDeadlineIsGivenUpAndAnnounced) {
    auto manager = makeManager({}, true);
    manager->setFlowDeadline(30);
    std::vector<Value> announced;
    NSNotificationCenter::defaultCenter().addObserver(this, kMQTTFlowDeadlineNotification,
                                                      [&](const NSNotification& note) { announced.push_back(note.userInfo()); });
    const testsupport::ClosedLoopbackPort closed;
    manager->connectTo(plainParams(closed.port(), "3001"));  // nothing listens
    const auto id = manager->sendData(toBytes("lost"), "3002", 1, false);
    ASSERT_NE(id, 0);
    // The clock stops at 29.9 s, just short of the 30 s deadline, and then moves on to 30.1 s.
    // Retries fail in the meantime, and they must neither end the flow nor extend its time.
    RunLoop::main().advance(29.9);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(manager->getAllFlowsMessageId(), std::vector<std::uint16_t>{id});
    RunLoop::main().advance(0.2);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["messageId"], id);
    EXPECT_EQ(announced[0]["clientId"], "3001");
    EXPECT_TRUE(manager->getAllFlowsMessageId().empty());
    // The default center outlives this test and the handler refers to a local vector, so it has to
    // be removed before that vector goes.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    ASSERT_TRUE(testenv::settle());
}

}  // namespace

// The push service client stand-in: recorded calls and delegate callbacks.
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "device/push/PushClient.h"
#include "storage/NSError.h"

namespace {

// Turns each callback into one line of text, kept in arrival order, so a test can compare a whole
// sequence with a single vector. didOccurError reads the code straight from the error, so it must
// not be null.
class RecordingPushDelegate : public PushClientDelegate {
public:
    void didRegisterClient(const std::string& clientId) override { events.push_back("registered " + clientId); }
    void didReceivePayloadData(const Bytes& payload, const std::string& taskId, const std::string& msgId, bool offLine,
                               const std::string& appId) override {
        events.push_back("payload " + toString(payload) + " " + taskId + " " + msgId + " " +
                         (offLine ? "offline" : "online") + " " + appId);
    }
    void didReceiveStateChange(int state) override { events.push_back("state " + std::to_string(state)); }
    void didOccurError(const Ref<NSError>& error) override { events.push_back("error " + std::to_string(error->code())); }
    std::vector<std::string> events;
};

// The log is compared as a whole, so the shared client must hold no calls from an earlier test.
TEST(PushClientTest, RecordsCallsInOrderWithoutTheSecrets) {
    auto client = PushClient::shared();
    auto delegate = std::make_shared<RecordingPushDelegate>();
    client->startWithAppId("app-id", "app-key", "app-secret", delegate);
    client->registerDeviceToken("a1b2");
    client->bindAlias("42", "Orvyn");
    // The repeat is deliberate: the log keeps both binds, while the single unbind below is enough
    // to leave no alias bound.
    client->bindAlias("42", "Orvyn");
    client->sendFeedbackMessage(90001, "task", "msg");
    client->unbindAlias("42", "Orvyn");
    // Arguments are logged as text, so the number 90001 appears as "90001". Of the start call only
    // the app id is logged.
    const std::vector<PushClient::Call> expected{{"startWithAppId", {"app-id"}},
                                                 {"registerDeviceToken", {"a1b2"}},
                                                 {"bindAlias", {"42", "Orvyn"}},
                                                 {"bindAlias", {"42", "Orvyn"}},
                                                 {"sendFeedbackMessage", {"90001", "task", "msg"}},
                                                 {"unbindAlias", {"42", "Orvyn"}}};
    EXPECT_EQ(client->calls(), expected);
    EXPECT_EQ(client->callsNamed("bindAlias").size(), 2u);
    EXPECT_TRUE(client->boundAliases().empty());
    EXPECT_TRUE(client->isStarted());
    EXPECT_EQ(client->appId(), "app-id");
    EXPECT_EQ(client->deviceToken(), "a1b2");
    EXPECT_TRUE(client->credentialsMatch("app-key", "app-secret"));
    EXPECT_FALSE(client->credentialsMatch("app-key", "other"));
    // Searches inside every argument instead of comparing it whole, so a key embedded in a longer
    // text would be found too.
    for (const auto& call : client->calls()) {
        for (const auto& arg : call.args) {
            EXPECT_EQ(arg.find("app-key"), std::string::npos);
            EXPECT_EQ(arg.find("app-secret"), std::string::npos);
        }
    }
}

TEST(PushClientTest, SimulatedAnswersReachTheDelegateOnTheMainQueue) {
    auto client = PushClient::shared();
    auto delegate = std::make_shared<RecordingPushDelegate>();
    client->startWithAppId("app-id", "k", "s", delegate);
    client->simulateRegistered("cid-1");
    client->simulatePassThrough(toBytes("{\"a\":1}"), "t1", "m1", true, "app-id");
    client->simulateStateChange(PushClient::Stopped);
    client->simulateError(NSError::make("push", 7, "failed"));
    // Answers wait in the main run loop, so the delegate has heard nothing yet, although the
    // client id on the next line is already set.
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(client->clientId(), "cid-1");
    RunLoop::main().runDue();
    // The leading "state 0" has no simulateStateChange call behind it; the one made here gives
    // "state 2".
    const std::vector<std::string> expected{"state 0", "registered cid-1", "payload {\"a\":1} t1 m1 offline app-id",
                                            "state 2", "error 7"};
    EXPECT_EQ(delegate->events, expected);
}

TEST(PushClientTest, GoneDelegateIsSkippedAndResetForgetsEverything) {
    auto client = PushClient::shared();
    auto delegate = std::make_shared<RecordingPushDelegate>();
    client->startWithAppId("app-id", "k", "s", delegate);
    client->bindAlias("7", "Orvyn");
    client->simulateRegistered("cid");
    // Dropped while the answers are still queued, so delivery has to cope with a delegate that
    // went away after the start.
    delegate.reset();
    RunLoop::main().runDue();  // nothing to call: no crash
    // The alias outlives the delegate, and the list holds the first bindAlias argument, not the
    // second.
    EXPECT_EQ(client->boundAliases(), std::vector<std::string>{"7"});
    client->resetForTesting();
    EXPECT_FALSE(client->isStarted());
    EXPECT_EQ(client->clientId(), "");
    EXPECT_TRUE(client->calls().empty());
    EXPECT_TRUE(client->boundAliases().empty());
}

}  // namespace

// The plugin inside a real mosquitto: TLS, tokens under the servers' key,
// the ACL of the uid topics, persistence over a kill and restart.
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "6_util/OVDES3Util.h"
#include "ChatBrokerRecordFile.h"
#include "ChatBrokerRules.h"
#include "ServerToken.h"
#include "core/BuildPaths.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "support/ChatHostileValues.h"
#include "support/servers/EsportsFake.h"
#include "support/servers/LoopbackPort.h"
#include "support/fakes/CommunitySessions.h"
#include "support/servers/MosquittoBroker.h"
#include "support/servers/ServerTokenKey.h"

namespace {
constexpr std::int64_t kBrokerTestNow = 1767225600;

// A token the servers issued at `seconds`, valid for an hour.
std::string brokerToken(std::int64_t uid, std::int64_t seconds) {
    return testsupport::ServerTokenKey::sign(uid, seconds + 3600);
}

// A libmosquitto client driven step by step: each call pumps the network
// loop until its answer arrives (real I/O, bounded by a deadline).
class BrokerTestClient {
public:
    BrokerTestClient() {
        mosquitto_lib_init();
        client_ = nullptr;
    }
    ~BrokerTestClient() {
        if (client_) {
            mosquitto_disconnect(client_);
            mosquitto_destroy(client_);
        }
    }

    // The CONNACK code (0 accepted, 5 not authorised), or -1 without one.
    int connect(const testsupport::MosquittoBroker& broker, const std::string& user, const std::string& password,
                const std::string& clientId, bool cleanSession = true) {
        client_ = mosquitto_new(clientId.c_str(), cleanSession, this);
        mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        mosquitto_tls_set(client_, broker.caFile().c_str(), nullptr, nullptr, nullptr, nullptr);
        if (!user.empty()) mosquitto_username_pw_set(client_, user.c_str(), password.c_str());
        mosquitto_connect_callback_set(client_, [](mosquitto*, void* self, int rc) {
            static_cast<BrokerTestClient*>(self)->connack_ = rc;
        });
        mosquitto_subscribe_callback_set(client_, [](mosquitto*, void* self, int, int count, const int* granted) {
            static_cast<BrokerTestClient*>(self)->granted_ = count > 0 ? granted[0] : -1;
        });
        mosquitto_publish_callback_set(client_, [](mosquitto*, void* self, int mid) {
            static_cast<BrokerTestClient*>(self)->acked_.push_back(mid);
        });
        mosquitto_message_callback_set(client_, [](mosquitto*, void* self, const mosquitto_message* message) {
            std::string payload(static_cast<const char*>(message->payload), static_cast<std::size_t>(message->payloadlen));
            static_cast<BrokerTestClient*>(self)->received_.push_back(payload);
        });
        if (int rc = mosquitto_connect(client_, broker.host().c_str(), broker.port(), 30); rc != MOSQ_ERR_SUCCESS) {
            ADD_FAILURE() << "connect: " << mosquitto_strerror(rc) << " " << broker.log();
            return -1;
        }
        connack_ = -1;
        if (!pumpUntil([this] { return connack_ >= 0 || lost_; })) {
            ADD_FAILURE() << "no CONNACK: " << broker.log();
            return -1;
        }
        if (connack_ < 0) ADD_FAILURE() << "connection lost: " << broker.log();
        return connack_;
    }

    // The granted QoS (0x80 refused).
    int subscribe(const std::string& topic) {
        granted_ = -2;
        mosquitto_subscribe(client_, nullptr, topic.c_str(), 1);
        pumpUntil([this] { return granted_ != -2; });
        return granted_;
    }

    // True once the broker acknowledged the unsubscription.
    bool unsubscribe(const std::string& topic) {
        unsubscribed_ = false;
        mosquitto_unsubscribe_callback_set(client_, [](mosquitto*, void* self, int) {
            static_cast<BrokerTestClient*>(self)->unsubscribed_ = true;
        });
        mosquitto_unsubscribe(client_, nullptr, topic.c_str());
        return pumpUntil([this] { return unsubscribed_; });
    }

    // True once the publish's flow ended at the client (QoS 0: sent).
    bool publish(const std::string& topic, const std::string& payload, int qos = 1, bool retain = false) {
        int mid = 0;
        if (mosquitto_publish(client_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(), qos,
                              retain) != MOSQ_ERR_SUCCESS) {
            return false;
        }
        return pumpUntil([&] {
            for (int acked : acked_) {
                if (acked == mid) return true;
            }
            return false;
        });
    }

    std::optional<std::string> nextMessage() {
        if (!pumpUntil([this] { return !received_.empty(); })) return std::nullopt;
        std::string payload = received_.front();
        received_.pop_front();
        return payload;
    }

    // Every message received up to and including `marker` (empty when it
    // never came).
    std::vector<std::string> messagesUntil(const std::string& marker) {
        std::vector<std::string> got;
        while (auto next = nextMessage()) {
            got.push_back(*next);
            if (*next == marker) return got;
        }
        return {};
    }

    void disconnect() {
        mosquitto_disconnect(client_);
        mosquitto_loop(client_, 50, 1);
    }

    // True once the broker closed the connection (what came before it is kept).
    bool closedByBroker() { return pumpUntil([this] { return lost_; }); }
    bool received(const std::string& payload) const {
        return std::find(received_.begin(), received_.end(), payload) != received_.end();
    }

private:
    template <typename Condition>
    bool pumpUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (mosquitto_loop(client_, 50, 1) != MOSQ_ERR_SUCCESS) {
                lost_ = true;
                if (done()) return true;
                return false;
            }
        }
        return true;
    }

    mosquitto* client_ = nullptr;
    int connack_ = -1;
    int granted_ = -2;
    bool unsubscribed_ = false;
    bool lost_ = false;
    std::vector<int> acked_;
    std::deque<std::string> received_;
};

class ChatBrokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
        std::string whyNot;
        ASSERT_TRUE(broker.startChat(&whyNot)) << whyNot;
        broker.setClock(kBrokerTestNow);
    }

    std::string message(const std::string& from, const std::string& to, const std::string& text) {
        return R"({"fromUid":")" + from + R"(","toUid":")" + to + R"(","type":0,"content":")" + text + "\"}";
    }

    testsupport::MosquittoBroker broker;
};

TEST_F(ChatBrokerTest, LoginsNeedAFreshTokenOfTheirUid) {
    struct Case {
        const char* name;
        std::string user;
        std::string password;
        std::string clientId;
        int connack;
    };
    const Case cases[] = {
        {"fresh token", "501", brokerToken(501, kBrokerTestNow), "501", 0},
        {"stale token", "501", brokerToken(501, kBrokerTestNow - 3600), "501", 5},
        {"another uid's token", "502", brokerToken(501, kBrokerTestNow), "502", 5},
        {"client id of another uid", "501", brokerToken(501, kBrokerTestNow), "502", 5},
        {"anonymous", "", "", "501", 5},
    };
    for (const Case& c : cases) {
        BrokerTestClient client;
        EXPECT_EQ(client.connect(broker, c.user, c.password, c.clientId), c.connack) << c.name;
    }
}

TEST_F(ChatBrokerTest, AClientReadsOnlyItsOwnTopic) {
    BrokerTestClient client;
    ASSERT_EQ(client.connect(broker, "501", brokerToken(501, kBrokerTestNow), "501"), 0);
    EXPECT_EQ(client.subscribe("501"), 1);
    EXPECT_EQ(client.subscribe("502"), 0x80);
    EXPECT_EQ(client.subscribe("#"), 0x80);
}

TEST_F(ChatBrokerTest, AForgedSenderIsNotDelivered) {
    BrokerTestClient receiver;
    ASSERT_EQ(receiver.connect(broker, "502", brokerToken(502, kBrokerTestNow), "502"), 0);
    ASSERT_EQ(receiver.subscribe("502"), 1);
    BrokerTestClient sender;
    ASSERT_EQ(sender.connect(broker, "501", brokerToken(501, kBrokerTestNow), "501"), 0);
    // One connection keeps its order: had the forged ones passed, they would arrive first.
    ASSERT_TRUE(sender.publish("502", message("503", "502", "forged")));
    ASSERT_TRUE(sender.publish("502", message("501", "503", "wrong receiver")));
    ASSERT_TRUE(sender.publish("502", message("501", "502", "hello")));
    const auto first = receiver.nextMessage();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, message("501", "502", "hello"));
}

TEST_F(ChatBrokerTest, QueuedMessagesSurviveAKillAndRestartOnTheSamePort) {
    const int port = broker.port();
    {
        BrokerTestClient receiver;
        ASSERT_EQ(receiver.connect(broker, "502", brokerToken(502, kBrokerTestNow), "502", false), 0);
        ASSERT_EQ(receiver.subscribe("502"), 1);
        receiver.disconnect();
    }
    {
        BrokerTestClient sender;
        ASSERT_EQ(sender.connect(broker, "501", brokerToken(501, kBrokerTestNow), "501"), 0);
        ASSERT_TRUE(sender.publish("502", message("501", "502", "kept")));
        // A second client's login is a later change, so the queued message has been written by then.
        BrokerTestClient other;
        ASSERT_EQ(other.connect(broker, "503", brokerToken(503, kBrokerTestNow), "503"), 0);
    }
    broker.kill();
    EXPECT_FALSE(broker.isRunning());
    std::string whyNot;
    ASSERT_TRUE(broker.restart(&whyNot)) << whyNot;
    EXPECT_EQ(broker.port(), port);
    BrokerTestClient receiver;
    ASSERT_EQ(receiver.connect(broker, "502", brokerToken(502, kBrokerTestNow), "502", false), 0);
    const auto kept = receiver.nextMessage();
    ASSERT_TRUE(kept) << broker.log();
    EXPECT_EQ(*kept, message("501", "502", "kept"));
}

// A token is checked at the login, and the connection ends with it: what is
// published after the end never reaches it (refused in the moment before the
// broker closes it), and the lasting session has it for the next login, with
// a fresh token. Repeated: the end and the publish race the broker's tick.
TEST_F(ChatBrokerTest, AConnectionEndsWithItsTokenAndWhatFollowsWaitsForAFreshLogin) {
    constexpr int kRepetitions = 10;
    BrokerTestClient sender;
    ASSERT_EQ(sender.connect(broker, "501", brokerToken(501, kBrokerTestNow), "501"), 0);
    for (int i = 0; i < kRepetitions; ++i) {
        const std::int64_t end = kBrokerTestNow + 100 * (i + 1);
        broker.setClock(end - 50);
        const std::string before = message("501", "502", "before the end " + std::to_string(i));
        const std::string after = message("501", "502", "after the end " + std::to_string(i));
        {
            BrokerTestClient receiver;
            ASSERT_EQ(receiver.connect(broker, "502", testsupport::ServerTokenKey::sign(502, end), "502", false), 0);
            ASSERT_EQ(receiver.subscribe("502"), 1);
            ASSERT_TRUE(sender.publish("502", before));
            const auto beforeTheEnd = receiver.nextMessage();
            ASSERT_TRUE(beforeTheEnd) << broker.log();
            EXPECT_EQ(*beforeTheEnd, before);
            broker.setClock(end);
            ASSERT_TRUE(sender.publish("502", after));
            ASSERT_TRUE(receiver.closedByBroker()) << i << " " << broker.log();
            EXPECT_FALSE(receiver.received(after)) << i;
        }
        BrokerTestClient again;
        ASSERT_EQ(again.connect(broker, "502", brokerToken(502, end), "502", false), 0) << i;
        ASSERT_EQ(again.subscribe("502"), 1);  // as the app does on every connection
        // `before` may come again first: its acknowledgement can be cut off by the close.
        const auto kept = again.messagesUntil(after);
        ASSERT_FALSE(kept.empty()) << i << " " << broker.log();
        for (const auto& got : kept) EXPECT_TRUE(got == before || got == after) << i << " " << got;
    }
}

// A broker that writes its persistence file only when asked: the moments
// between its acknowledgements and its save, held open. 601 writes to 602.
class ChatBrokerJournalBrokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testsupport::MosquittoBroker::executablePath().empty()) GTEST_SKIP() << "mosquitto is not installed";
        broker.setSaveOnEveryChange(false);
        std::string whyNot;
        ASSERT_TRUE(broker.startChat(&whyNot)) << whyNot;
        broker.setClock(kBrokerTestNow);
    }
    static std::string message(const std::string& text) {
        return R"({"fromUid":"601","toUid":"602","type":0,"content":")" + text + "\"}";
    }
    void subscribeReceiver() {
        BrokerTestClient receiver;
        ASSERT_EQ(receiver.connect(broker, "602", brokerToken(602, kBrokerTestNow), "602", false), 0);
        ASSERT_EQ(receiver.subscribe("602"), 1);
        receiver.disconnect();
    }
    void send(const std::string& text) {
        BrokerTestClient sender;
        ASSERT_EQ(sender.connect(broker, "601", brokerToken(601, kBrokerTestNow), "601"), 0);
        ASSERT_TRUE(sender.publish("602", message(text)));
    }
    void killAndRestart() {
        broker.kill();
        std::string whyNot;
        ASSERT_TRUE(broker.restart(&whyNot)) << whyNot;
    }
    std::string fileBytes(const std::string& name) const {
        std::ifstream in(std::filesystem::path(broker.folder()) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The receiver comes back (subscribing again when asked) and takes `text` first.
    void expectReceived(const std::string& text, bool subscribeAgain) {
        BrokerTestClient receiver;
        ASSERT_EQ(receiver.connect(broker, "602", brokerToken(602, kBrokerTestNow), "602", false), 0);
        if (subscribeAgain) {
            ASSERT_EQ(receiver.subscribe("602"), 1);
        }
        const auto kept = receiver.nextMessage();
        ASSERT_TRUE(kept) << broker.log();
        EXPECT_EQ(*kept, message(text));
    }

    testsupport::MosquittoBroker broker;
};

TEST_F(ChatBrokerJournalBrokerTest, AnAcknowledgedMessageOutlivesAKillBeforeTheBrokerSaves) {
    ASSERT_NO_FATAL_FAILURE(subscribeReceiver());
    ASSERT_TRUE(broker.saveNow()) << broker.log();  // the receiver's session is on the disk
    ASSERT_NO_FATAL_FAILURE(send("acknowledged"));
    ASSERT_NO_FATAL_FAILURE(killAndRestart());
    expectReceived("acknowledged", false);
}

// mosquitto acknowledges a subscription before it saves it: killed in
// between, it comes back without it and would drop what is published to the
// topic until the client subscribes again.
TEST_F(ChatBrokerJournalBrokerTest, AMessageForASubscriptionLostInAKillReachesItsSubscriberWhenItComesBack) {
    ASSERT_NO_FATAL_FAILURE(subscribeReceiver());  // acknowledged, never saved
    ASSERT_NO_FATAL_FAILURE(killAndRestart());
    ASSERT_NO_FATAL_FAILURE(send("while the subscription was gone"));
    ASSERT_TRUE(broker.saveNow()) << broker.log();  // a save after it forgets only what it holds
    expectReceived("while the subscription was gone", true);
}

// Another player may send an unsubscription for 602's topic (it changes
// nothing at the broker), but it must not end 602's kept subscription either.
TEST_F(ChatBrokerJournalBrokerTest, AnotherPlayersUnsubscriptionLeavesAKeptSubscription) {
    ASSERT_NO_FATAL_FAILURE(subscribeReceiver());  // acknowledged, never saved
    {
        BrokerTestClient other;
        ASSERT_EQ(other.connect(broker, "603", brokerToken(603, kBrokerTestNow), "603", false), 0);
        ASSERT_TRUE(other.unsubscribe("602")) << broker.log();
    }
    ASSERT_NO_FATAL_FAILURE(killAndRestart());
    ASSERT_NO_FATAL_FAILURE(send("after the other's unsubscription"));
    ASSERT_TRUE(broker.saveNow()) << broker.log();
    expectReceived("after the other's unsubscription", true);
}

// A clean-session login ends the player's lasting session at the broker: its
// subscription and what the journal held for it go too, instead of being held
// and published again at every start for a subscriber that is gone.
TEST_F(ChatBrokerJournalBrokerTest, ACleanSessionLoginForgetsTheLastingSessionAndWhatWasHeldForIt) {
    ASSERT_NO_FATAL_FAILURE(subscribeReceiver());  // acknowledged, never saved
    ASSERT_NO_FATAL_FAILURE(killAndRestart());     // the broker lost it, the plugin kept it
    ASSERT_NO_FATAL_FAILURE(send("held for the lasting session"));
    {
        BrokerTestClient clean;
        ASSERT_EQ(clean.connect(broker, "602", brokerToken(602, kBrokerTestNow), "602", true), 0);
    }
    ASSERT_NO_FATAL_FAILURE(send("while no session lasts"));
    ASSERT_TRUE(broker.saveNow()) << broker.log();
    ASSERT_NO_FATAL_FAILURE(killAndRestart());
    // The subscriber list, written again as the set it amounts to at the start.
    const auto subscribers = ChatBrokerRecordFile::decode(fileBytes("chat.journal.subscribers"));
    for (const auto& record : subscribers.records) EXPECT_NE(record.topic, "602");
    BrokerTestClient receiver;
    ASSERT_EQ(receiver.connect(broker, "602", brokerToken(602, kBrokerTestNow), "602", false), 0);
    ASSERT_EQ(receiver.subscribe("602"), 1);
    ASSERT_NO_FATAL_FAILURE(send("after the new subscription"));
    const auto first = receiver.nextMessage();
    ASSERT_TRUE(first) << broker.log();
    EXPECT_EQ(*first, message("after the new subscription"));
}

// A journal the version before the records' mark and checksum left is read at
// the first start after the upgrade: its messages reach their receiver, and it
// is written again in the current layout.
TEST_F(ChatBrokerJournalBrokerTest, AJournalOfThePreviousLayoutIsPublishedAgainAtTheFirstStartAfterTheUpgrade) {
    ASSERT_NO_FATAL_FAILURE(subscribeReceiver());
    ASSERT_TRUE(broker.saveNow()) << broker.log();  // the receiver's session is on the disk
    broker.kill();
    const std::filesystem::path fixture =
        std::filesystem::path(buildpaths::sourceDir()) / "tests/tools/chat-broker/fixtures/previous-layout.journal";
    std::filesystem::copy_file(fixture, std::filesystem::path(broker.folder()) / "chat.journal",
                               std::filesystem::copy_options::overwrite_existing);
    std::string whyNot;
    ASSERT_TRUE(broker.restart(&whyNot)) << whyNot;
    BrokerTestClient receiver;
    ASSERT_EQ(receiver.connect(broker, "602", brokerToken(602, kBrokerTestNow), "602", false), 0);
    const std::vector<std::string> journaled = {message("journaled before the upgrade"), message("升级前的第二条")};
    EXPECT_EQ(receiver.messagesUntil(journaled.back()), journaled) << broker.log();
    EXPECT_EQ(fileBytes("chat.journal").substr(0, 4), "OVJ1");
}

TEST_F(ChatBrokerTest, NumbersAndKeysSpeltToMisleadAreNotDelivered) {
    BrokerTestClient receiver;
    ASSERT_EQ(receiver.connect(broker, "502", brokerToken(502, kBrokerTestNow), "502"), 0);
    ASSERT_EQ(receiver.subscribe("502"), 1);
    std::map<std::string, std::string> names;  // payload -> case
    const std::string packet =
        R"({"fromUid":"501","toUid":"502","type":5,"content":"{\"desc\":\"x\",\"money\":8,\"md5\":\"p\"}"})";
    {
        BrokerTestClient sender;
        ASSERT_EQ(sender.connect(broker, "501", brokerToken(501, kBrokerTestNow), "501"), 0);
        for (const auto& hostile : ChatHostileValues::playerMessages("501", "502")) {
            names[hostile.payload] = hostile.name;
            ASSERT_TRUE(sender.publish("502", hostile.payload)) << hostile.name;
        }
        ASSERT_TRUE(sender.publish("502", ChatHostileValues::textMessage("501", "502", "player-marker")));
    }
    {
        // The server's account sends red packets, with amounts as plain numbers only.
        std::ifstream in(broker.serverPasswordFile());
        std::string password;
        std::getline(in, password);
        BrokerTestClient server;
        const std::string user = testsupport::MosquittoBroker::kServerUser;
        ASSERT_EQ(server.connect(broker, user, password, user), 0);
        for (const auto& hostile : ChatHostileValues::redPacketMessages("501", "502")) {
            names[hostile.payload] = hostile.name;
            ASSERT_TRUE(server.publish("502", hostile.payload)) << hostile.name;
        }
        ASSERT_TRUE(server.publish("502", packet));
    }
    // One connection keeps its order: whatever passed arrives before its marker.
    const std::string playerMarker = ChatHostileValues::textMessage("501", "502", "player-marker");
    const auto fromPlayer = receiver.messagesUntil(playerMarker);
    ASSERT_FALSE(fromPlayer.empty()) << broker.log();
    for (const auto& got : fromPlayer) EXPECT_EQ(got, playerMarker) << "delivered: " << names[got];
    const auto fromServer = receiver.messagesUntil(packet);
    ASSERT_FALSE(fromServer.empty()) << broker.log();
    for (const auto& got : fromServer) EXPECT_EQ(got, packet) << "delivered: " << names[got];
}

TEST_F(ChatBrokerTest, OnlyUnretainedPublishesAtQosOneAreDelivered) {
    BrokerTestClient receiver;
    ASSERT_EQ(receiver.connect(broker, "502", brokerToken(502, kBrokerTestNow), "502"), 0);
    ASSERT_EQ(receiver.subscribe("502"), 1);
    BrokerTestClient sender;
    ASSERT_EQ(sender.connect(broker, "501", brokerToken(501, kBrokerTestNow), "501"), 0);
    struct Case {
        const char* name;
        int qos;
        bool retain;
    };
    const Case cases[] = {{"QoS 0", 0, false}, {"QoS 2", 2, false}, {"retained", 1, true}, {"retained QoS 0", 0, true}};
    std::map<std::string, std::string> names;
    for (const Case& c : cases) {
        const std::string payload = message("501", "502", c.name);
        names[payload] = c.name;
        ASSERT_TRUE(sender.publish("502", payload, c.qos, c.retain)) << c.name;
    }
    const std::string marker = message("501", "502", "marker");
    ASSERT_TRUE(sender.publish("502", marker));
    const auto live = receiver.messagesUntil(marker);
    ASSERT_FALSE(live.empty()) << broker.log();
    for (const auto& got : live) EXPECT_EQ(got, marker) << "delivered: " << names[got];

    // Nothing was kept for the next subscriber either.
    BrokerTestClient later;
    ASSERT_EQ(later.connect(broker, "502", brokerToken(502, kBrokerTestNow), "502"), 0);
    ASSERT_EQ(later.subscribe("502"), 1);
    const std::string second = message("501", "502", "second marker");
    ASSERT_TRUE(sender.publish("502", second));
    const auto afterSubscribing = later.messagesUntil(second);
    ASSERT_FALSE(afterSubscribing.empty()) << broker.log();
    for (const auto& got : afterSubscribing) EXPECT_EQ(got, second) << "kept: " << names[got];
}

}  // namespace

namespace {

// The esports fake and the broker, side by side, given the same tokens.
class ServerTokenPeersTest : public ChatBrokerTest {
protected:
    void SetUp() override {
        ChatBrokerTest::SetUp();
        if (IsSkipped()) return;
        std::string whyNot;
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&whyNot)) << whyNot;
        now_ = static_cast<std::int64_t>(RunLoop::main().now());
        broker.setClock(now_);
    }

    Value graphQL(const std::string& document) {
        auto& fake = testsupport::EsportsFake::shared();
        httplib::Client client(testsupport::kLoopbackHost, fake.port());
        client.set_read_timeout(10);
        const auto reply = client.Post("/api/graphql", Value{{"query", document}}.dump(), "application/json");
        if (!reply || reply->status != 200) return Value();
        return JsonReader::parse(reply->body).value_or(Value());
    }

    // The token the fake hands `uid` at a sign-in the community confirmed.
    std::string signIn(std::int64_t uid) {
        const std::string sid = testsupport::EsportsFake::communitySessions().open(uid);
        const Value reply = graphQL("mutation{res:userLogin(sid:\"" + sid +
                                    "\",username:\"p\",avatar:\"\",latitude:0,longitude:0){status,token}}");
        const Value* token = reply.is_object() ? &reply["data"]["res"]["token"] : nullptr;
        return token && token->is_string() ? token->get<std::string>() : "";
    }

    // The uid the fake reads from a token; 0 when it refuses it (code 401).
    std::int64_t fakeUidOf(const std::string& token) {
        const Value reply = graphQL("{user(token:\"" + token + "\"){uid}}");
        if (!reply.is_object() || reply.value("error", 0) == 401) return 0;
        const Value& uid = reply["data"]["user"]["uid"];
        return uid.is_number_integer() ? uid.get<std::int64_t>() : -1;
    }

    std::int64_t now_ = 0;
};

TEST_F(ServerTokenPeersTest, BothRefuseDeviceMadeForeignExpiredAndTamperedTokens) {
    const std::string own = signIn(42);
    const std::string other = signIn(43);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(other.empty());
    const auto mac = own.rfind('.');
    std::string flipped = own;
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    // What a device could make before: DES under the key and IV every copy of
    // the app carried.
    const std::string deviceMade =
        OVDES3Util::encryptUseDES("42________" + std::to_string(now_), "lhzrjmtk", "44206740").value_or("");
    ASSERT_FALSE(deviceMade.empty());
    struct Case {
        const char* name;
        std::string token;
        bool accepted;
    };
    const Case cases[] = {
        {"the player's own token", own, true},
        {"made on a device with the old key", deviceMade, false},
        {"another uid's token", other, false},
        {"another uid's token relabelled", "42" + other.substr(other.find('.')), false},
        {"expired", testsupport::ServerTokenKey::sign(42, now_), false},
        {"expiry pushed out", own.substr(0, own.find('.') + 1) + std::to_string(now_ + 999999) + own.substr(mac), false},
        {"MAC tampered", flipped, false},
        {"MAC cut", own.substr(0, own.size() - 1), false},
        {"signed with another key",
         ServerToken::sign(42, now_ + 3600, "0123456789abcdef0123456789abcdef").value_or(""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fakeUidOf(c.token) == 42, c.accepted) << "esports fake: " << c.name;
        BrokerTestClient client;
        EXPECT_EQ(client.connect(broker, "42", c.token, "42") == 0, c.accepted) << "chat broker: " << c.name;
    }
}

}  // namespace

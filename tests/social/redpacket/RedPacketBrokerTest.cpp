// Red packets over the real chat broker: the esports fake, as the server,
// tells the receiver of a sent packet (type 5) and the sender of a taken one
// (type 6) under its own broker account; players' own red-packet messages are
// refused by the broker, and the app's chat engine never publishes them.
// Packet queries answer only the packet's sender and receiver.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManager.h"
#include "ChatEngineTestSupport.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/core/EsportsFakeTest.h"
#include "social/redpacket/OVRedPacketMessages.h"
#include "support/TestEnvironment.h"

namespace {

// The sender and the receiver are the two sides of the packet; the third player is neither and
// must get no answer about it.
constexpr std::int64_t kBrokerSender = 91002;
constexpr std::int64_t kBrokerReceiver = 91001;
constexpr std::int64_t kBrokerStranger = 10006;

// Joins a real broker and the esports fake, so that a packet sent through the API comes back as a
// chat message to the connected peers.
class RedPacketBrokerTest : public esportstest::EsportsFakeTest {
protected:
    // The broker starts first, because the fake's options take its port, certificate file and
    // server password file. The settings are pointed at the fake last, once it is running.
    void SetUp() override {
        EsportsFakeTest::SetUp();
        std::string why;
        // Without a broker the test is skipped, not failed. The skip also leaves SetUp, so the
        // fake is not started with options that have no broker behind them.
        if (!chattest::startChatBroker(broker, &why)) GTEST_SKIP() << why;
        testsupport::EsportsFake::Options options;
        options.chatPort = broker.port();
        options.chatCaFile = broker.caFile();
        options.chatUser = testsupport::MosquittoBroker::kServerUser;
        options.chatPasswordFile = broker.serverPasswordFile();
        ASSERT_TRUE(server.start(&why, options)) << why;
        // Gives the fake the run loop's time, so that both sides agree on the packet's age and on
        // message times.
        ASSERT_TRUE(server.setClock(RunLoop::main().now()));
        server.pointSettings();
    }

    // The packets' messages a peer got, by type.
    static std::vector<Value> ofType(const chattest::ChatPeer& peer, int type) {
        std::vector<Value> found;
        for (const auto& message : peer.received) {
            if (message.value("type", -1) == type) found.push_back(message);
        }
        return found;
    }
    // The content is JSON packed as a string inside the message's own JSON, so it needs a second
    // parse. Text that does not parse gives a null value, and the comparisons on it then fail.
    static Value contentOf(const Value& message) {
        return JsonReader::parse(message.value("content", std::string())).value_or(Value());
    }
    // Runs an API call and reports its answer. An empty result means that neither callback came,
    // while false covers both a refusal and a failed request. The callbacks write to a local by
    // reference, so the work is settled before returning.
    std::optional<bool> answerOf(
        const std::function<void(OVEsportGraphQL::StatusMessageSuccess, OVEsportGraphQL::PlainFailure)>& call) {
        std::optional<bool> accepted;
        call([&](bool ok, const std::optional<std::string>&) { accepted = ok; }, [&] { accepted = false; });
        testenv::settle();
        return accepted;
    }
    // Returns the packet's status, or nothing when the query fails. The separate answered flag
    // keeps a failure apart from a query that got no callback at all, which would otherwise look
    // the same.
    std::optional<std::int64_t> status(const std::string& id) {
        std::optional<std::int64_t> found;
        bool answered = false;
        OVMatchApiClient::queryRedPacketStatusWithMD5(
            id, [&](std::int64_t s) {
                found = s;
                answered = true;
            }, [&] { answered = true; });
        testenv::settle();
        EXPECT_TRUE(answered);
        return found;
    }

    // Members are destroyed in reverse order, so the fake goes away before the broker it is
    // connected to. Keep the broker declared first.
    testsupport::MosquittoBroker broker;
    testsupport::EsportsFake server;
};

// Follows one packet from sending to claiming. The signed-in account changes along the way and
// decides who is asking, while both chat peers stay connected throughout to catch the notices.
TEST_F(RedPacketBrokerTest, TheServerTellsTheReceiverAndThenTheSender) {
    auto sender = chattest::ChatPeer::make(kBrokerSender, broker);
    auto receiver = chattest::ChatPeer::make(kBrokerReceiver, broker);
    // Both peers are connected before anything is sent, so that the notices find them listening.
    ASSERT_TRUE(sender->connectAndWait()) << broker.log();
    ASSERT_TRUE(receiver->connectAndWait()) << broker.log();

    ASSERT_TRUE(signIn(kBrokerSender, "暮雪"));
    const std::string id = OVRedPacketMessages::redPacketId(kBrokerSender, kBrokerReceiver, 120, 0);
    ASSERT_EQ(answerOf([&](auto ok, auto failed) {
                  OVMatchApiClient::sendRedPacketToUid(kBrokerReceiver, "开黑快乐", id, 120, ok, failed);
              }),
              true);
    // The message travels through two other processes, so it is waited for with a long limit. The
    // logs are printed on failure because the cause may lie in either one.
    ASSERT_TRUE(testenv::waitFor([&] { return !ofType(*receiver, 5).empty(); }, 30)) << server.log() << broker.log();
    const Value packet = ofType(*receiver, 5).front();
    EXPECT_EQ(packet["fromUid"], std::to_string(kBrokerSender));
    EXPECT_EQ(packet["toUid"], std::to_string(kBrokerReceiver));
    // The chat id is the sender's uid, the other side as the receiver sees it.
    EXPECT_EQ(packet["chatId"], std::to_string(kBrokerSender));
    EXPECT_EQ(packet["userName"], "暮雪");
    const Value content = contentOf(packet);
    EXPECT_EQ(content["desc"], "开黑快乐");
    EXPECT_EQ(content["money"], 120);
    EXPECT_EQ(content["md5"], id);
    EXPECT_TRUE(sender->received.empty()) << "the sender keeps its own copy; the server does not echo it";

    // Only the two players may look at the packet.
    EXPECT_EQ(status(id), 0);
    // Changes only who asks. The same id that gave status 0 to the sender now fails, which appears
    // here as no value.
    ASSERT_TRUE(signIn(kBrokerStranger, "云岚"));
    EXPECT_EQ(status(id), std::nullopt);

    ASSERT_TRUE(signIn(kBrokerReceiver, "青锋"));
    ASSERT_EQ(answerOf([&](auto ok, auto failed) { OVMatchApiClient::receiveRedPacketWithMd5String(id, ok, failed); }),
              true);
    ASSERT_TRUE(testenv::waitFor([&] { return !ofType(*sender, 6).empty(); }, 30)) << server.log();
    const Value taken = ofType(*sender, 6).front();
    // The direction is turned round in the notice: it comes from the player who took the packet
    // and goes to the one who sent it.
    EXPECT_EQ(taken["fromUid"], std::to_string(kBrokerReceiver));
    EXPECT_EQ(taken["toUid"], std::to_string(kBrokerSender));
    EXPECT_EQ(contentOf(taken)["md5"], id);
    EXPECT_EQ(contentOf(taken)["desc"], OVRedPacketMessages::kTakenText);
    // The receiver is still signed in, so this is the other permitted side asking. The claim has
    // moved the status from 0 to 1.
    EXPECT_EQ(status(id), 1);
    // A refused second claim tells nobody again.
    ASSERT_EQ(answerOf([&](auto ok, auto failed) { OVMatchApiClient::receiveRedPacketWithMd5String(id, ok, failed); }),
              false);
    EXPECT_EQ(ofType(*receiver, 5).size(), 1u);
    EXPECT_EQ(ofType(*sender, 6).size(), 1u);
}

// Tries to publish packets from an ordinary player's connection and expects none to reach the
// other player, while a plain text from the same connection does.
TEST_F(RedPacketBrokerTest, NoClientPublishesRedPackets) {
    auto sender = chattest::ChatPeer::make(kBrokerSender, broker);
    auto receiver = chattest::ChatPeer::make(kBrokerReceiver, broker);
    ASSERT_TRUE(sender->connectAndWait());
    ASSERT_TRUE(receiver->connectAndWait());
    const std::string from = std::to_string(kBrokerSender);
    const std::string to = std::to_string(kBrokerReceiver);
    // The content has the same three fields as a real packet, so the messages do not fail for
    // being malformed and the type is what sets them apart from the text below.
    const std::string content = Value{{"desc", "恭喜"}, {"money", 2000}, {"md5", "5e7c2a90d41b4f86a3c19e0b27d6f418"}}.dump();
    // A forged packet and a forged notice, each as number and as text, then a plain text.
    for (const Value& type : {Value(5), Value("5"), Value(6), Value("6")}) {
        const Value forged{{"fromUid", from}, {"toUid", to}, {"type", type}, {"content", content}};
        sender->sendRaw(to, forged.dump());
    }
    // This text goes out last on the same connection. Once it has arrived, the four messages sent
    // before it have had their turn, so a received count of 1 means they were dropped and not
    // merely late.
    sender->send(kBrokerReceiver, "after", "收到了吗", RunLoop::main().now());
    ASSERT_TRUE(testenv::waitFor([&] { return !receiver->received.empty(); }, 30)) << broker.log();
    testenv::settle();
    ASSERT_EQ(receiver->received.size(), 1u) << receiver->received.front().dump();
    EXPECT_EQ(receiver->received.front()["content"], "收到了吗");
}

}  // namespace

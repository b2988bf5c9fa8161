// The chat engine of a signed-in user on the real chat broker (TLS, tokens,
// ACL) with its store: connecting, sending, receiving and the sign-in
// reconciliation.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "99_im/chat/OVChatMainVC.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatShareModel.h"
#include "99_im/share/OVChatShareHelper.h"
#include "ChatEngineTestSupport.h"
#include "esports/core/EsportsCommunitySignIn.h"
#include "core/JsonReader.h"
#include "core/NSNotificationCenter.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "foundation/Crypto.h"
#include "sqlite/SqlDatabase.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/EsportsFake.h"
#include "support/servers/ServerTokenKey.h"
#include "uikit/UIApplication.h"

namespace {

using chattest::kOwnUid;
using chattest::kPeerUid;
using State = MQTTSessionManager::State;

class ChatEngineBrokerTest : public chattest::ChatEngineFixture {
protected:
    Ref<OVChatMessageManager> engine() { return OVChatMessageManager::instance(); }
    void signInAndConnect() {
        signIn();
        ASSERT_TRUE(testenv::waitFor([&] { return listener->connects > 0 && engine()->manager()->isSubscribed(own); }))
            << broker.log();
    }
    // Signs the own user in holding `token`; its community session is known
    // to the esports fake when asked (so that signing in to esports again works).
    void signInHolding(const std::string& token, bool sessionKnown) {
        engine();  // made before the sign-in: the sign-in's notification connects
        auto user = New<OVPostLoginUserInfo>();
        user->uid = kOwnUid;
        user->sid = sessionKnown ? testsupport::EsportsFake::communitySessions().open(kOwnUid) : "ended";
        user->userName = "Own";
        OVPostApiData::sharedInstance()->setUserInfo(user);
        OVPostApiData::sharedInstance()->setEsportToken(token);
        OVChatDatabaseUtil::instance()->openCurrentUserDB();
        OVChatMessageManager::instance()->addDelegate(listener);
        NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    }
    // The esports fake's sign-ins so far.
    static std::size_t esportsSignIns() {
        std::size_t count = 0;
        for (const auto& request : testsupport::EsportsFake::shared().requests()) {
            for (const auto& field : request["fields"]) count += field["name"] == "userLogin" ? 1 : 0;
        }
        return count;
    }
    // Sets the esports fake's and the broker's clocks to the run loop's.
    void syncClocks() {
        ASSERT_TRUE(testsupport::EsportsFake::shared().setClock(RunLoop::main().now()));
        broker.setClock(static_cast<std::int64_t>(RunLoop::main().now()));
    }
    // The community sign-ins, fresh ("17-1") and renewals ("17-2").
    static std::size_t communitySignIns(const testsupport::FakeCommunityServer& community) {
        return community.count("V1.2", "17-1") + community.count("V1.2", "17-2");
    }
    // Logins the broker refused for want of a password (its plugin's log).
    std::size_t passwordlessLogins() const {
        const std::string log = broker.log();
        const std::string line = "without a password refused";
        std::size_t count = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
        return count;
    }
    // What the chat has cost so far: connects begun, esports and community
    // sign-ins, and logins without a password.
    struct ChatCosts {
        std::uint64_t connects = 0;
        std::size_t esportsSignIns = 0;
        std::size_t communitySignIns = 0;
        std::size_t passwordless = 0;
        bool operator==(const ChatCosts&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const ChatCosts& c) {
            return out << c.connects << " connects, " << c.esportsSignIns << " esports and " << c.communitySignIns
                       << " community sign-ins, " << c.passwordless << " without a password";
        }
        ChatCosts operator-(const ChatCosts& before) const {
            return {connects - before.connects, esportsSignIns - before.esportsSignIns,
                    communitySignIns - before.communitySignIns, passwordless - before.passwordless};
        }
    };
    ChatCosts costs(const testsupport::FakeCommunityServer& community) {
        return {engine()->manager()->connectAttempts(), esportsSignIns(), communitySignIns(community),
                passwordlessLogins()};
    }
    // Player 42 signed in three hours ago; the chat, made now, connects with
    // its ended token, the broker refuses it, and the chat's sign-in renews
    // the ended community session; the esports server refuses the session
    // that renewal gave (code 2). The chat ends offline without a token.
    void goOfflineAfterARefusedRenewal(esportstest::EsportsCommunitySignIn& signIns) {
        std::string why;
        chattest::pointSettingsAtBroker(broker.port(), broker.caFile());
        ASSERT_TRUE(signIns.signIn());
        RunLoop::main().advance(3 * 3600);
        syncClocks();
        signIns.confirmNewSessions(false);
        listener = std::make_shared<chattest::RecordingChatListener>();
        OVChatDatabaseUtil::instance()->openCurrentUserDB();
        engine()->addDelegate(listener);
        const auto& manager = engine()->manager();
        auto& session = *OVPostApiData::sharedInstance();
        ASSERT_TRUE(testenv::waitFor([&] {
            return manager->lastConnectRefused() && manager->state() == State::Starting && !session.isEsportLogining() &&
                   session.esportToken().value_or("").empty();
        })) << manager->connectAttempts() << " " << broker.log();
        ASSERT_TRUE(testenv::settle());
        ASSERT_EQ(manager->connectAttempts(), 1u) << "the ended token, refused";
        ASSERT_NE(session.userInfo()->sid.find("unconfirmed"), std::string::npos) << "the renewal's session, refused";
    }
    // A case after that refusal: the esports fake as new, `signIns` made for it.
    void startOfflineAfterARefusedRenewal(std::optional<esportstest::EsportsCommunitySignIn>& signIns) {
        std::string why;
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&why)) << why;
        signIns.emplace();
        ASSERT_NO_FATAL_FAILURE(goOfflineAfterARefusedRenewal(*signIns));
    }
    const std::string peer = std::to_string(kPeerUid);
    const std::string own = std::to_string(kOwnUid);
};

TEST_F(ChatEngineBrokerTest, SignInConnectsOverTlsWithTheTokenAndTellsListenersBeforeSubscribing) {
    signIn();
    ASSERT_TRUE(testenv::waitFor([&] { return listener->connects == 1; })) << broker.log();
    const auto& manager = engine()->manager();
    EXPECT_EQ(manager->state(), State::Connected);
    EXPECT_EQ(manager->subscriptions(), (std::map<std::string, int>{{own, 1}}));
    EXPECT_FALSE(manager->lastParams()->will);  // none on the empty topic
    EXPECT_TRUE(manager->lastParams()->tls);
    EXPECT_EQ(manager->lastParams()->clientId, own);

    // A second sign-in while connected tells the listeners again at once, and
    // again when its own connection is up.
    const bool wasConnected = manager->state() == State::Connected;
    const int before = listener->connects;
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    if (wasConnected) { EXPECT_EQ(listener->connects, before + 1); }
    ASSERT_TRUE(testenv::waitFor([&] { return manager->isSubscribed(own) && listener->connects > before + (wasConnected ? 1 : 0); }))
        << listener->connects << " " << before << " " << broker.log();
}

TEST_F(ChatEngineBrokerTest, AnAcknowledgedMessageEndsSentWithAnEmptyPendingMap) {
    signInAndConnect();
    auto peerSide = chattest::ChatPeer::make(kPeerUid, broker);
    auto& other = *peerSide;
    ASSERT_TRUE(other.connectAndWait());

    auto message = ownMessage("hello");
    engine()->sendMessage(message);
    EXPECT_EQ(pendingMap().size(), 1u);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->sent.size() == 1 && other.received.size() == 1; }))
        << listener->sent.size() << " " << other.received.size() << " " << broker.log();
    EXPECT_EQ(listener->sent[0], *message->localMessageId);
    EXPECT_TRUE(pendingMap().empty());
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->state, 2u);
    EXPECT_EQ(other.received[0]["content"], "hello");
    EXPECT_EQ(other.received[0]["fromUid"], own);
}

TEST_F(ChatEngineBrokerTest, AReceivedMessageIsStoredUnderItsSenderAndAnnouncedWithTheNewTotal) {
    signInAndConnect();
    auto peerSide = chattest::ChatPeer::make(kPeerUid, broker);
    auto& other = *peerSide;
    ASSERT_TRUE(other.connectAndWait());

    other.send(kOwnUid, "5C1D0C39-8B0A-4C0F-9A3D-1C2B3A4D5E6F", "hi", RunLoop::main().now());
    ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == 1; }));
    ASSERT_EQ(listener->totals.size(), 1u);
    EXPECT_EQ(listener->totals[0], 1);
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->sessionId, peer);
    EXPECT_EQ(rows[0]->isRead, 0);
}

TEST_F(ChatEngineBrokerTest, ARedeliveredMessageIsNeitherStoredNorAnnouncedAgain) {
    signInAndConnect();
    auto peerSide = chattest::ChatPeer::make(kPeerUid, broker);
    auto& other = *peerSide;
    ASSERT_TRUE(other.connectAndWait());

    const double now = RunLoop::main().now();
    other.send(kOwnUid, "A1D1E2F3-0000-4000-8000-000000000001", "once", now);
    other.send(kOwnUid, "A1D1E2F3-0000-4000-8000-000000000001", "once", now);  // the same wire object again
    other.send(kOwnUid, "A1D1E2F3-0000-4000-8000-000000000002", "marker", now);
    ASSERT_TRUE(testenv::waitFor([&] { return other.delivered == 3; }));
    ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() >= 2; }));
    testenv::settle();
    EXPECT_EQ(listener->received, (std::vector<std::string>{"A1D1E2F3-0000-4000-8000-000000000001",
                                                            "A1D1E2F3-0000-4000-8000-000000000002"}));
    EXPECT_EQ(storedMessages(peer).size(), 2u);

    // Also across a new sign-in: the store knows it.
    signOut();
    signIn();
    ASSERT_TRUE(testenv::waitFor([&] { return engine()->manager()->isSubscribed(own); }));
    listener->received.clear();
    other.send(kOwnUid, "A1D1E2F3-0000-4000-8000-000000000001", "once", now);
    other.send(kOwnUid, "A1D1E2F3-0000-4000-8000-000000000003", "marker", now);
    ASSERT_TRUE(testenv::waitFor([&] { return !listener->received.empty(); }));
    testenv::settle();
    EXPECT_EQ(listener->received, std::vector<std::string>{"A1D1E2F3-0000-4000-8000-000000000003"});
    EXPECT_EQ(storedMessages(peer).size(), 3u);
}

TEST_F(ChatEngineBrokerTest, PayloadsNotMeantForTheUserAreDroppedUnfiled) {
    signInAndConnect();
    const std::string base = R"("messageId":"B0000000-0000-4000-8000-000000000001","type":0,"content":"x")";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {own, "{" + base + R"(,"fromUid":"7","toUid":"9"})"},  // addressed to someone else
        {own, "{" + base + R"(,"fromUid":"7x","toUid":")" + own + "\"}"},  // sender not a uid
        {own, "{" + base + R"(,"toUid":")" + own + "\"}"},  // no sender
        {"9", "{" + base + R"(,"fromUid":"7","toUid":")" + own + "\"}"},  // another topic
        {own, "not json"},
        {own, "[1,2]"},
    };
    for (const auto& [topic, payload] : cases) engine()->handleMessage(toBytes(payload), topic, false);
    testenv::settle();
    EXPECT_TRUE(listener->received.empty());
    EXPECT_TRUE(storedMessages("9").empty());
    EXPECT_TRUE(storedMessages("7").empty());
    EXPECT_TRUE(storedMessages("7x").empty());
}

TEST_F(ChatEngineBrokerTest, APeersTimeIsFiledNoLaterThanTheNetworkClocksNow) {
    signInAndConnect();
    auto other = chattest::ChatPeer::make(kPeerUid, broker);
    ASSERT_TRUE(other->connectAndWait());
    const auto now = static_cast<std::uint64_t>(RunLoop::main().now());
    const std::uint64_t past = now - 3600;
    struct Case {
        const char* name;
        std::string sendTime;  // the wire value, as JSON text
        std::optional<std::uint64_t> filed;  // none: not a plain integer, so the message is dropped
    };
    const std::vector<Case> cases = {
        {"an hour ago", std::to_string(past * 1000), past},
        {"the year 3000", "32503680000000", now},
        {"negative", "-5000", std::nullopt},
        {"zero", "0", now},
        {"beyond 64 bits", "184467440737095516150000", std::nullopt},
        {"a huge fraction", "1e300", std::nullopt},
        {"missing", "", now},
    };
    const auto filedCount = static_cast<std::size_t>(
        std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.filed.has_value(); }));
    int n = 0;
    for (const auto& c : cases) {
        const std::string id = "C0000000-0000-4000-8000-00000000000" + std::to_string(n++);
        std::string payload = R"({"messageId":")" + id + R"(","fromUid":")" + peer + R"(","toUid":")" + own +
                              R"(","type":0,"content":")" + c.name + "\"";
        if (!c.sendTime.empty()) payload += R"(,"sendTime":)" + c.sendTime;
        engine()->handleMessage(toBytes(payload + "}"), own, false);
        testenv::settle();
        auto rows = storedMessages(peer);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->localMessageId == id; });
        if (!c.filed) {
            EXPECT_EQ(row, rows.end()) << c.name;
            continue;
        }
        ASSERT_NE(row, rows.end()) << c.name;
        EXPECT_EQ((*row)->msgTime, *c.filed) << c.name;
    }
    // A message from the future does not stay the conversation's latest.
    RunLoop::main().advance(5);
    other->send(kOwnUid, "C0000000-0000-4000-8000-000000000099", "later", RunLoop::main().now());
    ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == filedCount + 1; }));
    testenv::settle();
    Ref<OVChatMessageEntity> recent;
    bool answered = false;
    OVChatDatabaseUtil::instance()->geRecentMessageForSession(peer, [&](const Ref<OVChatMessageEntity>& row) {
        recent = row;
        answered = true;
    });
    ASSERT_TRUE(testenv::waitFor([&] { return answered; }));
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->localMessageId, "C0000000-0000-4000-8000-000000000099");
}

TEST_F(ChatEngineBrokerTest, AMessageThatCannotBeStoredIsNotAcknowledgedAndComesAgain) {
    signInAndConnect();
    auto other = chattest::ChatPeer::make(kPeerUid, broker);
    ASSERT_TRUE(other->connectAndWait());
    const std::string path = *OVChatDatabaseUtil::dbFilePath();
    const auto withFile = [&](const std::string& sql) {
        auto db = New<SqlDatabase>(path);
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->executeStatements(sql));
        db->close();
    };
    // The store refuses this one message (a failing disk, as far as the engine can tell).
    withFile("CREATE TRIGGER refuse_one BEFORE INSERT ON message WHEN NEW.content = 'refused' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::string refused = "E0000000-0000-4000-8000-000000000001";
    other->send(kOwnUid, refused, "refused", RunLoop::main().now());
    ASSERT_TRUE(testenv::waitFor([&] { return engine()->manager()->state() != State::Connected; })) << broker.log();
    testenv::settle();
    EXPECT_TRUE(listener->received.empty());
    EXPECT_TRUE(storedMessages(peer).empty());

    // Once the store takes it again, the broker's redelivery is stored and announced once.
    withFile("DROP TRIGGER refuse_one;");
    RunLoop::main().advance(engine()->manager()->reconnectDelay() + 0.5);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == 1; })) << broker.log();
    testenv::settle();
    EXPECT_EQ(listener->received, std::vector<std::string>{refused});
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->localMessageId, refused);
}

TEST_F(ChatEngineBrokerTest, ASendWithoutAcknowledgementFailsAtItsDeadlineAndCanBeSentAgain) {
    signInAndConnect();
    broker.kill();
    ASSERT_TRUE(testenv::waitFor([&] { return engine()->manager()->state() != State::Connected; }));
    auto message = ownMessage("into the outage");
    engine()->sendMessage(message);
    const std::string id = *message->localMessageId;
    RunLoop::main().advance(OVChatMessageManager::kSendDeadline - 1);
    testenv::settle();
    EXPECT_TRUE(listener->failed.empty());
    ASSERT_EQ(storedMessages(peer).at(0)->state, 0u);

    RunLoop::main().advance(2);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->failed.size() == 1; }));
    EXPECT_EQ(listener->failed[0], id);
    EXPECT_EQ(storedMessages(peer).at(0)->state, 1u);
    EXPECT_TRUE(pendingMap().empty());
    EXPECT_TRUE(engine()->manager()->getAllFlowsMessageId().empty());

    // Sent again once the broker is back, it ends sent, once.
    std::string why;
    ASSERT_TRUE(broker.restart(&why)) << why;
    broker.setClock(static_cast<std::int64_t>(RunLoop::main().now() + MQTTSessionManager::kMaxReconnectDelay));
    bool sending = false;
    OVChatDatabaseUtil::instance()->updateMessageToSending(id, [&](bool ok) { sending = ok; });
    ASSERT_TRUE(testenv::waitFor([&] { return sending; }));
    engine()->reSendMessage(message);
    RunLoop::main().advance(MQTTSessionManager::kMaxReconnectDelay + 1);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->sent.size() == 1; })) << broker.log();
    EXPECT_EQ(listener->sent[0], id);
    EXPECT_EQ(storedMessages(peer).at(0)->state, 2u);
}

TEST_F(ChatEngineBrokerTest, OneSecondsMessagesAreListedInTheirOwnOrderNotTheirArrivals) {
    signInAndConnect();
    const auto second = static_cast<std::uint64_t>(RunLoop::main().now()) - 60;
    // Arriving last-written first, as after a broker restart.
    const std::vector<std::pair<std::string, std::uint64_t>> arrivals = {
        {"D0000000-0000-4000-8000-000000000003", second * 1000 + 900},
        {"D0000000-0000-4000-8000-000000000001", second * 1000 + 100},
        {"D0000000-0000-4000-8000-000000000002", second * 1000 + 500},
    };
    for (const auto& [id, millis] : arrivals) {
        const std::string payload = R"({"messageId":")" + id + R"(","fromUid":")" + peer + R"(","toUid":")" + own +
                                    R"(","type":0,"content":"x","sendTime":)" + std::to_string(millis) + "}";
        engine()->handleMessage(toBytes(payload), own, false);
    }
    testenv::settle();
    std::vector<std::string> listed;
    for (const auto& row : storedMessages(peer)) {
        listed.push_back(*row->localMessageId);
        EXPECT_EQ(row->msgTime, second);  // still whole seconds
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"D0000000-0000-4000-8000-000000000001",
                                                "D0000000-0000-4000-8000-000000000002",
                                                "D0000000-0000-4000-8000-000000000003"}));
}

TEST_F(ChatEngineBrokerTest, ARefusedPublishIsStoredFailedAndReported) {
    signInAndConnect();
    auto message = ownMessage("to nobody");
    message->toUserID = "not-a-uid";
    engine()->sendMessage(message);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->failed.size() == 1; }));
    EXPECT_EQ(listener->failed[0], *message->localMessageId);
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->state, 1u);
    EXPECT_TRUE(pendingMap().empty());
}

TEST_F(ChatEngineBrokerTest, AMessageWhoseEntryIsReplacedIsFailedFirst) {
    signInAndConnect();
    auto first = ownMessage("first");
    auto second = ownMessage("second");
    engine()->setCacheMsg(77, *first->localMessageId);
    engine()->setCacheMsg(77, *second->localMessageId);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->failed.size() == 1; }));
    EXPECT_EQ(listener->failed[0], *first->localMessageId);
    EXPECT_EQ(engine()->getCacheLocalMessageId(77), second->localMessageId);
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->state, 1u);
    EXPECT_EQ(rows[1]->state, 0u);
}

// The pending map is not forced to the disk at every send and acknowledgement:
// each change still reaches the file, which the next launch reads.
TEST_F(ChatEngineBrokerTest, EveryChangeOfThePendingMapReachesTheFileTheNextLaunchReads) {
    signIn();
    auto kept = ownMessage("kept");
    auto acknowledged = ownMessage("acknowledged");
    engine()->setCacheMsg(7, *kept->localMessageId);
    engine()->setCacheMsg(8, *acknowledged->localMessageId);
    engine()->removeMsgId(8);
    NSUserDefaults::resetStandardUserDefaults();  // as a new launch: read back from the file
    EXPECT_EQ(pendingMap(), (Value{{"7", *kept->localMessageId}}));
    engine()->removeMsgId(7);
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_TRUE(pendingMap().empty());
}

TEST_F(ChatEngineBrokerTest, SignInWithNothingInFlightFailsEverySendingRowAndDropsTheMap) {
    signIn();
    auto stale = ownMessage("left sending");
    engine()->setCacheMsg(5, *stale->localMessageId);
    ASSERT_TRUE(testenv::settle());
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    ASSERT_TRUE(testenv::settle());
    EXPECT_TRUE(pendingMap().empty());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->stringForKey("chatMessageId" + own));
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->state, 1u);
}

TEST_F(ChatEngineBrokerTest, SignInKeepsTheMessagesStillInFlightAndFailsTheRest) {
    signInAndConnect();
    broker.kill();  // nothing gets acknowledged from here on
    ASSERT_TRUE(testenv::waitFor([&] { return engine()->manager()->state() != State::Connected; }));
    auto flying = ownMessage("in flight");
    auto alsoFlying = ownMessage("in flight too");
    auto stale = ownMessage("stale");
    engine()->sendMessage(flying);
    engine()->sendMessage(alsoFlying);
    engine()->setCacheMsg(60000, *stale->localMessageId);  // an id with no flow
    ASSERT_TRUE(testenv::settle());
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(pendingMap().size(), 2u);
    std::map<std::string, std::uint64_t> states;
    for (const auto& row : storedMessages(peer)) states[*row->localMessageId] = row->state;
    EXPECT_EQ(states[*flying->localMessageId], 0u);
    EXPECT_EQ(states[*alsoFlying->localMessageId], 0u);
    EXPECT_EQ(states[*stale->localMessageId], 1u);
}

// The broker refuses the session's token (expired): the engine does not retry
// it but signs in to the esports server once (the real fake, asking the
// shared community sessions) and connects with the new token; when that
// sign-in fails, or its token is refused too, the chat stays offline.
TEST_F(ChatEngineBrokerTest, ARefusedTokenSignsInToEsportsOnceThenConnectsOrStaysOffline) {
    struct Case {
        const char* name;
        std::int64_t brokerAhead;  // seconds the broker's clock runs ahead
        bool sessionKnown;         // the community confirms the player's session
        bool connects;
        std::uint64_t attempts;
        std::size_t signIns;
    };
    const Case cases[] = {
        {"new token accepted", 0, true, true, 2, 1},
        {"sign-in refused", 0, false, false, 1, 1},
        {"new token refused too", 100000, true, false, 2, 1},
    };
    for (const Case& c : cases) {
        std::string why;
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&why)) << why;
        const auto now = static_cast<std::int64_t>(RunLoop::main().now());
        broker.setClock(now + c.brokerAhead);
        signInHolding(testsupport::ServerTokenKey::sign(kOwnUid, now), c.sessionKnown);  // expired
        const auto& manager = engine()->manager();
        if (c.connects) {
            ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Connected; })) << c.name;
        } else {
            ASSERT_TRUE(testenv::waitFor([&] { return esportsSignIns() == c.signIns && manager->connectAttempts() == c.attempts &&
                                                      manager->state() == State::Starting; }))
                << c.name << " " << manager->connectAttempts();
            ASSERT_TRUE(testenv::settle());
            RunLoop::main().advance(130);  // well past any retry delay: nothing more is tried
            ASSERT_TRUE(testenv::settle());
            EXPECT_EQ(manager->state(), State::Starting) << c.name;
        }
        EXPECT_EQ(manager->connectAttempts(), c.attempts) << c.name;
        EXPECT_EQ(esportsSignIns(), c.signIns) << c.name;
        signOut();
        OVChatMessageManager::resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        ASSERT_TRUE(testenv::settle());
    }
}

// The broker closes the connection when the token it signed in with ends: the
// retry with that token is refused, so the engine signs in to the esports
// server again and connects with the new token.
TEST_F(ChatEngineBrokerTest, AConnectionClosedAtItsTokensEndSignsInAgainAndReconnects) {
    std::string why;
    ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&why)) << why;
    const auto now = static_cast<std::int64_t>(RunLoop::main().now());
    const std::string ending = testsupport::ServerTokenKey::sign(kOwnUid, now + 60);
    signInHolding(ending, true);
    const auto& manager = engine()->manager();
    ASSERT_TRUE(testenv::waitFor([&] { return listener->connects == 1 && manager->isSubscribed(own); }))
        << broker.log();
    broker.setClock(now + 60);
    ASSERT_TRUE(testenv::waitFor([&] { return manager->state() != State::Connected; })) << broker.log();
    RunLoop::main().advance(MQTTSessionManager::kMaxReconnectDelay);  // past any retry delay
    ASSERT_TRUE(testenv::waitFor([&] { return listener->connects == 2 && manager->isSubscribed(own); }))
        << manager->connectAttempts() << " " << broker.log();
    EXPECT_EQ(esportsSignIns(), 1u);
    ASSERT_TRUE(OVPostApiData::sharedInstance()->esportToken());
    EXPECT_NE(*OVPostApiData::sharedInstance()->esportToken(), ending);
}

// Player 42 signed in three hours ago (community, then esports): the broker
// refuses the chat's ended token and the esports server the ended community
// session, so the chat's sign-in renews the session. Renewed at once, the
// chat connects with the new token on its second attempt: nothing connects
// with the old token while the sign-in after the renewal runs, and no third
// sign-in follows. While the community server refuses the renewal or cannot
// be reached, the chat asks again at its reconnects, one renewal each, the
// delays growing to the longest reconnect delay; once the server is well it
// is back within that delay and delivers what was written meanwhile.
TEST_F(ChatEngineBrokerTest, AnEndedSessionIsRenewedForTheChatWhichAsksAgainUntilTheCommunityIsWell) {
    using esportstest::CommunityHealth;
    const std::pair<const char*, CommunityHealth> cases[] = {
        {"renewed at once", CommunityHealth::Well},
        {"renewal refused for ten minutes", CommunityHealth::Refusing},
        {"community server out of reach for ten minutes", CommunityHealth::Unreachable},
    };
    for (const auto& [what, outage] : cases) {
        SCOPED_TRACE(what);
        std::string why;
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&why)) << why;
        esportstest::EsportsCommunitySignIn signIns;
        // The previous case's sign-in put the settings back.
        chattest::pointSettingsAtBroker(broker.port(), broker.caFile());
        auto& community = signIns.community();
        ASSERT_TRUE(signIns.signIn());
        RunLoop::main().advance(3 * 3600);
        syncClocks();
        const auto signInsBefore = esportsSignIns();
        const auto renewals = [&, before = communitySignIns(community)] { return communitySignIns(community) - before; };
        signIns.setHealth(outage);
        signIns.holdRenewals(outage == CommunityHealth::Well);
        listener = std::make_shared<chattest::RecordingChatListener>();
        OVChatDatabaseUtil::instance()->openCurrentUserDB();
        engine()->addDelegate(listener);  // made now: it connects with the ended token
        const auto& manager = engine()->manager();
        ASSERT_TRUE(testenv::waitFor([&] { return manager->lastConnectRefused() && manager->state() == State::Starting; }))
            << manager->connectAttempts() << " " << static_cast<int>(manager->state()) << " "
            << OVPostApiData::sharedInstance()->isEsportLogining() << " " << broker.log();
        ASSERT_TRUE(testenv::settle());

        if (outage == CommunityHealth::Well) {
            ASSERT_EQ(signIns.held(), 1u) << "the renewal";
            const std::string endedSid = OVPostApiData::sharedInstance()->userInfo()->sid;
            // The sign-in after the renewal waits for the community's check.
            signIns.holdRenewals(false);
            signIns.holdSessionChecks(true);
            community.http().release(1);
            ASSERT_TRUE(testenv::waitFor([&] {
                const auto user = OVPostApiData::sharedInstance()->userInfo();
                return user && user->sid != endedSid && signIns.held() == 1;
            }));
            ASSERT_TRUE(testenv::settle());
            EXPECT_EQ(manager->connectAttempts(), 1u) << "nothing connects with the old token meanwhile";
            signIns.release();
        } else {
            // Ten minutes of outage: the chat asks again at its reconnects.
            for (int step = 0; step < 150; ++step) {
                RunLoop::main().advance(4);
                ASSERT_TRUE(testenv::settle());
            }
            const auto asks = esportsSignIns() - signInsBefore;
            EXPECT_GE(asks, 10u) << "asked again at least at every longest reconnect delay";
            EXPECT_LE(asks, 16u) << "the delays grow: no loop";
            if (outage == CommunityHealth::Refusing) {
                // The first renews the cached session, then signs in afresh;
                // each later one signs in afresh, once.
                EXPECT_EQ(renewals(), asks + 1) << "one renewal each";
            }
            EXPECT_EQ(listener->connects, 0);
            // Written during the outage, just before the server is well again.
            auto message = ownMessage("还在吗");
            engine()->sendMessage(message);
            ASSERT_TRUE(testenv::waitFor([&] { return manager->state() == State::Starting; })) << broker.log();
            ASSERT_TRUE(testenv::settle());
            signIns.setHealth(CommunityHealth::Well);
            syncClocks();
            double waited = 0;
            while (manager->state() == State::Starting && waited < 2 * MQTTSessionManager::kMaxReconnectDelay) {
                RunLoop::main().advance(4);
                waited += 4;
                ASSERT_TRUE(testenv::settle());
            }
            EXPECT_LE(waited, MQTTSessionManager::kMaxReconnectDelay);
            ASSERT_TRUE(testenv::waitFor([&] { return listener->sent.size() == 1; })) << broker.log();
            EXPECT_EQ(listener->sent.front(), message->localMessageId);
            EXPECT_TRUE(listener->failed.empty());
        }
        ASSERT_TRUE(testenv::waitFor([&] { return listener->connects == 1 && manager->isSubscribed("42"); }))
            << broker.log();
        if (outage == CommunityHealth::Well) {
            EXPECT_EQ(manager->connectAttempts(), 2u);
            EXPECT_EQ(esportsSignIns() - signInsBefore, 2u) << "refused with the ended session, then with the new one";
            EXPECT_EQ(renewals(), 2u) << "the cached session's renewal, refused, then a fresh sign-in";
        }
        signOut();
        OVChatMessageManager::resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        ASSERT_TRUE(testenv::settle());
    }
}

// The esports server refused the session a renewal had just given (code 2):
// the chat stays offline, asking nothing while only the clock moves. Each
// action of the player that needs the chat (a send, the return to the
// foreground, opening a conversation) asks once: one renewal, however many
// messages are written while it is in the air (held at the community server
// here, so the order is fixed), and one more at the next action when that
// renewal is refused too; the messages wait and go out once the chat is
// back. Nothing ever connects without a password.
TEST_F(ChatEngineBrokerTest, AfterARenewedSessionIsRefusedEachPlayerActionAsksOnceAndNeverATimer) {
    enum class Action { Send, Foreground, OpenConversation };
    struct Case {
        const char* name;
        Action action;
        int messages;  // written 6 s apart while the renewal is in the air
        // A send before, whose renewal the esports server refuses too.
        bool refusedBefore = false;
    };
    const Case cases[] = {
        {"a send", Action::Send, 1},
        {"ten messages in a minute", Action::Send, 10},
        {"a send after a send whose renewal was refused too", Action::Send, 1, true},
        {"the return to the foreground", Action::Foreground, 0},
        {"opening a conversation", Action::OpenConversation, 0},
    };
    // One renewal: the esports sign-in refused with the refused session, the
    // cached session's renewal refused ("17-2"), a fresh community sign-in
    // ("17-1"), the esports sign-in with its session; then one connect.
    const ChatCosts oneRenewal{1, 2, 2, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<esportstest::EsportsCommunitySignIn> made;
        ASSERT_NO_FATAL_FAILURE(startOfflineAfterARefusedRenewal(made));
        auto& signIns = *made;
        auto& community = signIns.community();
        const auto& manager = engine()->manager();
        ChatCosts before = costs(community);

        // Ten minutes: nothing is asked, nothing connects.
        for (int step = 0; step < 150; ++step) {
            RunLoop::main().advance(4);
            ASSERT_TRUE(testenv::settle());
        }
        EXPECT_EQ(costs(community) - before, ChatCosts{}) << "on a timer";
        EXPECT_EQ(manager->state(), State::Starting);
        syncClocks();

        std::vector<std::string> written;
        if (c.refusedBefore) {
            // One renewal, refused: offline again, the message waiting.
            auto message = ownMessage("先发的");
            engine()->sendMessage(message);
            written.push_back(*message->localMessageId);
            EXPECT_TRUE(testenv::waitFor([&] {
                return esportsSignIns() - before.esportsSignIns == 2 && !OVPostApiData::sharedInstance()->isEsportLogining();
            })) << "the renewal, refused";
            ASSERT_TRUE(testenv::settle());
            RunLoop::main().advance(10);
            ASSERT_TRUE(testenv::settle());
            EXPECT_EQ(costs(community) - before, (ChatCosts{0, 2, 2, 0}));
            EXPECT_EQ(manager->state(), State::Starting);
            before = costs(community);
        }

        // The esports server would take the next session; the renewal waits
        // at the community server.
        signIns.confirmNewSessions(true);
        signIns.holdRenewals(true);
        Ref<OVChatMainVC> screen;
        switch (c.action) {
            case Action::Send:
                for (int i = 0; i < c.messages; ++i) {
                    if (i > 0) RunLoop::main().advance(6);
                    auto message = ownMessage("消息" + std::to_string(i));
                    engine()->sendMessage(message);
                    written.push_back(*message->localMessageId);
                    if (i == 0) {
                        EXPECT_TRUE(testenv::waitFor([&] { return signIns.held() == 1; })) << "the renewal";
                    }
                    ASSERT_TRUE(testenv::settle());
                }
                break;
            case Action::Foreground: {
                auto& center = NSNotificationCenter::defaultCenter();
                center.post(UIApplicationWillResignActiveNotification);
                center.post(UIApplicationDidEnterBackgroundNotification);
                RunLoop::main().advance(60);
                center.post(UIApplicationDidBecomeActiveNotification);
                break;
            }
            case Action::OpenConversation:
                screen = New<OVChatMainVC>();
                screen->setUid(chattest::kPeerUid);
                screen->loadViewIfNeeded();
                break;
        }
        // Checked without stopping, so that every case shows what it costs.
        EXPECT_TRUE(testenv::waitFor([&] { return signIns.held() == 1; })) << "the renewal";
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(signIns.held(), 1u) << "one renewal in the air";
        EXPECT_EQ(manager->connectAttempts(), before.connects) << "nothing connects before the new token";
        EXPECT_TRUE(listener->failed.empty());

        signIns.release();
        EXPECT_TRUE(testenv::waitFor([&] { return listener->connects == 1 && manager->isSubscribed("42"); }))
            << "back";
        EXPECT_TRUE(testenv::waitFor([&] { return listener->sent.size() == written.size(); })) << "delivered";
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(costs(community) - before, oneRenewal);
        EXPECT_EQ(listener->sent, written) << "every message delivered, in order";
        EXPECT_TRUE(listener->failed.empty());
        EXPECT_TRUE(pendingMap().empty());

        screen = nullptr;
        signOut();
        OVChatMessageManager::resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        ASSERT_TRUE(testenv::settle());
    }
    EXPECT_EQ(passwordlessLogins(), 0u) << broker.log();
}

// After that refusal (code 2), a renewal refused again or cut off on the way:
// a send while the esports server still refuses new sessions costs its own
// renewal, refused, and nothing connects, however many are written; one while
// the community server is out of reach is asked again on the chat's backoff,
// and once the servers are well the chat is back within the longest delay.
// The messages wait and go out in order; none fails, none logs in without a
// password.
TEST_F(ChatEngineBrokerTest, AfterARenewedSessionIsRefusedSendsStillRefusedOrCutOffWaitUntilTheChatIsBack) {
    using esportstest::CommunityHealth;
    struct Case {
        const char* name;
        int refusedSends;  // 6 s apart, each renewal refused by the esports server
        bool outOfReach;   // then the community server out of reach for 40 s
    };
    const Case cases[] = {
        {"ten sends in a minute still refused", 10, false},
        {"a send cut off on the way", 0, true},
        {"a send refused, then one cut off on the way", 1, true},
    };
    // The refused session's sign-in, the cached session's renewal refused, a
    // fresh community sign-in and the esports server's refusal of its session.
    const ChatCosts refusedRenewal{0, 2, 2, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<esportstest::EsportsCommunitySignIn> signIns;
        ASSERT_NO_FATAL_FAILURE(startOfflineAfterARefusedRenewal(signIns));
        auto& community = signIns->community();
        const auto& manager = engine()->manager();
        syncClocks();
        const auto start = costs(community);
        std::vector<std::string> written;
        const auto send = [&](const std::string& text) {
            auto message = ownMessage(text);
            engine()->sendMessage(message);
            written.push_back(*message->localMessageId);
        };
        for (int i = 0; i < c.refusedSends; ++i) {
            if (i > 0) RunLoop::main().advance(6);
            const auto before = costs(community);
            send("被拒" + std::to_string(i));
            ASSERT_TRUE(testenv::settle());
            EXPECT_EQ(costs(community) - before, refusedRenewal) << "send " << i;
        }
        // Half a minute without an action asks nothing.
        const auto idle = costs(community);
        for (int step = 0; step < 6; ++step) {
            RunLoop::main().advance(5);
            ASSERT_TRUE(testenv::settle());
        }
        EXPECT_EQ(costs(community) - idle, ChatCosts{}) << "on a timer";

        signIns->confirmNewSessions(true);
        if (c.outOfReach) {
            signIns->setHealth(CommunityHealth::Unreachable);
            send("够不着");
            for (int step = 0; step < 10; ++step) {
                RunLoop::main().advance(4);
                ASSERT_TRUE(testenv::settle());
            }
            EXPECT_EQ(manager->connectAttempts(), start.connects) << "nothing connects without a token";
            EXPECT_EQ(manager->state(), State::Starting);
            signIns->setHealth(CommunityHealth::Well);
            syncClocks();
            double waited = 0;
            while (listener->connects == 0 && waited < 2 * MQTTSessionManager::kMaxReconnectDelay) {
                RunLoop::main().advance(1);
                waited += 1;
                ASSERT_TRUE(testenv::settle());
            }
            EXPECT_LE(waited, MQTTSessionManager::kMaxReconnectDelay) << "back by itself";
        } else {
            send("终于");
        }
        EXPECT_TRUE(testenv::waitFor([&] { return listener->sent.size() == written.size(); })) << broker.log();
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(listener->connects, 1);
        EXPECT_EQ(manager->connectAttempts(), start.connects + 1);
        EXPECT_EQ(listener->sent, written) << "every message delivered, in order";
        EXPECT_TRUE(listener->failed.empty());
        EXPECT_TRUE(pendingMap().empty());

        signOut();
        OVChatMessageManager::resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        ASSERT_TRUE(testenv::settle());
    }
    EXPECT_EQ(passwordlessLogins(), 0u) << broker.log();
}

TEST_F(ChatEngineBrokerTest, ClearingOrDeletingAConversationTellsListenersInOrder) {
    signInAndConnect();
    auto peerSide = chattest::ChatPeer::make(kPeerUid, broker);
    auto& other = *peerSide;
    ASSERT_TRUE(other.connectAndWait());
    other.send(kOwnUid, "C0000000-0000-4000-8000-000000000001", "hi", RunLoop::main().now());
    ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == 1; }));

    engine()->deleteChatHistoryForSessionId(peer, false);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"history " + peer, "recent " + peer}));
    Ref<OVChatMessageEntity> recent;
    OVChatDatabaseUtil::instance()->geRecentMessageForSession(peer, [&](const auto& row) { recent = row; });
    ASSERT_TRUE(testenv::settle());
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->msgType, OVChatMessageEntity::kTypeHistoryCleared);

    listener->events.clear();
    engine()->setMessageHasRed(peer);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(listener->events, std::vector<std::string>{"read " + peer});
    EXPECT_EQ(listener->totals.back(), 0);
}

TEST_F(ChatEngineBrokerTest, AShareCardIsStoredReadAndPublished) {
    signInAndConnect();
    auto peerSide = chattest::ChatPeer::make(kPeerUid, broker);
    auto& other = *peerSide;
    ASSERT_TRUE(other.connectAndWait());
    OVChatShareHelper::shareInfoToUid(kPeerUid, nullptr, nullptr);  // no model: nothing
    auto model = New<OVChatShareModel>("Cup of Vellmoor", "", "app://com.wq.orvyn/match?id=12", "[应用内分享] 全民赛");
    OVChatShareHelper::shareInfoToUid(kPeerUid, model, nullptr);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->sent.size() == 1 && other.received.size() == 1; }));
    auto card = JsonReader::parse(other.received[0]["content"].get<std::string>());
    ASSERT_TRUE(card);
    EXPECT_EQ((*card)["photo"], "");
    EXPECT_EQ((*card)["url"], "app://com.wq.orvyn/match?id=12");
    EXPECT_EQ(other.received[0]["type"], 7);
    auto rows = storedMessages(peer);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->isRead, 1);
    EXPECT_EQ(rows[0]->state, 2u);
    EXPECT_EQ(OVChatDatabaseUtil::instance()->getUnReadMessagesCount(), 0);
}

TEST_F(ChatEngineBrokerTest, RedPacketCopiesNeverGoOnTheWire) {
    signInAndConnect();
    auto peerSide = chattest::ChatPeer::make(kPeerUid, broker);
    auto& other = *peerSide;
    ASSERT_TRUE(other.connectAndWait());
    auto packet = ownMessage("恭喜");
    packet->msgType = OVChatMessageEntity::kTypeRedPacket;
    packet->md5 = "5e7c2a90d41b4f86a3c19e0b27d6f418";
    packet->money = 100;
    packet->state = OVChatMessageEntity::kStateSent;
    auto notice = ownMessage("领取红包");
    notice->msgType = OVChatMessageEntity::kTypeRedPacketTaken;
    notice->md5 = "5e7c2a90d41b4f86a3c19e0b27d6f418";
    notice->state = OVChatMessageEntity::kStateSent;
    engine()->sendMessage(packet);
    engine()->reSendMessage(packet);
    engine()->sendMessage(notice);
    engine()->reSendMessage(notice);
    EXPECT_TRUE(pendingMap().empty());
    auto text = ownMessage("hello");
    engine()->sendMessage(text);
    ASSERT_TRUE(testenv::waitFor([&] { return listener->sent.size() == 1 && other.received.size() == 1; }));
    testenv::settle();
    ASSERT_EQ(other.received.size(), 1u);
    EXPECT_EQ(other.received[0]["content"], "hello");
    EXPECT_EQ(listener->sent, std::vector<std::string>{*text->localMessageId});
    EXPECT_TRUE(listener->failed.empty()) << "a copy the server delivers is not failed either";
}

}  // namespace

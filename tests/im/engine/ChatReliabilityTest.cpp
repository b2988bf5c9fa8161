// Two users converse while the broker is killed and restarted, also with
// messages in flight: every message arrives, is stored and announced exactly
// once, own messages end sent, and nothing is left pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>

#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "ChatEngineTestSupport.h"
#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "foundation/WholeNumber.h"
#include "support/TestEnvironment.h"

namespace {

using chattest::kOwnUid;
using chattest::kPeerUid;
using State = MQTTSessionManager::State;

class ChatReliabilityTest : public chattest::ChatEngineFixture {
protected:
    // The own user signed in and the peer connected, both subscribed; null
    // (with the failure) when either did not get there.
    std::shared_ptr<chattest::ChatPeer> signInWithPeer() {
        signIn();
        if (!testenv::waitFor([&] { return engine()->manager()->isSubscribed(own); })) {
            ADD_FAILURE() << broker.log();
            return nullptr;
        }
        auto peer = chattest::ChatPeer::make(kPeerUid, broker);
        if (!peer->connectAndWait()) return nullptr;
        return peer;
    }
    // Kills the broker and waits until both sides saw it go.
    bool killBroker(const chattest::ChatPeer& peer) {
        broker.kill();
        return testenv::waitFor([&] { return engine()->manager()->state() != State::Connected && !peer.connected(); });
    }
    // Restarts it on its port; both retry on the run loop's clock (a close
    // soon after connecting waits longest).
    bool restartBroker() {
        std::string why;
        if (!broker.restart(&why)) {
            ADD_FAILURE() << why;
            return false;
        }
        broker.setClock(static_cast<std::int64_t>(RunLoop::main().now() + MQTTSessionManager::kQuickCloseDelay));
        RunLoop::main().advance(MQTTSessionManager::kQuickCloseDelay + 1);
        return true;
    }
    static std::set<std::string> idsAt(const chattest::ChatPeer& peer) {
        std::set<std::string> ids;
        for (const auto& wire : peer.received) ids.insert(wire.value("messageId", ""));
        return ids;
    }
    // The conversation holds each message once; own rows are sent.
    void expectStoredOnce(std::multiset<std::string> expected) {
        std::multiset<std::string> stored;
        for (const auto& row : storedMessages(peerText)) {
            stored.insert(*row->localMessageId);
            if (row->senderId == own) { EXPECT_EQ(row->state, 2u) << *row->localMessageId; }
        }
        EXPECT_EQ(stored, expected);
    }
    static Ref<OVChatMessageManager> engine() { return OVChatMessageManager::instance(); }

    const std::string own = std::to_string(kOwnUid);
    const std::string peerText = std::to_string(kPeerUid);
};

// How many kills the repeated kill test makes: a few here, hundreds when
// OV_CHAT_KILL_RUNS asks for them (a loss of 1 in 20 kills needs that many to show).
int chatKillRuns(int ciRuns) {
    const char* asked = std::getenv("OV_CHAT_KILL_RUNS");
    return str::wholeNumber<int>(asked ? asked : "", 1, 100000).value_or(ciRuns);
}

TEST_F(ChatReliabilityTest, EveryMessageArrivesOnceAcrossBrokerRestarts) {
    constexpr int kRounds = 3;
    constexpr int kPerSide = 4;
    auto engine = OVChatMessageManager::instance();
    auto peer = signInWithPeer();
    ASSERT_TRUE(peer);

    std::vector<std::string> ownIds;
    std::vector<std::string> peerIds;
    auto sendBoth = [&](int round, int from, int to) {
        for (int i = from; i < to; ++i) {
            auto message = ownMessage("own " + std::to_string(round) + "." + std::to_string(i));
            ownIds.push_back(*message->localMessageId);
            engine->sendMessage(message);
            const std::string id = "F0000000-0000-4000-8000-" + std::to_string(100000000000 + round * 100 + i);
            peerIds.push_back(id);
            peer->send(kOwnUid, id, "peer " + id, RunLoop::main().now());
        }
    };

    for (int round = 0; round < kRounds; ++round) {
        sendBoth(round, 0, kPerSide / 2);
        // Those sent before the kill are let through first: this test is about
        // messages written while the broker is down (the next one kills with
        // messages in flight).
        const std::size_t ownBefore = ownIds.size();
        const std::size_t peerBefore = peerIds.size();
        ASSERT_TRUE(testenv::waitFor([&] {
            return listener->sent.size() == ownBefore && listener->received.size() == peerBefore;
        }));
        ASSERT_TRUE(killBroker(*peer));
        sendBoth(round, kPerSide / 2, kPerSide);  // while the broker is down
        ASSERT_TRUE(restartBroker());
        ASSERT_TRUE(testenv::waitFor([&] {
            return engine->manager()->isSubscribed(own) && peer->session->isSubscribed(peerText);
        })) << broker.log();
    }
    // One wire object published twice shows once.
    peer->send(kOwnUid, peerIds.back(), "peer again", RunLoop::main().now());
    const std::string last = "F0000000-0000-4000-8000-999999999999";
    peerIds.push_back(last);
    peer->send(kOwnUid, last, "last", RunLoop::main().now());

    // The peer is a bare client, whose arrivals settling does not wait for.
    const std::set<std::string> ownSet(ownIds.begin(), ownIds.end());
    ASSERT_TRUE(testenv::waitFor([&] {
        const auto peerHas = idsAt(*peer);
        return listener->sent.size() >= ownIds.size() &&
               std::find(listener->received.begin(), listener->received.end(), last) != listener->received.end() &&
               std::includes(peerHas.begin(), peerHas.end(), ownSet.begin(), ownSet.end());
    }, 30.0)) << listener->sent.size() << "/" << ownIds.size() << " sent, " << listener->received.size() << "/"
              << peerIds.size() << " received\n"
              << broker.log();
    testenv::settle();

    // Announced once each, in any order.
    std::multiset<std::string> announced(listener->received.begin(), listener->received.end());
    EXPECT_EQ(announced, std::multiset<std::string>(peerIds.begin(), peerIds.end()));
    std::multiset<std::string> acknowledged(listener->sent.begin(), listener->sent.end());
    EXPECT_EQ(acknowledged, std::multiset<std::string>(ownIds.begin(), ownIds.end()));
    std::multiset<std::string> expected(ownIds.begin(), ownIds.end());
    expected.insert(peerIds.begin(), peerIds.end());
    expectStoredOnce(expected);
    EXPECT_TRUE(pendingMap().empty());
    EXPECT_TRUE(engine->manager()->getAllFlowsMessageId().empty());
    // The peer got every own message at least once (it is a bare client).
    EXPECT_EQ(idsAt(*peer), ownSet);
    EXPECT_EQ(OVChatDatabaseUtil::instance()->getUnReadMessagesCount(), static_cast<std::int64_t>(peerIds.size()));
}

TEST_F(ChatReliabilityTest, MessagesInFlightWhenTheBrokerDiesAreNeitherLostNorDisordered) {
    constexpr int kRounds = 8;
    constexpr int kBurst = 6;
    auto engine = OVChatMessageManager::instance();
    auto peer = signInWithPeer();
    ASSERT_TRUE(peer);

    std::vector<std::string> ownIds;
    std::vector<std::string> peerIds;
    // The peer's messages a second apart in the past, in the order it writes them.
    const double firstPeerTime = RunLoop::main().now() - 10000;
    for (int round = 0; round < kRounds; ++round) {
        const int peerAckedBefore = peer->delivered;
        const std::size_t ownAckedBefore = listener->sent.size();
        for (int i = 0; i < kBurst; ++i) {
            auto message = ownMessage("own " + std::to_string(round) + "." + std::to_string(i));
            ownIds.push_back(*message->localMessageId);
            engine->sendMessage(message);
            const std::string id = "F1000000-0000-4000-8000-" + std::to_string(100000000000 + round * 100 + i);
            peer->send(kOwnUid, id, "peer " + id, firstPeerTime + static_cast<double>(peerIds.size()));
            peerIds.push_back(id);
        }
        // Killed as soon as the broker acknowledged the first of each burst: the
        // rest are in flight, and the acknowledged ones are not yet saved by it.
        ASSERT_TRUE(testenv::waitFor([&] {
            return peer->delivered > peerAckedBefore && listener->sent.size() > ownAckedBefore;
        })) << broker.log();
        ASSERT_TRUE(killBroker(*peer));
        ASSERT_TRUE(restartBroker());
        // Both sides see every message of the round acknowledged before the next kill.
        ASSERT_TRUE(testenv::waitFor([&] {
            return listener->sent.size() == ownIds.size() && peer->delivered == static_cast<int>(peerIds.size()) &&
                   engine->manager()->isSubscribed(own) && peer->session->isSubscribed(peerText);
        }, 30.0)) << listener->sent.size() << "/" << ownIds.size() << " and " << peer->delivered << "/"
                  << peerIds.size() << " acknowledged\n" << broker.log();
    }
    // Both ways: the peer is a bare client, whose arrivals settling does not wait for.
    const std::set<std::string> ownSet(ownIds.begin(), ownIds.end());
    ASSERT_TRUE(testenv::waitFor([&] {
        std::set<std::string> seen(listener->received.begin(), listener->received.end());
        const auto peerHas = idsAt(*peer);
        return seen.size() == peerIds.size() &&
               std::includes(peerHas.begin(), peerHas.end(), ownSet.begin(), ownSet.end());
    }, 30.0)) << listener->received.size() << "/" << peerIds.size() << " received, " << idsAt(*peer).size() << "/"
              << ownSet.size() << " at the peer\n" << broker.log();
    testenv::settle();

    // Every message the peer saw acknowledged: announced once, stored once, in its order.
    std::multiset<std::string> announced(listener->received.begin(), listener->received.end());
    EXPECT_EQ(announced, std::multiset<std::string>(peerIds.begin(), peerIds.end()));
    std::vector<std::string> storedFromPeer;
    for (const auto& row : storedMessages(peerText)) {
        if (row->senderId == peerText) storedFromPeer.push_back(*row->localMessageId);
    }
    EXPECT_EQ(storedFromPeer, peerIds);
    // Every own message acknowledged reached the peer (a bare client: at least once).
    EXPECT_EQ(idsAt(*peer), ownSet);
    EXPECT_TRUE(pendingMap().empty());
}

// The broker killed a few milliseconds after a burst of sends, with
// messages on their way both ways (or from the own side only), restarted on
// its port, and both sides reconnect: every message its sender saw
// acknowledged reaches the other side, and the app announces and stores each
// once.
TEST_F(ChatReliabilityTest, AcknowledgedMessagesOutliveKillsAtEveryMomentAfterASend) {
    struct Moment {
        int millis;
        bool peerSends;
    };
    const Moment moments[] = {{0, true}, {1, true}, {2, true}, {5, true}, {0, false}};
    constexpr int kBurst = 4;
    const int runs = chatKillRuns(static_cast<int>(std::size(moments)));
    auto engine = OVChatMessageManager::instance();
    auto peer = signInWithPeer();
    ASSERT_TRUE(peer);

    std::vector<std::string> ownIds;
    std::vector<std::string> peerIds;
    std::vector<std::string> losses;  // one line per run that lost a message
    std::vector<std::string> lostOwnIds;  // stored as sent, never at the peer
    std::size_t lostPeerIds = 0;
    for (int run = 0; run < runs; ++run) {
        const Moment& moment = moments[run % std::size(moments)];
        for (int i = 0; i < kBurst; ++i) {
            auto message = ownMessage("own " + std::to_string(run) + "." + std::to_string(i));
            ownIds.push_back(*message->localMessageId);
            engine->sendMessage(message);
            if (!moment.peerSends) continue;
            const std::string id = "F2000000-0000-4000-8000-" + std::to_string(100000000000 + run * 100 + i);
            peerIds.push_back(id);
            peer->send(kOwnUid, id, "peer " + id, RunLoop::main().now());
        }
        // The moment of the kill is real time after the last send: the
        // network threads and the broker run meanwhile.
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(moment.millis);
        RunLoop::main().runUntil([&] { return std::chrono::steady_clock::now() >= killAt; }, 1.0);
        ASSERT_TRUE(killBroker(*peer));
        // The token the esports server hands out meanwhile (hundreds of runs outlive one).
        OVPostApiData::sharedInstance()->setEsportToken(chattest::chatPeerToken(kOwnUid));
        ASSERT_TRUE(restartBroker());
        const std::size_t ownSent = ownIds.size() + lostOwnIds.size();
        const int peerSent = static_cast<int>(peerIds.size() + lostPeerIds);
        ASSERT_TRUE(testenv::waitFor([&] {
            return listener->sent.size() == ownSent && peer->delivered == peerSent &&
                   engine->manager()->isSubscribed(own) && peer->session->isSubscribed(peerText);
        }, 30.0)) << "run " << run << ": " << listener->sent.size() << "/" << ownSent << " and " << peer->delivered
                  << "/" << peerSent << " acknowledged\n" << broker.log();
        // Everything is acknowledged: what has not arrived a while later never
        // will. The while is as long as the waits above: only a loss waits it out,
        // and a loaded machine can take seconds to hand a redelivery over.
        const auto allArrived = [&] {
            const auto peerHas = idsAt(*peer);
            const std::set<std::string> engineHas(listener->received.begin(), listener->received.end());
            return std::all_of(ownIds.begin(), ownIds.end(), [&](const auto& id) { return peerHas.count(id); }) &&
                   std::all_of(peerIds.begin(), peerIds.end(), [&](const auto& id) { return engineHas.count(id); });
        };
        if (RunLoop::main().runUntil(allArrived, 30.0)) continue;
        const auto peerHas = idsAt(*peer);
        const std::set<std::string> engineHas(listener->received.begin(), listener->received.end());
        std::string lost;
        for (const auto& id : ownIds) {
            if (!peerHas.count(id)) lost += " own " + id;
        }
        for (const auto& id : peerIds) {
            if (!engineHas.count(id)) lost += " peer's " + id;
        }
        losses.push_back("run " + std::to_string(run) + " (kill " + std::to_string(moment.millis) + " ms" +
                         (moment.peerSends ? "" : ", peer silent") + "):" + lost);
        // Counted once: later runs look for their own messages only.
        for (const auto& id : ownIds) {
            if (!peerHas.count(id)) lostOwnIds.push_back(id);
        }
        std::erase_if(ownIds, [&](const auto& id) { return !peerHas.count(id); });
        lostPeerIds += std::erase_if(peerIds, [&](const auto& id) { return !engineHas.count(id); });
    }
    testenv::settle();
    std::string report;
    for (const auto& line : losses) report += line + "\n";
    EXPECT_TRUE(losses.empty()) << losses.size() << " of " << runs << " runs lost messages:\n" << report;

    // Announced and stored once each; own rows sent; nothing pending.
    std::multiset<std::string> announced(listener->received.begin(), listener->received.end());
    EXPECT_EQ(announced, std::multiset<std::string>(peerIds.begin(), peerIds.end()));
    std::multiset<std::string> expected(ownIds.begin(), ownIds.end());
    expected.insert(lostOwnIds.begin(), lostOwnIds.end());
    expected.insert(peerIds.begin(), peerIds.end());
    expectStoredOnce(expected);
    EXPECT_TRUE(pendingMap().empty());
    EXPECT_TRUE(engine->manager()->getAllFlowsMessageId().empty());
}

}  // namespace

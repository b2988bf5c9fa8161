// A message redelivered on a new connection while its first copy is still
// being stored: the copy is answered with that store's outcome, so a store
// that fails leaves the message unacknowledged and the broker brings it
// again. The store is held on its queue, the connection renewed under it.
//
// OV_CHAT_REDELIVERY_RUNS sets how often each case repeats (3 by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "ChatEngineTestSupport.h"
#include "core/Bytes.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "foundation/WholeNumber.h"
#include "sqlite/SqlDatabase.h"
#include "support/TestEnvironment.h"

namespace {

using chattest::kOwnUid;
using chattest::kPeerUid;
using State = MQTTSessionManager::State;

// Stands between the session manager and the engine's own listener,
// keeping what the broker delivered. Counted by message: an earlier message
// kept after a later one arrived may come again on the next connection too,
// since acknowledgements leave the connection in their order.
struct ChatRedeliveryCounter : MQTTSessionManagerDelegate {
    Weak<MQTTSessionManagerDelegate> engine;
    std::vector<std::string> payloads;
    int deliveredOf(const std::string& id) const {
        return static_cast<int>(std::count_if(payloads.begin(), payloads.end(), [&](const std::string& payload) {
            return payload.find(id) != std::string::npos;
        }));
    }
    void receiveMessage(const Bytes& data, const std::string& topic, bool retained,
                        std::function<void(bool kept)> kept) override {
        payloads.emplace_back(asStringView(data));
        if (auto inner = engine.lock()) inner->receiveMessage(data, topic, retained, std::move(kept));
    }
    void messageDelivered(std::uint16_t msgId) override {
        if (auto inner = engine.lock()) inner->messageDelivered(msgId);
    }
};

// Holds the store's queue until released (at the latest when it goes).
class ChatStoreHold {
public:
    ChatStoreHold() {
        OVChatDatabaseUtil::instance()->databaseMessageQueue()->async(
            [opened = opened_.get_future().share()] { opened.wait(); });
    }
    ~ChatStoreHold() { release(); }
    void release() {
        if (released_) return;
        released_ = true;
        opened_.set_value();
    }

private:
    std::promise<void> opened_;
    bool released_ = false;
};

// A message id of its case and number.
std::string chatRedeliveryId(char lead, std::int64_t number) {
    return std::string(1, lead) + "0000000-0000-4000-8000-" + std::to_string(100000000000 + number);
}

int chatRedeliveryRuns() {
    const char* text = std::getenv("OV_CHAT_REDELIVERY_RUNS");
    return str::wholeNumber<int>(text ? text : "", 1, 100000).value_or(3);
}

class ChatRedeliveryTest : public chattest::ChatEngineFixture {
protected:
    Ref<OVChatMessageManager> engine() { return OVChatMessageManager::instance(); }
    const Ref<MQTTSessionManager>& session() { return engine()->manager(); }

    void signInAndConnect() {
        signIn();
        ASSERT_TRUE(testenv::waitFor([&] { return session()->isSubscribed(own); })) << broker.log();
        counter->engine = session()->delegate();
        session()->setDelegate(counter);
        peer = chattest::ChatPeer::make(kPeerUid, broker);
        ASSERT_TRUE(peer->connectAndWait());
    }
    // The store refuses the messages whose text is "refused" while `refusing`.
    void refuse(bool refusing) {
        auto db = New<SqlDatabase>(*OVChatDatabaseUtil::dbFilePath());
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->executeStatements(refusing ? "CREATE TRIGGER refuse_marked BEFORE INSERT ON message "
                                                     "WHEN NEW.content = 'refused' "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                                   : "DROP TRIGGER refuse_marked;"));
        db->close();
    }
    // The peer's message arrives while the store is held, and again on a new
    // connection; the store's outcome comes only after that.
    void redeliverWhileStoring(const std::string& id, const std::string& text, ChatStoreHold& hold) {
        peer->send(kOwnUid, id, text, RunLoop::main().now());
        ASSERT_TRUE(testenv::waitFor([&] { return counter->deliveredOf(id) == 1; })) << broker.log();
        session()->disconnect();
        session()->connectToLast();
        ASSERT_TRUE(testenv::waitFor([&] { return counter->deliveredOf(id) == 2; })) << broker.log();
        hold.release();
    }
    std::size_t storedCount(const std::string& id) {
        auto rows = storedMessages(peerText);
        return static_cast<std::size_t>(
            std::count_if(rows.begin(), rows.end(), [&](const auto& row) { return row->localMessageId == id; }));
    }

    const std::string own = std::to_string(kOwnUid);
    const std::string peerText = std::to_string(kPeerUid);
    std::shared_ptr<ChatRedeliveryCounter> counter = std::make_shared<ChatRedeliveryCounter>();
    std::shared_ptr<chattest::ChatPeer> peer;
};

TEST_F(ChatRedeliveryTest, ACopyOfAMessageWhoseStoreFailsIsNotAcknowledgedAndTheMessageComesAgain) {
    signInAndConnect();
    const int runs = chatRedeliveryRuns();
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string id = chatRedeliveryId('A', run);
        refuse(true);
        {
            ChatStoreHold hold;
            redeliverWhileStoring(id, "refused", hold);
        }
        // The copy's answer is the failed store's: the new connection drops
        // without acknowledging it.
        ASSERT_TRUE(testenv::waitFor([&] { return session()->state() != State::Connected; })) << broker.log();
        testenv::settle();
        EXPECT_EQ(storedCount(id), 0u);
        refuse(false);
        RunLoop::main().advance(session()->reconnectDelay() + 0.5);
        ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == static_cast<std::size_t>(run) + 1; }))
            << "the broker did not bring the message again\n"
            << broker.log();
        ASSERT_TRUE(testenv::waitFor([&] { return session()->isSubscribed(own); })) << broker.log();
        testenv::settle();
        EXPECT_EQ(listener->received.back(), id);
        EXPECT_EQ(storedCount(id), 1u);
    }
    EXPECT_EQ(listener->received.size(), static_cast<std::size_t>(runs));
}

TEST_F(ChatRedeliveryTest, ACopyOfAMessageWhoseStoreSucceedsIsAcknowledgedAndNothingIsKeptTwice) {
    signInAndConnect();
    const int runs = chatRedeliveryRuns();
    for (int run = 0; run < runs; ++run) {
        const std::string id = chatRedeliveryId('B', run);
        SCOPED_TRACE(id);
        {
            ChatStoreHold hold;
            redeliverWhileStoring(id, "kept", hold);
        }
        const auto announced = static_cast<std::size_t>(2 * run);
        ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == announced + 1; }));
        ASSERT_TRUE(testenv::waitFor([&] { return session()->isSubscribed(own); })) << broker.log();
        // A later message arrives after it: the copy was acknowledged, not left waiting.
        const std::string marker = chatRedeliveryId('C', run);
        peer->send(kOwnUid, marker, "marker", RunLoop::main().now());
        ASSERT_TRUE(testenv::waitFor([&] { return listener->received.size() == announced + 2; }));
        testenv::settle();
        EXPECT_EQ(listener->received[listener->received.size() - 2], id);
        EXPECT_EQ(listener->received.back(), marker);
        EXPECT_EQ(storedCount(id), 1u);
        EXPECT_EQ(session()->state(), State::Connected);
    }
}

}  // namespace

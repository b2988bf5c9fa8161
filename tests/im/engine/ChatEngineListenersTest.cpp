/*
 * Checks who hears the chat engine's news, and when, by registering counting listeners and calling
 * the engine's notifying methods directly. The engine is one shared instance, so the fixture
 * resets it around each test. Unread totals are expected within the call itself, while deletion
 * and contact news must wait until the run loop has turned.
 */
#include <gtest/gtest.h>

#include "99_im/OVChatMessageManager.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "support/TestEnvironment.h"

namespace {

struct CountingChatListener : OVChatMessageManagerDelegate {
    int totals = 0;
    std::vector<std::string> events;
    void messageNoReadHasTotalChange(std::int64_t) override { ++totals; }
    void deleteChatMessageMayChangeRecentMessage(const std::string& session) override {
        events.push_back("deleted " + session);
    }
    void notiHasUpdateContact(const Ref<OVChatUserInfoEntity>& contact) override {
        events.push_back("contact " + std::to_string(contact->uid));
    }
};

class ChatEngineListenersTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps listeners left by another test out of the counts, and leaves
    // none behind for the next one.
    void SetUp() override { OVChatMessageManager::resetForTesting(); }
    void TearDown() override { OVChatMessageManager::resetForTesting(); }
};

TEST_F(ChatEngineListenersTest, TwiceAddedHearsTwiceAndOneRemovalDropsBothAndTheDead) {
    auto engine = OVChatMessageManager::instance();
    auto twice = std::make_shared<CountingChatListener>();
    auto other = std::make_shared<CountingChatListener>();
    auto gone = std::make_shared<CountingChatListener>();
    engine->addDelegate(twice);
    engine->addDelegate(twice);
    engine->addDelegate(gone);
    engine->addDelegate(other);
    engine->addDelegate(Weak<OVChatMessageManagerDelegate>());  // nil: ignored
    // Entries are counted, not distinct listeners: two for twice, one each for gone and other,
    // none for the empty pointer, making 4.
    EXPECT_EQ(engine->delegateCount(), 4u);
    // This drops the test's only strong reference, but the dead entry stays in the list until a
    // removal sweeps it out.
    gone.reset();

    engine->messageNoReadTotalChanged(3);
    EXPECT_EQ(twice->totals, 2);
    EXPECT_EQ(other->totals, 1);

    engine->removeDelegate(twice.get());
    EXPECT_EQ(engine->delegateCount(), 1u);  // both boxes and the dead one
    engine->removeDelegate(nullptr);
    EXPECT_EQ(engine->delegateCount(), 1u);
}

TEST_F(ChatEngineListenersTest, SignOutSilencesEveryListenerUntilItRegistersAgain) {
    auto engine = OVChatMessageManager::instance();
    auto listener = std::make_shared<CountingChatListener>();
    engine->addDelegate(listener);
    engine->logoutDealForMessageManager();
    engine->messageNoReadTotalChanged(1);
    // Totals arrive synchronously, as the first test relies on, so zero here is meaningful without
    // waiting.
    EXPECT_EQ(listener->totals, 0);
    EXPECT_EQ(engine->delegateCount(), 0u);
}

TEST_F(ChatEngineListenersTest, DeletionAndContactNewsArriveAfterTheCallersTurn) {
    auto engine = OVChatMessageManager::instance();
    auto listener = std::make_shared<CountingChatListener>();
    engine->addDelegate(listener);
    engine->deleteChatMessageMayChangeRecentMessage("7");
    engine->notiHasUpdateContact(New<OVChatUserInfoEntity>(9, "", 0, "n", "", std::vector<std::int64_t>{}));
    // Checked before settle lets queued work run; a listener called inside either method would
    // already have an event.
    EXPECT_TRUE(listener->events.empty());
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(listener->events.size(), 2u);
    // Searching instead of comparing by index leaves the order of the two deliveries open.
    EXPECT_NE(std::find(listener->events.begin(), listener->events.end(), "deleted 7"), listener->events.end());
    EXPECT_NE(std::find(listener->events.begin(), listener->events.end(), "contact 9"), listener->events.end());
}

}  // namespace

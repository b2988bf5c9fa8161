// Messages whose numbers or keys are spelt to mislead, handed to the engine
// as the broker would deliver them had it let them through: none is filed.
#include <gtest/gtest.h>

#include <map>

#include "99_im/OVChatMessageManager.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "ChatEngineTestSupport.h"
#include "core/Bytes.h"
#include "support/ChatHostileValues.h"
#include "support/TestEnvironment.h"

namespace {

// The values peer and own are uids in decimal text, the form used for session ids, sender ids and
// topics alike.
class ChatEngineHostileTest : public chattest::ChatEngineFixture {
protected:
    const std::string peer = std::to_string(chattest::kPeerUid);
    const std::string own = std::to_string(chattest::kOwnUid);
};

TEST_F(ChatEngineHostileTest, MessagesSpeltToMisleadAreDropped) {
    signIn();
    auto engine = OVChatMessageManager::instance();
    ASSERT_EQ(engine->getDeviceId(), own);
    auto hostile = ChatHostileValues::playerMessages(peer, own);
    const auto packets = ChatHostileValues::redPacketMessages(peer, own);
    hostile.insert(hostile.end(), packets.begin(), packets.end());
    std::map<std::string, std::string> names;  // message id -> case
    for (const auto& message : hostile) {
        // The id runs from "hostile-" to the next quote, so each hostile payload must contain that
        // word. The map only serves to name the case in a failure.
        const auto at = message.payload.find("hostile-");
        names[message.payload.substr(at, message.payload.find('"', at) - at)] = message.name;
        engine->handleMessage(toBytes(message.payload), own, false);
    }
    // A valid message goes in last, giving the wait below something to end on; silence alone could
    // not show that the others had been handled.
    engine->handleMessage(toBytes(ChatHostileValues::textMessage(peer, own, "marker")), own, false);
    ASSERT_TRUE(testenv::waitFor([&] { return !listener->received.empty(); }));
    testenv::settle();

    for (const auto& id : listener->received) EXPECT_EQ(id, "marker") << "filed: " << names[id];
    const auto rows = storedMessages(peer);
    // The listener might stay silent while a row is still written, so the store is checked as
    // well.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->localMessageId, std::optional<std::string>("marker"));
    EXPECT_EQ(rows[0]->msgType, 0u);
}

}  // namespace

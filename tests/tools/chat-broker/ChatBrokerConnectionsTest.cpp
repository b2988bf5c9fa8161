// The players' connections and their tokens' ends, as the plugin's login,
// delivery, close and tick events see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatBrokerConnections.h"

namespace {

TEST(ChatBrokerConnectionsTest, EachConnectionEndsWithItsOwnTokenUntilItCloses) {
    ChatBrokerConnections connections;
    const int first = 0;
    const int second = 0;
    const int other = 0;
    connections.signedIn(&first, "3101", 1000);
    connections.signedIn(&other, "3202", 2000);
    EXPECT_FALSE(connections.ended(&first, 999));
    EXPECT_TRUE(connections.ended(&first, 1000));
    EXPECT_FALSE(connections.ended(&other, 1000));

    // A new login of the client id, checked while the connection it replaces
    // is open: each keeps its own end, and the old one's close leaves the new one.
    connections.signedIn(&second, "3101", 3000);
    EXPECT_TRUE(connections.ended(&first, 1000));
    EXPECT_FALSE(connections.ended(&second, 2999));
    connections.closed(&first);
    EXPECT_FALSE(connections.ended(&first, 5000));
    EXPECT_TRUE(connections.ended(&second, 3000));

    // The tick takes the ended ones once; the rest stay until their end or close.
    EXPECT_EQ(connections.takeEnded(2500), std::vector<std::string>{"3202"});
    EXPECT_FALSE(connections.ended(&other, 2500));
    EXPECT_TRUE(connections.takeEnded(2999).empty());
    EXPECT_FALSE(connections.empty());
    connections.closed(&second);
    EXPECT_TRUE(connections.empty());
    EXPECT_TRUE(connections.takeEnded(9999).empty());
}

}  // namespace

// The players' connections and their tokens' ends, as the plugin's login,
// delivery, close and tick events see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatBrokerConnections.h"

namespace {

TEST(ChatBrokerConnectionsTest, AConnectionEndsWithItsTokenAndTheCloseOfAReplacedOneLeavesItsSuccessor) {
    ChatBrokerConnections connections;
    const int first = 0;
    const int second = 0;
    const int other = 0;
    connections.signedIn(&first, "3101", 1000);
    connections.signedIn(&other, "3202", 2000);
    EXPECT_FALSE(connections.ended(&first, "3101", 999));
    EXPECT_TRUE(connections.ended(&first, "3101", 1000));
    EXPECT_FALSE(connections.ended(&first, "3202", 5000)) << "another client's entry";

    // A new login of the client id replaces the connection; the broker closes the old one afterwards.
    connections.signedIn(&second, "3101", 3000);
    connections.closed(&first, "3101");
    EXPECT_FALSE(connections.ended(&first, "3101", 5000));
    EXPECT_FALSE(connections.ended(&second, "3101", 2999));
    EXPECT_TRUE(connections.ended(&second, "3101", 3000));

    // The tick takes the ended ones once; the rest stay until their end or close.
    EXPECT_EQ(connections.takeEnded(2500), std::vector<std::string>{"3202"});
    EXPECT_FALSE(connections.ended(&other, "3202", 2500));
    EXPECT_TRUE(connections.takeEnded(2999).empty());
    EXPECT_FALSE(connections.empty());
    connections.closed(&second, "3101");
    EXPECT_TRUE(connections.empty());
    EXPECT_TRUE(connections.takeEnded(9999).empty());
}

}  // namespace

// The one-time red dots per signed-in user and feature: a tap sets only its
// own flag, another user starts with every dot, and the first user's flags
// come back with that user; nobody signed in stores nothing.
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/OVRedPacketTipUtil.h"

namespace {

class RedPacketTipFlagsTest : public communitytest::CommunityTest {};

TEST_F(RedPacketTipFlagsTest, FlagsBelongToOneUserAndOneFeature) {
    signInCommunity(501, "sid-501");
    for (std::uint32_t type : {1u, 2u, 3u}) EXPECT_FALSE(OVRedPacketTipUtil::isTipHasShowForType(type)) << type;
    OVRedPacketTipUtil::saveTipHasShowForType(3);
    EXPECT_TRUE(OVRedPacketTipUtil::isTipHasShowForType(3));
    EXPECT_FALSE(OVRedPacketTipUtil::isTipHasShowForType(1));
    EXPECT_EQ(OVRedPacketTipUtil::tipTypeKey(3), "501_redPacketTip_3");

    signInCommunity(502, "sid-502");
    EXPECT_FALSE(OVRedPacketTipUtil::isTipHasShowForType(3));
    OVRedPacketTipUtil::saveTipHasShowForType(2);

    signInCommunity(501, "sid-501b");
    EXPECT_TRUE(OVRedPacketTipUtil::isTipHasShowForType(3));
    EXPECT_FALSE(OVRedPacketTipUtil::isTipHasShowForType(2));
}

}  // namespace

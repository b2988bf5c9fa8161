// The posting gap read back from the stored time of the last send: a time no
// integer holds, or one still to come, never blocks posting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "community/OVPostApiData.h"
#include "community/editor/OVPostSendGap.h"
#include "core/Value.h"
#include "foundation/NSDate.h"
#include "storage/NSUserDefaults.h"

namespace {

TEST(PostSendGapTest, TheStoredTimeBlocksOnlyWithinTheGap) {
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);  // uid 0's entry
    auto defaults = NSUserDefaults::standardUserDefaults();
    const std::string key = OVPostSendGap::keyForUid(0);
    EXPECT_TRUE(OVPostSendGap::canSendNow()) << "nothing stored";
    const double now = std::floor(NSDate::now().timeIntervalSince1970());
    const std::pair<Value, bool> cases[] = {
        {Value(now), false},
        {Value(now - 60), false},
        {Value(now - 59.5), false},
        {Value(now - 61), true},
        {Value(1500000000.9), true},
        {Value("a text"), true},
        {Value(now + 3600), true},  // a clock set back: no send of this device
        {Value(1e300), true},
        {Value(-1e300), true},
        {Value(1e19), true},
        {Value(-9.3e18), true},
    };
    for (const auto& [stored, allowed] : cases) {
        defaults->setObject(key, stored);
        EXPECT_EQ(OVPostSendGap::canSendNow(), allowed) << stored.dump();
    }
    OVPostSendGap::recordSend();
    EXPECT_FALSE(OVPostSendGap::canSendNow());
}

}  // namespace

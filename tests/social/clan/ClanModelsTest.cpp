// The team models as the community server sends them, and the followed-team
// cache: its lists, its observers, sign-out, and what it loads after a
// sign-in.
#include <gtest/gtest.h>

#include "UserListTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVBattleHonorModel.h"
#include "community/model/OVBattleInfoModelRsp.h"
#include "community/model/OVBattleMemberModel.h"
#include "community/model/OVBattleModel.h"
#include "core/NSNotificationCenter.h"
#include "network/mapping/ModelMapper.h"
#include "session/OVSession.h"
#include "social/clan/OVClanFollowCache.h"
#include "storage/NSUserDefaults.h"

namespace {

// Tests the team models' JSON mapping and the shared cache of followed teams. The mapping test
// runs on its own; the others use the one OVClanFollowCache instance, which the fixture discards
// before and after each test so that no list or observer leaks between them. The cache is driven
// by direct calls, by the sign-in and sign-out notifications, and by the server's replies to 12-9
// (followed uids) and 12-1 (team accounts), which clanOk wraps with code 0.
Value clanOk(Value data) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }

class ClanModelsTest : public userhometest::UserListTest {
protected:
    void SetUp() override {
        UserListTest::SetUp();
        OVClanFollowCache::resetSharedInstanceForTesting();
    }
    void TearDown() override {
        OVClanFollowCache::resetSharedInstanceForTesting();
        UserListTest::TearDown();
    }
};


TEST(ClanModelMappingTest, TeamFieldsComeFromTheirOwnKeys) {
    const Value json{{"uid", 900},        {"username", "星河战队"}, {"name", "别名"}, {"icon", "http://x/i.png"},
                     {"fans", 12},        {"charm", 30},          {"info", "简介"}, {"is_follow", 1},
                     {"medal", {1, 16}}, {"add_time", 1500000000}};
    auto team = ModelMapper::modelOfClass<OVBattleModel>(json);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->uid, 900);
    EXPECT_EQ(team->name, "星河战队");
    EXPECT_EQ(team->fans, 12);
    EXPECT_EQ(team->charm, 30);
    // The reply says is_follow 1, yet the model stays false: the follow state is not taken from
    // this key.
    EXPECT_FALSE(team->is_follow);
    EXPECT_EQ(team->medal, Value({1, 16}));

    auto nameOnly = ModelMapper::modelOfClass<OVBattleModel>(Value{{"uid", 1}, {"name", "别名"}});
    ASSERT_TRUE(nameOnly);
    // "name" alone leaves the field empty; it does not serve as a fallback for "username".
    EXPECT_EQ(nameOnly->name, "");

    auto honour = ModelMapper::modelOfClass<OVBattleHonorModel>(
        Value{{"id", 7}, {"honorId", 99}, {"gamename", "春季赛"}, {"prize", "冠军"}, {"htime", "2016-05"}});
    ASSERT_TRUE(honour);
    // The value comes from "id" (7), and the "honorId" key (99) is ignored.
    EXPECT_EQ(honour->honorId, 7);
    EXPECT_EQ(honour->prize, "冠军");

    auto member = ModelMapper::modelOfClass<OVBattleMemberModel>(
        Value{{"uid", 5}, {"nickname", "青锋"}, {"avatar", ""}, {"remark", "打野"}});
    ASSERT_TRUE(member);
    EXPECT_EQ(member->nickname, "青锋");
    EXPECT_EQ(member->remark, "打野");
}

TEST_F(ClanModelsTest, FollowedListKeepsDuplicatesUntilOneUnfollow) {
    auto cache = OVClanFollowCache::instance();
    EXPECT_FALSE(cache->isFollowedWithUid(900));
    cache->addNewFollowWithUid(900);
    cache->addNewFollowWithUid(900);
    ASSERT_TRUE(cache->uidsArray());
    EXPECT_EQ(cache->uidsArray()->size(), 2u);
    // One removal drops both copies; taking out a single one would leave the team followed after
    // an unfollow.
    cache->removeFollowWithUid(900);
    EXPECT_FALSE(cache->isFollowedWithUid(900));
}

TEST_F(ClanModelsTest, ObserversAreHeldWeaklyAndOncePerObject) {
    auto cache = OVClanFollowCache::instance();
    int first = 0;
    int second = 0;
    auto kept = New<NSObject>();
    cache->addFollowChangedObserver(kept, [&](OVClanFollowCache&) { ++first; });
    // Registering the same object again replaces its block, so first stays 0 and second becomes 1.
    cache->addFollowChangedObserver(kept, [&](OVClanFollowCache&) { ++second; });
    {
        auto gone = New<NSObject>();
        cache->addFollowChangedObserver(gone, [&](OVClanFollowCache&) { ADD_FAILURE() << "a released observer was told"; });
    }
    cache->addNewFollowWithUid(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(cache->observerCount(), 1u);
}

TEST_F(ClanModelsTest, SignOutForgetsFollowsButKeepsTeamAccounts) {
    auto cache = OVClanFollowCache::instance();
    cache->setClanHosterUids({900, 901});
    cache->addNewFollowWithUid(900);
    auto kept = New<NSObject>();
    cache->addFollowChangedObserver(kept, [](OVClanFollowCache&) {});
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    // After sign-out there is no list at all, rather than an empty one.
    EXPECT_FALSE(cache->uidsArray());
    EXPECT_EQ(cache->observerCount(), 0u);
    OVClanFollowCache::resetSharedInstanceForTesting();
    // The fresh instance has not been given any uids, so 901 has to come from what
    // setClanHosterUids stored.
    EXPECT_TRUE(OVClanFollowCache::instance()->isClanHoster(901));
}

TEST_F(ClanModelsTest, SignInLoadsFollowsAndTeamAccountsWhenNoneStored) {
    // The list mixes a string and a number; both end up as integer uids.
    server.on("V2", "12-9", clanOk(Value::array({"900", 77})));
    server.on("V2", "12-1", clanOk(Value::array({Value{{"uid", 900}, {"username", "星河"}},
                                                  Value{{"uid", 901}, {"username", "风暴"}}})));
    // The cache is created before the post, since a notification reaches only observers that are
    // already registered.
    auto cache = OVClanFollowCache::instance();
    signInCommunity(42);
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    testenv::waitFor([&] { return cache->isClanHoster(901) && cache->isFollowedWithUid(77); });
    EXPECT_TRUE(cache->isFollowedWithUid(900));
    EXPECT_EQ(server.last("V2", "12-1")->params.value("limit", Value()), Value(100));
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->arrayForKey(OVClanFollowCache::kClanHosterUidsKey),
              Value({900, 901}));

    // With a stored list only the followed teams load again.
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    // The wait ends once the server has seen the request; the pump after it gives a stray 12-1
    // time to show before it is counted.
    testenv::waitFor([&] { return server.count("V2", "12-9") == 2; });
    pump();
    EXPECT_EQ(server.count("V2", "12-1"), 1u);
}

TEST_F(ClanModelsTest, RefusedFollowedListKeepsThePreviousOne) {
    auto cache = OVClanFollowCache::instance();
    cache->addNewFollowWithUid(5);
    server.on("V2", "12-9", Value{{"code", 10001}, {"msg", "no"}, {"data", Value::array({6})}});
    cache->getFollowClanUids();
    testenv::waitFor([&] { return server.count("V2", "12-9") == 1; });
    // The request has arrived but its answer may not be handled yet; without the pump the checks
    // could pass before the refused data [6] is looked at.
    pump();
    EXPECT_TRUE(cache->isFollowedWithUid(5));
    EXPECT_FALSE(cache->isFollowedWithUid(6));
}

}  // namespace

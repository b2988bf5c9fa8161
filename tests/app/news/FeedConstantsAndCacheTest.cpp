// The feed channel table and the feed cache with its freshness rule on the
// virtual clock.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "storage/NSUserDefaults.h"

namespace {

// Checks the fixed channel tables for content and order, then stores replies in the feed cache and
// moves the virtual clock to see when they turn stale. Code lists, title lists and class names are
// matched by position, so a reordered table would pair a code with the wrong title or controller.
// The cache keeps its entries in the user defaults, each with its data and its date, and the
// free-hero and message entries go through the same store under keys of their own.
TEST(FeedConstantsTest, MenusInTableOrder) {
    auto c = OVInfoConstant::sharedInstance();
    EXPECT_EQ(c, OVInfoConstant::sharedInstance());
    EXPECT_EQ(c->informationCodes(),
              (std::vector<std::string>{"133600", "123", "139078", "008", "133603", "133602", "133599"}));
    EXPECT_EQ(c->informationTitles().size(), c->informationCodes().size());
    EXPECT_EQ(c->gameCodes(), (std::vector<std::string>{"001", "007", "002", "003"}));
    EXPECT_EQ(c->gameCodesClassNames(),
              (std::vector<std::string>{"OVGameHeroViewController", "OVFreeHeroViewController",
                                        "OVGameMajorGoodsViewController", "OVGameRPGViewController"}));
    EXPECT_EQ(c->tvCodes(), (std::vector<std::string>{"007", "001", "042"}));
    EXPECT_EQ(c->tvCodesClassNames(),
              (std::vector<std::string>{"OVHostListVC", "OVPluTVListViewController", "OVDouYuTVListVC"}));
    EXPECT_EQ(c->informationDics().size(), 7u);
}

TEST(FeedConstantsTest, TitlesAreLookedUpPerMenu) {
    auto c = OVInfoConstant::sharedInstance();
    // Code 007 stands in both the game menu and the TV menu with different titles, so a title can
    // be looked up only together with its menu.
    EXPECT_EQ(c->gameTitleWithCode("007"), c->gameTitles()[1]) << "the free-hero entry";
    EXPECT_EQ(c->tvTitleWithCode("007"), c->tvDics().at("007")) << "the live-host entry";
    EXPECT_NE(c->gameTitleWithCode("007"), c->tvTitleWithCode("007"));
    EXPECT_EQ(c->gameTitleWithCode("7"), "") << "codes compare as texts";
    EXPECT_EQ(c->informationTitleWithCode("135358"), "") << "ad channels are no menu entries";
    EXPECT_EQ(c->informationTitleWithCode("133600"), c->informationTitles()[0]);
}

TEST(FeedConstantsTest, KindTestsAreExactTextEquality) {
    struct Case {
        bool (*test)(const std::string&);
        const char* code;
    };
    // Each test function is paired with the one code it must accept. The empty text and a space
    // before or after the code must fail, which rules out trimming and prefix matching.
    const Case cases[] = {{&OVInfoConstant::isRecommendCode, "133600"}, {&OVInfoConstant::isHeroCode, "123"},
                          {&OVInfoConstant::isVideoCode, "139078"},     {&OVInfoConstant::isCartoonCode, "008"},
                          {&OVInfoConstant::isMatchCode, "133603"},     {&OVInfoConstant::isFreeWeekHeroCode, "007"},
                          {&OVInfoConstant::isTestCode, "123698"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.test(c.code)) << c.code;
        EXPECT_FALSE(c.test("")) << c.code;
        EXPECT_FALSE(c.test(std::string(" ") + c.code)) << c.code;
        EXPECT_FALSE(c.test(std::string(c.code) + " ")) << c.code;
    }
    EXPECT_FALSE(OVInfoConstant::isFreeWeekHeroCode("7"));
}

TEST(FeedConstantsTest, VideoMenusLineUp) {
    auto c = OVInfoConstant::sharedInstance();
    auto keys = c->secondMenuKesy();
    auto values = c->secondMenuValues();
    auto dicts = c->secondMenu();
    // The loop below indexes four entries of each list, so a wrong size has to stop the test here.
    ASSERT_EQ(keys.size(), 4u);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(c->firstMenu().size(), 4u);
    // The expected number of entries in each second-level menu, in menu order.
    const std::size_t lengths[] = {1, 5, 6, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(keys[i].size(), lengths[i]);
        EXPECT_EQ(values[i].size(), keys[i].size());
        // Keys, values and dictionary describe the same entry: key j of menu i must lead to value
        // j.
        for (std::size_t j = 0; j < keys[i].size(); ++j) EXPECT_EQ(dicts[i].at(keys[i][j]), values[i][j]);
    }
    EXPECT_EQ(values[0][0], "无") << "a literal title";
    EXPECT_EQ(keys[1][0], "139838");
    EXPECT_EQ(c->adsCode(), "135358");
    EXPECT_EQ(c->gameCode(), "139338");
    EXPECT_EQ(c->raidCode(), "139978");
    EXPECT_EQ(c->defaultAdCode(), "143839");
    EXPECT_EQ(c->freeCode(), "007");
}

TEST(FeedCacheTest, FreshForTenWholeMinutes) {
    auto cache = OVInfoCacheUtil::sharedInstance();
    EXPECT_TRUE(cache->shouldUpdateForInfoCode("133600")) << "never saved";
    EXPECT_TRUE(cache->shouldUpdateForInfoCode("")) << "no code";
    Value reply = newstest::cachedReply("133600", 3, "3");
    ASSERT_TRUE(cache->saveInfoData(reply, "133600"));
    EXPECT_EQ(cache->getInfoDataWithCode("133600"), reply);
    EXPECT_FALSE(cache->shouldUpdateForInfoCode("133600"));
    // Age is counted in whole minutes and up to 10 of them are fresh. 659 s still gives 10; one
    // second later 660 s gives 11 and the entry is stale.
    RunLoop::main().advance(659);
    EXPECT_FALSE(cache->shouldUpdateForInfoCode("133600")) << "10 min 59 s is 10 whole minutes";
    RunLoop::main().advance(1);
    EXPECT_TRUE(cache->shouldUpdateForInfoCode("133600"));
}

TEST(FeedCacheTest, NullSaveKeepsTheEntryAndItsDate) {
    auto cache = OVInfoCacheUtil::sharedInstance();
    Value reply = newstest::cachedReply("133603", 2, "2");
    ASSERT_TRUE(cache->saveInfoData(reply, "133603"));
    RunLoop::main().advance(600);
    // A null reply is refused and must touch neither the data nor the date.
    EXPECT_FALSE(cache->saveInfoData(nullptr, "133603"));
    // 600 + 60 = 660 s since the first save, which is stale. Had the null save renewed the date,
    // only 60 s would have passed and the entry would still be fresh.
    RunLoop::main().advance(60);
    EXPECT_TRUE(cache->shouldUpdateForInfoCode("133603")) << "the date is the first save's";
    EXPECT_EQ(cache->getInfoDataWithCode("133603"), reply);
}

TEST(FeedCacheTest, DamagedDateCountsAsStale) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Written past the cache, straight into the defaults under the cache's own key: a date that is
    // no date, and no data. The first makes the entry stale, the second makes the read return
    // null.
    defaults->setDictionary(OVInfoCacheUtil::infoDataKeyForCode("133599"), Value{{"infoDateKey", "yesterday"}});
    EXPECT_TRUE(OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode("133599"));
    EXPECT_TRUE(OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode("133599").is_null());
}

TEST(FeedCacheTest, FreeHeroAndMessageEntries) {
    auto cache = OVInfoCacheUtil::sharedInstance();
    Value list = Value::array({"甲", "乙"});
    // Four lists are given and the fifth argument is null, so the result has four keys, not five
    // with an empty one.
    Value free = OVInfoCacheUtil::genFreeHeroDataWithZmOld(list, list, list, list, nullptr);
    EXPECT_EQ(free.size(), 4u) << "a null update leaves its key out";
    EXPECT_FALSE(free.contains("update"));
    ASSERT_TRUE(cache->saveFreeHeroData(free));
    EXPECT_EQ(cache->getFreeHeroData(), free);
    // The free-hero data is an ordinary feed entry under the code "freeHero", so both getters
    // return the same value.
    EXPECT_EQ(cache->getInfoDataWithCode("freeHero"), free);

    // Both numbers go into the key, so messages 1 and 2 of the same first number, 3, do not
    // overwrite each other below.
    EXPECT_EQ(OVInfoCacheUtil::messageDataKeyForMessageCode(3, 42), "orvyn-message-3-42");
    Value first{{"user", 1}}, second{{"user", 2}};
    ASSERT_TRUE(cache->saveMessageData(first, 3, 1));
    ASSERT_TRUE(cache->saveMessageData(second, 3, 2));
    EXPECT_EQ(cache->getMessageDataWithCode(3, 1), first);
    EXPECT_EQ(cache->getMessageDataWithCode(3, 2), second);
    EXPECT_TRUE(cache->getMessageDataWithCode(3, 9).is_null());
    auto entry = NSUserDefaults::standardUserDefaults()->dictionaryForKey("orvyn-message-3-1");
    EXPECT_TRUE(entry.contains("messageDataKey"));
    EXPECT_TRUE(entry.contains("messageDateKey"));
}

}  // namespace

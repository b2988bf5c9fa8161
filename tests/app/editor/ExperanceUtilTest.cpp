// The experience record store and the level table.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVExperanceUtil.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "core/ValueObject.h"
#include "storage/NSUserDefaults.h"

namespace {

// Checks how experience rewards become stored records and how the level table turns totals into
// progress. The tests sign a user in, post a reward through OVPostNotifyManager, then read the
// result both from OVExperanceUtil and from the raw defaults. Sign-in has to come first, because
// the storage key starts with the uid of the current user. Results are checked straight after the
// post, without running a loop, so the handling has to stay synchronous. The level tests need no
// user and call static functions only.
class ExperanceUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pending flag must not leak between tests: several of them expect hasNewExperance to
        // be false until a reward arrives.
        OVExperanceUtil::resetSharedInstanceForTesting();
        NSNotificationCenter::defaultCenter().addObserver(this, MessageTypeOfNewExperence, nullptr,
                                                          [this](const NSNotification&) { ++announced; });
    }
    // The observer block captures this, so it must be gone before the fixture is destroyed; a
    // later post would otherwise increment a counter in a dead object.
    void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(this, MessageTypeOfNewExperence); }

    // The profile values 40, 3, 90 and the rank name differ from the rewards posted below, so a
    // stored record shows whether it came from the reply or from the profile. Calling this again
    // switches users.
    static void signIn(std::int64_t uid) {
        auto user = New<OVPostLoginUserInfo>();
        user->uid = uid;
        user->currentExperience = 40;
        user->rank = 3;
        user->rankName = "新兵";
        user->nextExp = 90;
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
    static void reward(const Value& data) {
        OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(data));
    }
    // Reads the defaults directly, so the key and the stored shape are checked without
    // OVExperanceUtil in between. A key that was never written reads as null.
    static Value stored(const std::string& key) { return NSUserDefaults::standardUserDefaults()->objectForKey(key); }

    int announced = 0;
};

// The reply carries two of the four fields. The missing ones are stored as an empty name and 0,
// not filled from the profile's rank name and 90.
TEST_F(ExperanceUtilTest, ReplyDictionaryIsStoredPerUserAndAnnounced) {
    signIn(321);
    reward(Value{{"currentExperience", 120}, {"rank", 4}});
    EXPECT_EQ(stored("321_newRankDefaultsKey"),
              (Value{{"currentExperience", 120}, {"rank", 4}, {"rankName", ""}, {"nextExp", 0}}));
    EXPECT_EQ(announced, 1);
    const auto util = OVExperanceUtil::sharedInstance();
    EXPECT_TRUE(util->hasNewExperance());
    util->setAlreadDealNewExperance();
    EXPECT_FALSE(util->hasNewExperance());
    const auto record = util->getNewExperanceRank();
    ASSERT_TRUE(record);  // kept after the flag is cleared
    EXPECT_EQ(record->currentExperience, 120);
    EXPECT_EQ(record->rank, 4);
    EXPECT_TRUE(OVExperanceUtil::canPostTweet());
}

// A typed send result takes the same route as a reply dictionary and ends in the same four-field
// record, here under uid 8.
TEST_F(ExperanceUtilTest, SendResultModelIsStoredToo) {
    signIn(8);
    auto sent = New<OVPostSendRetDataModel>();
    sent->currentExperience = 35;
    sent->rank = 5;
    sent->rankName = "老兵";
    sent->nextExp = 500;
    OVPostNotifyManager::postExperanceChangeNotifyWithObject(sent);
    EXPECT_EQ(stored("8_newRankDefaultsKey"),
              (Value{{"currentExperience", 35}, {"rank", 5}, {"rankName", "老兵"}, {"nextExp", 500}}));
    EXPECT_EQ(announced, 1);
}

// A payload needs a non-null currentExperience and a signed-in user. OVPostExpBaseModel is refused
// here even though saveNewExperanceRank accepts it.
TEST_F(ExperanceUtilTest, IgnoredNotificationsChangeNothing) {
    struct Case {
        const char* name;
        Ref<NSObject> object;
        bool signedIn;
    };
    const std::vector<Case> cases{
        {"no currentExperience", New<ValueObject>(Value{{"rank", 4}}), true},
        {"null currentExperience", New<ValueObject>(Value{{"currentExperience", nullptr}, {"rank", 4}}), true},
        {"a list", New<ValueObject>(Value::array({1, 2})), true},
        {"another object", New<OVPostExpBaseModel>(), true},
        {"no object", nullptr, true},
        {"nobody signed in", New<ValueObject>(Value{{"currentExperience", 5}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signing out first keeps user 11 of an earlier case from making the signed-out case look
        // signed in.
        OVPostApiData::sharedInstance()->setUserInfo(nullptr);
        if (c.signedIn) signIn(11);
        OVPostNotifyManager::postExperanceChangeNotifyWithObject(c.object);
        EXPECT_TRUE(stored("11_newRankDefaultsKey").is_null());
        // Without a user the uid could fall back to 0, so that key must stay empty too.
        EXPECT_TRUE(stored("0_newRankDefaultsKey").is_null());
        EXPECT_EQ(announced, 0);
        EXPECT_FALSE(OVExperanceUtil::sharedInstance()->hasNewExperance());
    }
}

// Records follow the signed-in user: user 2 sees nothing of user 1's reward, and switching back
// finds 10 again, not 600.
TEST_F(ExperanceUtilTest, TwoUsersKeepSeparateRecords) {
    signIn(1);
    reward(Value{{"currentExperience", 10}, {"rank", 1}, {"rankName", nullptr}});
    signIn(2);
    EXPECT_FALSE(OVExperanceUtil::sharedInstance()->getNewExperanceRank());
    EXPECT_FALSE(OVExperanceUtil::sharedInstance()->isExistNewExperance());
    // The profile says rank 3, yet posting is refused: a stored record is needed, and user 2 has
    // none so far.
    EXPECT_FALSE(OVExperanceUtil::canPostTweetContainMore());
    // The rank arrives as text and is still read back as the number 6.
    reward(Value{{"currentExperience", 600}, {"rank", "6"}, {"nextExp", 1000}});
    EXPECT_EQ(OVExperanceUtil::sharedInstance()->getNewExperanceRank()->rank, 6);
    signIn(1);
    EXPECT_EQ(OVExperanceUtil::sharedInstance()->getNewExperanceRank()->currentExperience, 10);
    EXPECT_EQ(stored("1_newRankDefaultsKey")["rankName"], "");
}

// Saving directly writes the record only; raising the flag and announcing belong to the
// notification route.
TEST_F(ExperanceUtilTest, SavedRecordNeitherFlagsNorAnnounces) {
    signIn(7);
    auto model = New<OVPostExpBaseModel>();
    model->rank = 3;
    model->currentExperience = 95;
    OVExperanceUtil::sharedInstance()->saveNewExperanceRank(model);
    // Saving null must leave the earlier record alone, so 95 is still stored afterwards.
    OVExperanceUtil::sharedInstance()->saveNewExperanceRank(nullptr);
    EXPECT_EQ(stored("7_newRankDefaultsKey")["currentExperience"], 95);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(OVExperanceUtil::sharedInstance()->hasNewExperance());
    EXPECT_TRUE(OVExperanceUtil::canPostTweetContainMore());
    EXPECT_TRUE(OVExperanceUtil::canPostTweetPhoto());
    // A rank 3 record allows photos and longer content but not this kind of post, which the rank 4
    // record in the first test allows.
    EXPECT_FALSE(OVExperanceUtil::canPostTweet());
}

// The old record is a snapshot. Once it exists, a second call keeps rank 3 although the profile
// has moved to 8, while genExpModel reads the profile as it is now.
TEST_F(ExperanceUtilTest, OldRecordIsTakenOnceFromTheProfile) {
    signIn(9);
    OVExperanceUtil::sharedInstance()->setOldRankDefaults();
    EXPECT_EQ(stored("9_old_RankDefaultsKey"),
              (Value{{"rank", 3}, {"nextExp", 90}, {"currentExperience", 40}, {"rankName", "新兵"}}));
    OVPostApiData::sharedInstance()->userInfo()->rank = 8;
    OVExperanceUtil::sharedInstance()->setOldRankDefaults();
    EXPECT_EQ(stored("9_old_RankDefaultsKey")["rank"], 3);
    EXPECT_EQ(OVExperanceUtil::sharedInstance()->genExpModel()->rank, 8);
}

TEST(ExperanceLevels, TableHasEighteenLevelsAndItsRunningTotals) {
    const auto needs = OVExperanceUtil::experanceNeed();
    ASSERT_EQ(needs.size(), 18u);
    std::int64_t total = 0;
    std::vector<std::int64_t> totals;
    // The table holds the need of each level, and the sum turns it into thresholds: 15, 15, 60
    // become 15, 30, 90.
    for (auto n : needs) totals.push_back(total += n);
    EXPECT_EQ(totals, (std::vector<std::int64_t>{15, 30, 90, 200, 500, 1000, 2500, 5000, 8000, 12000, 35000, 50000,
                                                 70000, 100000, 150000, 200000, 350000, 700000}));
}

// A total equal to a threshold still belongs to the level it completes: 15 gives 15/15 and 16
// starts the next level at 1/15. For 45 the finished levels take 30, leaving 15 of 60, or 0.25.
// Beyond 700000 the last level stays full. A negative total has its percentage held at 0, but the
// text keeps the -5.
TEST(ExperanceLevels, ProgressAndText) {
    struct Case {
        std::int64_t experience;
        double percent;
        const char* text;
    };
    for (auto c : {Case{0, 0.0, "0/15"}, Case{15, 1.0, "15/15"}, Case{16, 1.0 / 15, "1/15"},
                   Case{30, 1.0, "15/15"}, Case{45, 0.25, "15/60"}, Case{35000, 1.0, "23000/23000"},
                   Case{35001, 1.0 / 15000, "1/15000"}, Case{700000, 1.0, "350000/350000"},
                   Case{700001, 1.0, "350000/350000"}, Case{5000000, 1.0, "350000/350000"}, Case{-5, 0.0, "-5/15"}}) {
        SCOPED_TRACE(c.experience);
        EXPECT_DOUBLE_EQ(OVExperanceUtil::currentLevlPercent(c.experience), c.percent);
        EXPECT_EQ(OVExperanceUtil::currentLevlDesc(c.experience), c.text);
    }
}

// Levels count from 1. Anything lower uses the first entry and anything above 18 the last. Needs
// do not always grow: level 11 takes 23000 and level 12 only 15000.
TEST(ExperanceLevels, NeedOfALevelIsClamped) {
    struct Case {
        std::int64_t level;
        double need;
    };
    for (auto c : {Case{-3, 15}, Case{0, 15}, Case{1, 15}, Case{11, 23000}, Case{12, 15000}, Case{18, 350000},
                   Case{99, 350000}}) {
        EXPECT_DOUBLE_EQ(OVExperanceUtil::getCurrentLevelExp(c.level), c.need) << c.level;
    }
}

}  // namespace

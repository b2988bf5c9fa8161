// The profile header: button slots per kind of page, taps before and after
// data, the experience bar (without writing into the caller's model), the
// level badge, the verified mark and the signature's expand and collapse.
#include <gtest/gtest.h>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostExpBaseModel.h"
#include "core/BuildPaths.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/model/OVUserMedalModel.h"
#include "medal/OVUserMedalCache.h"
#include "storage/GeneratedResources.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "userhome/home/OVTweetHomeUserProfileView.h"

namespace {

// Drives a profile header in a window through button events and direct calls, and checks what
// reaches its delegate and what it shows. The fixture sets the picture directory, then builds the
// header, attaches HeaderRecorder and lays everything out. Each homeModel call supplies a fresh
// model that a test can alter before handing it over with setData. Several tests reuse one header
// for a series of cases, so state carries over from case to case unless it is set again or the
// recorder is cleared.
std::string headerText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Keeps the calls in order of arrival, so comparing the whole list also proves that nothing extra
// was sent. Signature taps carry a height and go into their own list, so they never appear in
// calls.
struct HeaderRecorder : OVTweetHomeProfileBaseViewDelegate {
    std::vector<std::string> calls;
    std::vector<double> heights;
    void tapGainsAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("gains"); }
    void tapMessageAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("message"); }
    void tapLevelAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("level"); }
    void tapMemberAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("member"); }
    void tapOthersMatchAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("match"); }
    void tapMineCardAtProfileView(OVTweetHomeBaseProfileView&) override { calls.push_back("card"); }
    void tapSignAtProfileView(OVTweetHomeBaseProfileView&, double height) override { heights.push_back(height); }
};

// Rank 12 selects the 9 to 12 badge, and 50 of 200 gives an experience ratio of 0.25.
Ref<OVTweetUserHomeModel> homeModel() {
    auto model = New<OVTweetUserHomeModel>();
    model->nickname = "晨风";
    model->rank = 12;
    model->rankName = "精英";
    model->exp = 50;
    model->nextExp = 200;
    return model;
}

// Fires the button's actions directly, without hit testing, so visibility has to be checked
// separately by the caller.
void press(const Ref<UIButton>& button) { button->sendActionsForControlEvents(UIControlEventTouchUpInside); }

class ProfileHeaderTest : public ::testing::Test {
protected:
    Ref<UIWindow> window;
    Ref<OVTweetHomeUserProfileView> header;
    // The fixture holds its own reference, so the recorder stays readable however the header
    // stores its delegate.
    std::shared_ptr<HeaderRecorder> recorder = std::make_shared<HeaderRecorder>();
    // The picture directory has to be set before the header is created, because a new header
    // already shows the plain level badge before any data arrives.
    void SetUp() override {
        // The drawn pictures, so that the badge and mark pictures can be told apart.
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        header = New<OVTweetHomeUserProfileView>();
        header->setDelegate(recorder);
        header->setFrame(CGRect{0, 0, window->bounds().width(), OVTweetHomeUserProfileView::getHeightOfProfileView()});
        window->addSubview(header);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
};


// Without a model, the five buttons and the signature tap must stay silent, and only the card call
// gets through. Pressing the level button again after setData shows that the silence came from the
// missing data and not from missing wiring.
TEST_F(ProfileHeaderTest, TapsBeforeDataReachOnlyTheCard) {
    for (const auto& button : {header->messageButton(), header->gainsBtn(), header->memberBtn(),
                               header->othersMatchBtn(), header->levelButton()})
        press(button);
    header->signLabelTap();
    header->jumpToMyCard();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"card"}));
    EXPECT_TRUE(recorder->heights.empty());
    header->setData(homeModel());
    press(header->levelButton());
    EXPECT_EQ(recorder->calls.back(), "level");
}

// The two flags are switched on one header without setting the data again. The order of cases
// matters: the activity button and the card disappear on another user's page and must come back in
// the third case.
TEST_F(ProfileHeaderTest, ButtonSlotsFollowTheKindOfPage) {
    struct Case {
        bool other, main;
        std::vector<std::string> titles;  // visible buttons, top down
        std::vector<std::string> calls;
        bool cardShown;
    };
    const std::vector<Case> cases = {
        {false, true, {headerText("Home_messageCenter"), headerText("Home_gameGains"), headerText("Home_activityCenter")},
         {"message", "gains", "member"}, true},
        {true, false, {headerText("Home_gameGains"), headerText("Home_otherMatch")}, {"gains", "match"}, false},
        {false, false, {headerText("Home_gameGains"), headerText("Home_activityCenter")}, {"gains", "member"}, true},
    };
    header->setData(homeModel());
    for (const auto& c : cases) {
        recorder->calls.clear();
        header->setIsOtherHome(c.other, c.main);
        std::vector<std::string> titles;
        // Titles are collected in this fixed order, so the comparison covers which buttons are
        // visible and what they say, not their frames.
        for (const auto& button : {header->messageButton(), header->gainsBtn(), header->memberBtn(),
                                   header->othersMatchBtn()}) {
            if (button->isHidden()) continue;
            titles.push_back(button->titleForState(UIControlStateNormal));
            press(button);
        }
        EXPECT_EQ(titles, c.titles) << c.other << c.main;
        EXPECT_EQ(recorder->calls, c.calls) << c.other << c.main;
        EXPECT_EQ(!header->cardImg()->isHidden(), c.cardShown);
    }
}

TEST_F(ProfileHeaderTest, ExperienceBarClampsAndLeavesTheModelAlone) {
    struct Case {
        std::int64_t exp, nextExp;
        double ratio;
    };
    // A next level of 0 counts as a full bar instead of a division by zero, -5 of 100 is raised to
    // 0, 50 of 200 gives 0.25, and 500 of 200 would be 2.5 but is cut to 1.
    for (const auto& c : std::vector<Case>{{30, 0, 1.0}, {-5, 100, 0.0}, {50, 200, 0.25}, {500, 200, 1.0}}) {
        auto model = homeModel();
        model->exp = c.exp;
        model->nextExp = c.nextExp;
        header->setData(model);
        EXPECT_DOUBLE_EQ(header->experienceRatio(), c.ratio) << c.exp << "/" << c.nextExp;
        EXPECT_EQ(model->nextExp, c.nextExp);  // the caller's model is not rewritten
    }
    window->layoutIfNeeded();
    // The last case left the ratio at 1.0, so after layout the filled bar must be as wide as its
    // background, within half a point.
    EXPECT_NEAR(header->honorProgressFreImgView()->frame().width(), header->honorProgressBackImgView()->frame().width(),
                0.5);
    auto record = New<OVPostExpBaseModel>();
    record->currentExperience = 10;
    record->nextExp = 0;
    record->rank = 3;
    header->setBaseExp(record);
    EXPECT_EQ(record->nextExp, 0);
    EXPECT_EQ(header->honorLevLabel()->text(), "3");
    // With a null second argument the level falls back to 0, the name to empty and the bar to
    // nothing, although the record still holds rank 3.
    header->setBaseExpForUpLevel(record, nullptr);
    EXPECT_EQ(header->honorLevLabel()->text(), "0");
    EXPECT_EQ(header->honorNameLabel()->text(), "");
    EXPECT_DOUBLE_EQ(header->experienceRatio(), 0.0);
}

TEST_F(ProfileHeaderTest, LevelBadgeFollowsTheRankAndKeepsItOutsideTheRange) {
    // Two drawn, different pictures: equal pointers then mean the same picture.
    const auto plainBadge = UIImage_Orvyn::ovImageNamed("personal_honor_level_icon");
    const auto nineToTwelve = UIImage_Orvyn::ovImageNamed("personal_honor_level_9_12");
    ASSERT_TRUE(plainBadge);
    ASSERT_TRUE(nineToTwelve);
    ASSERT_NE(plainBadge, nineToTwelve);
    const auto initial = header->honorImgView()->image();
    EXPECT_EQ(initial, plainBadge);
    header->setHonorImgWithRank(0);
    EXPECT_EQ(header->honorImgView()->image(), initial);
    header->setHonorImgWithRank(12);
    EXPECT_EQ(header->honorImgView()->image(), nineToTwelve);
    // Rank 19 is tried after 12 on purpose: the badge must keep the 9 to 12 picture, which differs
    // from falling back to the plain one.
    header->setHonorImgWithRank(19);
    EXPECT_EQ(header->honorImgView()->image(), nineToTwelve);
}

// The order of the ids decides the mark: 16 before 1 gives the yellow picture, 1 before 16 the
// blue one, and an empty list hides it.
TEST_F(ProfileHeaderTest, VerifiedMarkWalksTheMedals) {
    auto yellow = New<OVUserMedalModel>();
    yellow->medalId = 16;
    yellow->vUrl = "http://example.test/v16";
    // The medal is saved, the write is awaited and the shared instance is dropped again, so the
    // header's lookup goes through a new instance that has to load the stored data. Without the
    // wait, the second reset could come before the write has finished.
    OVUserMedalCache::resetSharedInstanceForTesting();
    OVUserMedalCache::instance()->saveCacheUserMedals({yellow});
    OVUserMedalCache::instance()->waitForPendingWrites();
    OVUserMedalCache::resetSharedInstanceForTesting();
    const auto yellowMark = UIImage_Orvyn::ovImageNamed("user_medal_vy.png");
    const auto blueMark = UIImage_Orvyn::ovImageNamed("user_medal_vb.png");
    ASSERT_TRUE(yellowMark);
    ASSERT_TRUE(blueMark);
    ASSERT_NE(yellowMark, blueMark);
    header->showVWithMedals({16, 1});
    EXPECT_FALSE(header->vImageView()->isHidden());
    EXPECT_EQ(header->vImageView()->image(), yellowMark);
    // Both sides are dereferenced, so the colours are compared by value and not by object
    // identity.
    EXPECT_EQ(*header->titleLabel()->textColor(), *OVUserMedalCache::getMedalNameColor(16));
    header->showVWithMedals({1, 16});
    EXPECT_EQ(header->vImageView()->image(), blueMark);
    header->showVWithMedals({});
    EXPECT_TRUE(header->vImageView()->isHidden());
}

TEST_F(ProfileHeaderTest, SignatureExpandsAndCollapses) {
    const double base = OVTweetHomeUserProfileView::getHeightOfProfileView();
    auto model = homeModel();
    model->setSign("短签名");
    header->setData(model);
    window->layoutIfNeeded();
    header->signLabelTap();  // fits: nothing sent
    EXPECT_TRUE(recorder->heights.empty());
    // The first tap opened the signature although nothing was reported, so this second tap closes
    // it and sends the base height. The header is collapsed again before the long text is set.
    header->signLabelTap();
    EXPECT_EQ(recorder->heights, (std::vector<double>{base}));

    recorder->heights.clear();
    std::string longSign;
    // Appended in a loop because the character takes several bytes in UTF-8, while the filling
    // constructor of std::string repeats a single char.
    for (int i = 0; i < 60; ++i) longSign += "长";
    model->setSign(longSign);
    header->setData(model);
    window->layoutIfNeeded();
    header->signLabelTap();
    ASSERT_EQ(recorder->heights.size(), 1u);
    EXPECT_GT(recorder->heights[0], base + 10);
    header->signLabelTap();
    EXPECT_EQ(recorder->heights.back(), base);
}

}  // namespace

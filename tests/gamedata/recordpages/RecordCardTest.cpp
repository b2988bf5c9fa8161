// The game card: VIP mark, digit and name colour (worked out on a copy),
// sex by avatar code, the guild and team lines, the compact layout, the
// wealth button of another player's card, and avatar lookups of quick fills.
#include <gtest/gtest.h>

#include "RecordPagesTestSupport.h"
#include "8_db/dbManager/OVDbManager.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "device/imagecache/ImageCache.h"
#include "gamedata/OVProfileAndHistoryModel.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "gamedata/record/cells/OVPersonalGameCardCell.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

using recordpagestest::imageName;

Ref<OVProfileAndHistoryProfleModel> cardProfile(std::int64_t vip, std::int64_t lookface) {
    auto profile = New<OVProfileAndHistoryProfleModel>();
    profile->NickName = "青岚客";
    profile->Level = 30;
    profile->VipLevel = vip;
    profile->Lookface = lookface;
    return profile;
}

// The fixture is also the card's delegate and counts the taps reported to it.
class GameCardTest : public ::testing::Test, public recordpagestest::RecordScreen, public OVPersonalGameCardViewDelegate {
protected:
    int wealthTaps = 0;
    int tipTaps = 0;
    // A shared pointer to the fixture itself, whose deleter does nothing: gtest owns and deletes
    // the fixture, and a normal deleter would delete it a second time.
    std::shared_ptr<GameCardTest> keep{this, [](GameCardTest*) {}};
    void personalGameCardViewClickWealth(OVPersonalGameCardView&) override { ++wealthTaps; }
    void personalGameCardViewTipViewTap(OVPersonalGameCardView&) override { ++tipTaps; }
    // Avatar lookups may still be running on the global queue; they have to end before the
    // database manager is reset.
    void TearDown() override {
        DispatchQueue::waitForGlobalQueueIdle(2);
        OVDbManager::resetSharedInstance();
    }
};

TEST_F(GameCardTest, VipLevelsAreShownWithinZeroToSevenWithoutChangingTheAnswer) {
    struct Case {
        std::int64_t vip;
        const char* mark;
        bool digitShown;
        const char* digit;
        const char* nameColor;
    };
    // Levels outside 0 to 7 are brought to the nearer end: -3 looks like 0, and 9 shows the digit
    // 7. Level 7 has the same name colour as level 2.
    const Case cases[] = {
        {0, "personal_vip_icon_gray", false, "", "0x000000"},
        {-3, "personal_vip_icon_gray", false, "", "0x000000"},
        {2, "personal_vip_icon_light", true, "personal_vip_lev_2", "0x23b423"},
        {5, "personal_vip_icon_light", true, "personal_vip_lev_5", "0x2876b0"},
        {6, "personal_vip_icon_light", true, "personal_vip_lev_6", "0xff00cc"},
        {9, "personal_vip_icon_light", true, "personal_vip_lev_7", "0x23b423"},
    };
    // One card takes the cases in turn, so the digit hidden for 0 and -3 has to come back for 2.
    auto card = New<OVPersonalGameCardView>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        const auto profile = cardProfile(c.vip, 1011);
        card->setProfileAttr(profile);
        EXPECT_EQ(profile->VipLevel, c.vip);  // the answer keeps what the server sent
        EXPECT_EQ(imageName(card->vipIcon()), c.mark);
        EXPECT_EQ(!card->vipLevIcon()->isHidden(), c.digitShown);
        if (c.digitShown) {
            EXPECT_EQ(imageName(card->vipLevIcon()), c.digit);
        }
        EXPECT_EQ(OVPersonalGameCardView::nameColorHex(OVPersonalGameCardView::shownVipLevel(c.vip)), c.nameColor);
        EXPECT_EQ(card->nameLabel()->text(), "青岚客");
        EXPECT_EQ(card->levelLabel()->text(), "LV30");
    }
}

TEST_F(GameCardTest, SexFollowsTheAvatarCodeAndLinesJoinTheNames) {
    // The last digit of the code tells the sex and the rest is the avatar id: 1011 splits into 101
    // and 1 for man, 1012 into 101 and 2 for women. A code of 0 gives avatar 0 and women.
    const std::tuple<std::int64_t, std::int64_t, const char*> codes[] = {{1011, 101, "man"}, {1012, 101, "women"}, {0, 0, "women"}};
    auto card = New<OVPersonalGameCardView>();
    for (const auto& [lookface, avatarId, sex] : codes) {
        card->setProfileAttr(cardProfile(1, lookface));
        EXPECT_EQ(OVPersonalGameCardView::avatarIdOfLookface(lookface), avatarId);
        EXPECT_EQ(imageName(card->sexImageView()), sex) << lookface;
    }
    // A whole answer carries the clans as well. Two names are joined without a separator, and the
    // guild, not set here, is written as 无.
    auto body = New<OVProfileAndHistoryModel>();
    body->profile = cardProfile(1, 11);
    body->clans = {"星火", "长风"};
    card->setProfileAttr(body);
    EXPECT_EQ(card->battleTeamLabel()->text(), "战队:星火长风");
    EXPECT_EQ(card->groupLabel()->text(), "公会:无");
    card->setProfileAttr(New<NSObject>());  // another class changes nothing
    EXPECT_EQ(card->battleTeamLabel()->text(), "战队:星火长风");
}

TEST_F(GameCardTest, AnotherPlayersCardHasNoWealthButtonAndTheOwnOneReportsTaps) {
    auto card = New<OVPersonalGameCardView>();
    card->setDelegate(keep);
    host(card, CGRect{0, 100, 375, 100});
    auto body = New<OVProfileAndHistoryModel>();
    body->profile = cardProfile(3, 11);
    // A new card starts with its tip showing; it is hidden here so that the wealth button can be
    // reached by the tap below.
    card->hideTip();
    // The second argument says whether the card is another player's. The same answer is used both
    // times, so the flag alone decides about the button.
    card->setProfileAttr(body, true);
    EXPECT_TRUE(card->wealthBtn()->isHidden());
    card->setProfileAttr(body, false);
    window->layoutIfNeeded();
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("我的资产"));
    EXPECT_EQ(wealthTaps, 1);
    // Bringing the tip back also gives it its text, and a tap on it must reach the delegate's tip
    // method, which is counted apart from wealth taps.
    card->showTipText("加载信息失败,点击重新加载");
    ASSERT_TRUE(driver.tapText("加载信息失败,点击重新加载"));
    EXPECT_EQ(tipTaps, 1);
}

TEST_F(GameCardTest, TheCompactCardShowsTheAreaInsteadOfGuildTeamAndWealth) {
    auto card = New<OVPersonalGameCardView>(OVPersonalGameCardView::kCompactType);
    host(card, CGRect{0, 100, 375, 100});
    card->hideTip();
    // false marks the player's own card, which shows the wealth button in the normal layout; here
    // the compact type alone must hide it.
    card->setProfileAttr(cardProfile(4, 11), false);
    card->setAreaName("1区·暮雨");
    window->layoutIfNeeded();
    EXPECT_TRUE(card->groupLabel()->isHidden());
    EXPECT_TRUE(card->battleTeamLabel()->isHidden());
    EXPECT_TRUE(card->wealthBtn()->isHidden());
    EXPECT_EQ(card->areaLabel()->text(), "1区·暮雨");
    EXPECT_EQ(card->areaLabel()->frame().minX(), card->headerImageView()->frame().maxX() + 15);
    EXPECT_FALSE(writeViewShot(card, "records_card_compact").empty());
}

TEST_F(GameCardTest, TheAvatarLookupOfAnEarlierFillIsDropped) {
    // Avatar row 1 has a picture in the cache; avatar row 999 has none.
    const std::string url = "http://img.example.invalid/head/1.png";
    const auto picture = UIImage_Orvyn::ovImageNamed("personal_mvp_icon");
    ASSERT_TRUE(ImageCache_WebImage::storeImage(picture, url, false));
    auto card = New<OVPersonalGameCardView>();
    // Code 11 is avatar 1. Seeing its picture arrive first proves that the lookup works; without
    // that, the empty image at the end would prove nothing.
    card->setProfileAttr(cardProfile(1, 11));
    DispatchQueue::waitForGlobalQueueIdle(2);
    RunLoop::main().runDue();
    ASSERT_TRUE(testenv::waitFor([&] { return card->headerImageView()->image() != nullptr; }));

    // The two fills follow each other without a run loop turn between them, so the first lookup
    // can still be under way when the second begins. Code 9990 is avatar 999: the image must end
    // empty, neither kept from before nor set late by the first lookup.
    card->setProfileAttr(cardProfile(1, 11));
    card->setProfileAttr(cardProfile(1, 9990));
    DispatchQueue::waitForGlobalQueueIdle(2);
    testenv::settle();
    EXPECT_EQ(card->headerImageView()->image(), nullptr);
}


// The card row holds the card its owner gives it, fills it from a profile
// and hands the lines, the spinner and the tip through to it.
TEST_F(GameCardTest, TheCardRowFillsItsCardFromAProfile) {
    auto cell = New<OVPersonalGameCardCell>(UITableViewCellStyle::Default, "card");
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    auto card = New<OVPersonalGameCardView>();
    cell->setPersonalGameCardView(card);
    EXPECT_EQ(card->superview(), cell->contentView());
    EXPECT_FALSE(cell->tipIsHide()) << "a new card is blank";
    // Neither sex nor avatar is set in this model, and the card shows man, unlike the avatar code
    // 0 above, which gives women. Guild and team left unset are both written as 无.
    auto profile = New<OVGainsProfileModel>();
    profile->nickName = "青岚客";
    profile->level = 30;
    cell->setProfileModel(profile);
    EXPECT_EQ(cell->profileModel(), profile);
    EXPECT_TRUE(cell->tipIsHide());
    EXPECT_EQ(card->nameLabel()->text(), "青岚客");
    EXPECT_EQ(card->levelLabel()->text(), "LV30");
    EXPECT_EQ(card->groupLabel()->text(), "公会:无");
    EXPECT_EQ(card->battleTeamLabel()->text(), "战队:无");
    EXPECT_EQ(imageName(card->sexImageView()), "man");
    // Both setters take the finished line with its caption, and it replaces the 无 text as it
    // stands.
    cell->setGroup("公会:星河");
    cell->setLegion("战队:破晓");
    EXPECT_EQ(card->groupLabel()->text(), "公会:星河");
    EXPECT_EQ(card->battleTeamLabel()->text(), "战队:破晓");
    cell->showHud();
    EXPECT_TRUE(cell->isAnimal());
    cell->hideHud();
    EXPECT_FALSE(cell->isAnimal());
    // The outer layout gives the content view its size, and the inner one then stretches the card
    // over it.
    cell->layoutIfNeeded();
    cell->contentView()->layoutIfNeeded();
    EXPECT_EQ(card->frame(), cell->contentView()->bounds());
    // Another card takes the place of the first.
    auto other = New<OVPersonalGameCardView>();
    cell->setPersonalGameCardView(other);
    EXPECT_FALSE(card->superview());
    EXPECT_EQ(other->superview(), cell->contentView());
}

}  // namespace

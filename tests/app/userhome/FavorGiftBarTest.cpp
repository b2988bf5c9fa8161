// The action bar of somebody else's home page: follow images by relation
// code, titles, and the one-time red dots kept per signed-in user.
#include "CommunityTestSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "community/OVRedPacketTipUtil.h"
#include "userhome/host/OVTweetFavorGiftView.h"

namespace {

class FavorGiftBarTest : public communitytest::CommunityTest {
protected:
    // The tint of the follow button: the colour of its first opaque pixel.
    static std::uint32_t followTint(const Ref<OVTweetFavorGiftView>& bar) {
        // Scans row by row from the top. A missing image or one without an opaque pixel gives 0,
        // which is near neither of the two tints and so counts as neither state.
        auto image = bar->starButton()->imageForState(UIControlStateNormal);
        if (!image) return 0;
        for (int y = 0; y < image->pixelHeight(); ++y) {
            for (int x = 0; x < image->pixelWidth(); ++x) {
                const std::uint32_t rgba = image->pixelAt(x, y);
                // Alpha is the lowest byte, so 0x127989ff is opaque and the shift leaves 0x127989.
                // Partly transparent edge pixels are skipped because their colour may be blended.
                if ((rgba & 0xff) == 0xff) return rgba >> 8;
            }
        }
        return 0;
    }
    // Within rounding of the drawing.
    static bool near(std::uint32_t rgb, std::uint32_t want) {
        // Compares channel by channel with a tolerance of 2: 0x147989 still matches 0x127989, but
        // 0x157989 is 3 off in red and does not. The channels are signed, so a difference may be
        // negative.
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((rgb >> shift) & 0xff), b = static_cast<int>((want >> shift) & 0xff);
            if (a - b > 2 || b - a > 2) return false;
        }
        return true;
    }
    static bool showsFollowed(const Ref<OVTweetFavorGiftView>& bar) { return near(followTint(bar), 0x127989); }
    static bool showsFollow(const Ref<OVTweetFavorGiftView>& bar) { return near(followTint(bar), 0xef7000); }
};

TEST_F(FavorGiftBarTest, FollowImageFollowsTheRelationCode) {
    signInCommunity();
    // Codes 1 and 2 show the followed image. The others, including 3, the unknown 4 and a negative
    // one, show the follow image.
    struct Case {
        std::int64_t code;
        bool followed;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false},
                          Case{-1, false}}) {
        auto bar = New<OVTweetFavorGiftView>();
        bar->setStarWithFollowType(c.code);
        // Both tints are checked, so an image with neither colour fails whichever state is
        // expected.
        EXPECT_EQ(showsFollowed(bar), c.followed) << c.code;
        EXPECT_EQ(showsFollow(bar), !c.followed) << c.code;
    }
}

TEST_F(FavorGiftBarTest, SetStarSwitchesBackAndKeepsTheTitle) {
    signInCommunity();
    auto bar = New<OVTweetFavorGiftView>();
    // A bar that was never given a relation starts with the follow image.
    EXPECT_TRUE(showsFollow(bar));
    // The leading space is part of the title. It must be the same in both states, as only the
    // image changes.
    const std::string title = " " + NSBundle_Orvyn::ovLocalizedString("star");
    bar->setStar(true);
    EXPECT_TRUE(showsFollowed(bar));
    EXPECT_EQ(bar->starButton()->titleForState(UIControlStateNormal), title);
    bar->setStar(false);
    EXPECT_TRUE(showsFollow(bar));
    EXPECT_EQ(bar->starButton()->titleForState(UIControlStateNormal), title);
}

TEST_F(FavorGiftBarTest, EachButtonCallsItsOwnBlock) {
    signInCommunity();
    auto bar = New<OVTweetFavorGiftView>();
    std::vector<std::string> calls;
    bar->setFavorClick([&] { calls.push_back("favor"); });
    bar->setTalkClick([&] { calls.push_back("talk"); });
    bar->setGiftClick([&] { calls.push_back("gift"); });
    bar->setRedPacketClick([&] { calls.push_back("red"); });
    // The buttons are pressed in the order of the expected names, so two crossed blocks would swap
    // their entries.
    for (const auto& button : {bar->starButton(), bar->talkButton(), bar->giftButton(), bar->redButton()}) {
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"favor", "talk", "gift", "red"}));
}

TEST_F(FavorGiftBarTest, TipDotsShowUntilTheirUserTapsOnce) {
    // The dots are set when a bar is made, from marks stored per user and per dot. Each stage
    // therefore builds a new bar to see what was kept.
    signInCommunity(42, "sid-42");
    auto first = New<OVTweetFavorGiftView>();
    EXPECT_FALSE(first->tipView()->isHidden());
    EXPECT_FALSE(first->tipView2()->isHidden());

    // Without blocks a tap only retires the dot.
    first->talkButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(first->tipView()->isHidden());
    EXPECT_FALSE(first->tipView2()->isHidden());
    EXPECT_TRUE(OVRedPacketTipUtil::isTipHasShowForType(OVTweetFavorGiftView::kTalkTipType));
    // The key starts with the id of the signed-in user, which keeps the marks of two users apart.
    EXPECT_EQ(OVRedPacketTipUtil::tipTypeKey(1), "42_redPacketTip_1");

    auto second = New<OVTweetFavorGiftView>();
    EXPECT_TRUE(second->tipView()->isHidden());
    EXPECT_FALSE(second->tipView2()->isHidden());
    int talks = 0;
    // The talk block must still run although this bar's dot is already gone.
    second->setTalkClick([&] { ++talks; });
    second->talkButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(talks, 1);

    // Each dot has its own mark: the talk taps before left this one showing.
    second->redButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(second->tipView2()->isHidden());

    // Another player on the same device sees both dots again.
    signInCommunity(77, "sid-77");
    // Made after the change of user, so it looks under keys beginning with 77, where nothing is
    // stored.
    auto other = New<OVTweetFavorGiftView>();
    EXPECT_FALSE(other->tipView()->isHidden());
    EXPECT_FALSE(other->tipView2()->isHidden());
}

TEST_F(FavorGiftBarTest, NobodySignedInStoresNoTip) {
    auto bar = New<OVTweetFavorGiftView>();
    // The tap has to work without a user. The key is then empty, and the dot must not be recorded
    // as seen.
    bar->talkButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(OVRedPacketTipUtil::tipTypeKey(1), "");
    EXPECT_FALSE(OVRedPacketTipUtil::isTipHasShowForType(1));
}

}  // namespace

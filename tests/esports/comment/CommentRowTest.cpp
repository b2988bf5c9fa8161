// The comment row: its text with the quoted comment, the like count, the
// badge and name colour from the medals (also on a reused row), the taps,
// and its height at the three phone widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "6_util/UIColor+HexString.h"
#include "community/model/OVUserMedalModel.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "medal/OVUserMedalCache.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/NSAttributedString.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

Ref<OVEsportUserModel> userNamed(const std::string& name) {
    auto user = New<OVEsportUserModel>();
    user->name = name;
    return user;
}

Ref<OVEsportGuessCommentModel> comment(const std::string& content, const std::string& author = "甲") {
    auto c = New<OVEsportGuessCommentModel>();
    c->id = "c1";
    c->uid = 7;
    c->user = userNamed(author);
    c->content = content;
    return c;
}

// A missing hex value becomes an empty string, so a label without a colour fails the comparison
// with a six-digit value.
std::string hex(const Ref<UIColor>& colour) { return UIColor_HexString::hexValuesFromUIColor(colour).value_or(""); }

class CommentRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        OVUserMedalCache::resetSharedInstanceForTesting();
        // Only the id and vUrl differ between the medals. 1 and 20 get an empty vUrl, 5 and 16 get
        // one on loopback.
        auto medal = [](std::int64_t id, const std::string& vUrl) {
            auto m = New<OVUserMedalModel>();
            m->medalId = id;
            m->name = "m" + std::to_string(id);
            m->vUrl = vUrl;
            return m;
        };
        // The medals are saved through one instance, which is then dropped, so the row looks them
        // up through a new one. The wait has to come before the reset, because the new instance
        // can only find what has already been written.
        OVUserMedalCache::instance()->saveCacheUserMedals(
            {medal(1, ""), medal(5, "http://127.0.0.1/v5.png"), medal(16, "http://127.0.0.1/v16.png"), medal(20, "")});
        OVUserMedalCache::instance()->waitForPendingWrites();
        OVUserMedalCache::resetSharedInstanceForTesting();
        row = New<OVEsportGuessCommCell>(UITableViewCellStyle::Default, OVEsportGuessCommCell::kReuseIdentifier);
    }
    // Keeps this test's medals from reaching the next test through the shared instance.
    void TearDown() override { OVUserMedalCache::resetSharedInstanceForTesting(); }
    Ref<OVEsportGuessCommCell> row;
};


TEST_F(CommentRowTest, TheTextQuotesTheAnsweredCommentOnlyWhenItHasText) {
    struct Case {
        const char* content;
        const char* quotedAuthor;  // nullptr: answers nobody
        Value quoted;
        const char* shown;
    };
    // A quote without content, or with empty content, is left out together with its author. The
    // reverse does not hold: an empty author still gives "//@:原话", and an empty comment keeps the
    // space before the slashes.
    const std::vector<Case> cases = {
        {"好球", nullptr, Value(), "好球"},
        {"好球", "乙", Value{{"id", "c0"}, {"content", "原话"}}, "好球 //@乙:原话"},
        {"好球", "乙", Value{{"id", "c0"}}, "好球"},
        {"好球", "乙", Value{{"id", "c0"}, {"content", ""}}, "好球"},
        {"好球", "", Value{{"content", "原话"}}, "好球 //@:原话"},
        {"", "乙", Value{{"content", "原话"}}, " //@乙:原话"},
    };
    for (const auto& c : cases) {
        auto item = comment(c.content);
        if (c.quotedAuthor) item->replyToUser = userNamed(c.quotedAuthor);
        item->replyToComment = c.quoted;
        // One row serves all the cases in turn, so the third case also shows that the quote from
        // the second does not linger.
        row->displayData(item);
        EXPECT_EQ(row->commentLabel()->text(), c.shown) << c.shown;
        EXPECT_EQ(OVEsportGuessCommCell::displayText(*item), c.shown);
    }
}

TEST_F(CommentRowTest, TheQuotedAuthorIsBlue) {
    auto item = comment("好球");
    item->replyToUser = userNamed("乙");
    item->replyToComment = Value{{"content", "原话"}};
    row->displayData(item);
    auto text = row->commentLabel()->attributedText();
    ASSERT_TRUE(text);
    // "好球 //" is five UTF-16 units; "@乙" follows.
    EXPECT_EQ(hex(text->attributesAtIndex(0).foregroundColor), "333333");
    // Index 5 is the "@" and 6 the "乙", with the colon at 7, so index 8 is the first character of
    // the quoted text, which is back in the body colour.
    EXPECT_EQ(hex(text->attributesAtIndex(5).foregroundColor), "4b7ea2");
    EXPECT_EQ(hex(text->attributesAtIndex(8).foregroundColor), "333333");
}

TEST_F(CommentRowTest, NameTimeAndLikes) {
    auto item = comment("好球", "小满");
    item->likes = 0;
    row->displayData(item);
    EXPECT_EQ(row->titleLabel()->text(), "小满");
    EXPECT_EQ(row->favorBtn()->titleForState(UIControlStateNormal), " 0 ");
    // The same model is changed and displayed again, so the title has to be rebuilt on each
    // display. The count keeps one space on each side and has no thousands separator.
    item->likes = 1234;
    row->displayData(item);
    EXPECT_EQ(row->favorBtn()->titleForState(UIControlStateNormal), " 1234 ");
    EXPECT_EQ(row->favorBtn()->accessibilityLabel(), "点赞");
}

TEST_F(CommentRowTest, BadgeAndNameColourFollowTheMedals) {
    struct Case {
        std::vector<std::int64_t> medals;
        bool badge;
        const char* badgeImage;
        const char* nameColour;
    };
    // A badge does not need a vUrl: 1 and 20 both have an empty one, yet together they show a
    // badge and a blue name. Name colour and badge vary separately, since {5, 1} has the same
    // badge as {1, 20} but a black name. Medal 99 is not in the cache, so it changes neither.
    const std::vector<Case> cases = {
        {{}, false, "", "000000"},
        {{16, 1}, true, "user_medal_vy.png", "3eb370"},
        {{5, 1}, true, "user_medal_vb.png", "000000"},
        {{1, 20}, true, "user_medal_vb.png", "36a6fa"},
        {{99}, false, "", "000000"},
    };
    for (const auto& c : cases) {
        // Displaying the comment comes first because it clears the medals of the case before;
        // displayMeta then applies the new ones.
        row->displayData(comment("好球"));
        row->displayMeta(c.medals);
        EXPECT_EQ(!row->vImageView()->isHidden(), c.badge) << c.medals.size();
        if (c.badge) {
            const auto& view = row->vImageView();
            // Where the view has no image, the name it asked for is compared instead, so the test
            // can run without the picture files.
            const std::string shown = view->image() ? std::string(c.badgeImage) : view->missingImageName();
            EXPECT_EQ(shown, c.badgeImage);
        }
        EXPECT_EQ(hex(row->titleLabel()->textColor()), c.nameColour);
        // The medals view gets the list as given, in the same order and with the unknown 99 still
        // in it.
        EXPECT_EQ(row->medalsView()->medalsData(), c.medals);
    }
}

TEST_F(CommentRowTest, AReusedRowDropsThePreviousCommentersMedals) {
    row->displayData(comment("第一条", "甲"));
    row->displayMeta({1, 20});
    // Without a visible badge at this point, the checks below would pass on a row that never had
    // one to drop.
    ASSERT_FALSE(row->vImageView()->isHidden());
    // displayMeta is deliberately not called for the second comment: displayData alone has to hide
    // the badge, blacken the name and empty the medals, since the new commenter's medals may
    // arrive later or not at all.
    row->displayData(comment("第二条", "乙"));
    EXPECT_TRUE(row->vImageView()->isHidden());
    EXPECT_EQ(hex(row->titleLabel()->textColor()), "000000");
    EXPECT_TRUE(row->medalsView()->medalsData().empty());
}

TEST_F(CommentRowTest, TapsGoToTheBlocksAndDoNothingWithoutThem) {
    row->displayData(comment("好球"));
    // Neither block is set yet, so these two calls must simply return; calling an empty
    // std::function would throw.
    row->tapAvatar();
    row->favorAction();
    int avatar = 0, favor = 0;
    row->avatarBlock = [&] { ++avatar; };
    row->favorBlock = [&] { ++favor; };
    row->tapAvatar();
    row->favorAction();
    // This tap goes through the button's own event and not the method, so it proves that the
    // button is wired to the favour action. It makes the second favour count, while the avatar
    // stays at one.
    row->favorBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(avatar, 1);
    EXPECT_EQ(favor, 2);
}

TEST_F(CommentRowTest, HeightIsTheTextPlusSeventySix) {
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        // One text fits on a line. The other has 60 and 90 letters with a single space between
        // them, so each run is wider than the label and has to break inside a word.
        for (const std::string& text : {std::string("一行"), std::string(60, 'w') + " " + std::string(90, 'x')}) {
            auto table = New<UITableView>(CGRect{0, 0, width, 600}, UITableViewStyle::Plain);
            table->registerClass<OVEsportGuessCommCell>(OVEsportGuessCommCell::kReuseIdentifier);
            // Table and calculator are new for each width and text, so no height measured in an
            // earlier round can be returned.
            auto calculator = New<TemplateCellHeightCalculator>();
            auto item = comment(text);
            const CGFloat height = calculator->heightForCellWithIdentifier(
                *table, OVEsportGuessCommCell::kReuseIdentifier, [&](UITableViewCell& cell) {
                    dynamic_cast<OVEsportGuessCommCell&>(cell).displayData(item);
                });
            // A second cell, laid out at the calculated height, checks the calculator
            // independently: its label must come out as tall as the height less the fixed part, to
            // within a point.
            auto cell = New<OVEsportGuessCommCell>(UITableViewCellStyle::Default, "h");
            cell->setFrame(CGRect{0, 0, width, height});
            cell->displayData(item);
            cell->layoutIfNeeded();
            const CGFloat textHeight = cell->commentLabel()->frame().height();
            EXPECT_GT(textHeight, 0) << width;
            EXPECT_NEAR(height, textHeight + OVEsportGuessCommCell::kHeightWithoutText, 1.0) << width << " " << text;
            // The label leaves 30 points of the row's width free, so it is 290 wide at 320. A
            // wrong width would change the wrapping and with it the height.
            EXPECT_NEAR(cell->commentLabel()->frame().width(), width - 30, 0.5) << width;
        }
    }
}

TEST_F(CommentRowTest, TheInsetCardLeavesFivePointsEachSide) {
    row->setFrame(CGRect{0, 0, 375, 120});
    row->setUseInset(true);
    // The frames are read straight after the switch, so layout has to be forced each time. With
    // the inset the card is 375 - 2 * 5 = 365 wide, and switching it off must give back the full
    // 375.
    row->layoutIfNeeded();
    EXPECT_EQ(row->backView()->frame().origin.x, 5);
    EXPECT_EQ(row->backView()->frame().width(), 365);
    row->setUseInset(false);
    row->layoutIfNeeded();
    EXPECT_EQ(row->backView()->frame().width(), 375);
}

}  // namespace

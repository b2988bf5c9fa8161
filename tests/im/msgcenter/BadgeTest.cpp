// Unread badges: the general badge on its picture, the round chat badge, and
// the count reply they show.
#include <gtest/gtest.h>

#include "99_im/msgcenter/OVChatNoReadBadge.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "community/model/OVMessageNoReadCountModelRsp.h"
#include "core/Value.h"
#include "network/mapping/ModelClass.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace {

struct BadgeCase {
    std::int64_t count;
    bool hidden;
    std::string text;
};

// The badge at its content size inside a window.
template <class Badge>
Ref<Badge> laidOutBadge(const Ref<UIWindow>& window, std::int64_t count) {
    auto badge = New<Badge>();
    window->addSubview(badge);
    // Owners give the height; the width comes from the count.
    makeConstraints(badge, [&](ConstraintMaker& make) {
        make.left().top().equalTo(window).offset(10);
        make.height().equalTo(13);
    });
    badge->setNoReadCount(count);
    window->layoutIfNeeded();
    return badge;
}

}  // namespace

TEST(BadgeTest, CountsShowUpTo99ThenTheCap) {
    const std::vector<BadgeCase> cases = {
        {0, true, ""}, {1, false, "1"}, {99, false, "99"}, {100, false, "99+"}, {100000, false, "99+"}, {-3, true, ""}};
    for (const auto& c : cases) {
        for (auto badge : {New<OVNoReadBadge>(), Ref<OVNoReadBadge>(New<OVChatNoReadBadge>())}) {
            badge->setNoReadCount(c.count);
            EXPECT_EQ(badge->isHidden(), c.hidden) << c.count;
            if (!c.hidden) { EXPECT_EQ(badge->countLabel()->text(), c.text) << c.count; }
        }
    }
}

TEST(BadgeTest, ABadgeNeverGivenACountStaysHiddenAndZeroHidesAShownOne) {
    auto badge = New<OVNoReadBadge>();
    EXPECT_TRUE(badge->isHidden());
    badge->setNoReadCount(7);
    EXPECT_FALSE(badge->isHidden());
    badge->setNoReadCount(0);
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->countLabel()->text(), "7") << "0 only hides";
}

TEST(BadgeTest, TheGeneralBadgeDrawsItsPictureUnderACentredWhiteLabel) {
    auto badge = New<OVNoReadBadge>();
    ASSERT_EQ(badge->subviews().size(), 2u);
    EXPECT_EQ(badge->subviews()[0], badge->countBack());
    EXPECT_EQ(badge->subviews()[1], badge->countLabel());
    EXPECT_TRUE(badge->countBack()->image());
    EXPECT_EQ(badge->countLabel()->font()->pointSize(), 10);
    EXPECT_TRUE(badge->countLabel()->textColor()->isEqual(*UIColor::whiteColor()));
    EXPECT_EQ(badge->countLabel()->textAlignment(), NSTextAlignment::Center);

    auto window = New<UIWindow>();
    auto shown = laidOutBadge<OVNoReadBadge>(window, 99);
    EXPECT_EQ(shown->countBack()->frame(), shown->bounds());
    const CGRect label = shown->countLabel()->frame();
    EXPECT_GE(label.minX(), 3);
    EXPECT_LE(label.maxX(), shown->bounds().width() - 3);
    EXPECT_DOUBLE_EQ(label.midX(), shown->bounds().width() / 2);
}

TEST(BadgeTest, TheChatBadgeIsARoundRedLabelWithoutThePicture) {
    auto window = New<UIWindow>();
    auto small = laidOutBadge<OVChatNoReadBadge>(window, 5);
    EXPECT_EQ(small->subviews().size(), 1u) << "the picture is not added";
    EXPECT_TRUE(small->countBack()->isHidden());
    const auto& label = small->countLabel();
    EXPECT_EQ(label->frame().height(), 13);
    EXPECT_EQ(label->frame().width(), 13);
    EXPECT_EQ(label->layer()->cornerRadius(), 6.5);
    EXPECT_TRUE(label->clipsToBounds());
    EXPECT_TRUE(small->clipsToBounds());
    EXPECT_TRUE(label->backgroundColor()->isEqual(*UIColor::colorWithRed(249 / 255.0, 84 / 255.0, 54 / 255.0, 1)));
    EXPECT_EQ(label->text(), "5");

    auto wide = laidOutBadge<OVChatNoReadBadge>(window, 100);
    EXPECT_GT(wide->countLabel()->frame().width(), 13) << "longer counts widen the label";
    EXPECT_EQ(wide->countLabel()->frame().height(), 13);
    EXPECT_EQ(wide->countLabel()->layer()->cornerRadius(), 6.5);
}

TEST(BadgeTest, ACountReplyWithoutAKeyCountsZeroThere) {
    const Value reply = {{"code", 0},
                         {"msg", ""},
                         {"data", {{"community", 2}, {"communityat", 3}, {"twitter", 4}, {"system", 6}}}};
    auto mapped = std::dynamic_pointer_cast<OVMessageNoReadCountModelRsp>(
        ModelClass::of<OVMessageNoReadCountModelRsp>().modelFromJSONDictionary(reply));
    ASSERT_TRUE(mapped && mapped->dataModel);
    const auto& counts = *mapped->dataModel;
    EXPECT_EQ(counts.community, 2);
    EXPECT_EQ(counts.communityat, 3);
    EXPECT_EQ(counts.twitter, 4);
    EXPECT_EQ(counts.gift, 0);
    EXPECT_EQ(counts.system, 6);
}

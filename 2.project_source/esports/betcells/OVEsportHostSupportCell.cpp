/*
 * Shows the supporters of two opposing sides as mirrored strips of avatars around a VS mark. Both
 * sides share one code path: side() picks the members, colour and picture of one half, and
 * setupLayout and fillSide work through that. setupLayout has to run before supporters are set,
 * because fillSide changes views it expects to exist. Two buttons cover the halves and pass taps
 * to the owner's blocks.
 */
#include "esports/betcells/OVEsportHostSupportCell.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportHostSupportCell);

namespace {
// Each colour serves both the avatar borders and the label text of its side.
constexpr const char* kHostSupportLeftColor = "0xd82a0f";
constexpr const char* kHostSupportRightColor = "0x36a6fa";
CGFloat hostSupportScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
}  // namespace

OVEsportHostSupportCell::OVEsportHostSupportCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

float OVEsportHostSupportCell::cellHeight() { return hostSupportScreenWidth() == 320 ? 70 : 75; }

// Just a width of exactly 320 gets the small size; other widths, narrower ones included, get 40.
// cellHeight makes the same test, so the two change together.
CGFloat OVEsportHostSupportCell::avatarSize(CGFloat screenWidth) { return screenWidth == 320 ? 35 : 40; }

// Avatars plus gaps of 10: at size 40 the strip is 40, 90 or 140 wide. The strip clips its
// content, so this width also hides unused slots: with one supporter the second slot starts at 50,
// outside the 40. A count of 0 gives the full width too, but fillSide hides the strip then.
CGFloat OVEsportHostSupportCell::stripWidth(std::size_t count, CGFloat screenWidth) {
    const CGFloat size = avatarSize(screenWidth);
    if (count == 1) return size;
    if (count == 2) return size * 2 + 10;
    return size * 3 + 20;
}

// Tests for equality, so 99 stays "99" and a count above 100 would be printed as it is.
std::string OVEsportHostSupportCell::countText(std::size_t count) {
    return count == 100 ? "99+" : std::to_string(count);
}

// Returns pointers to the cell's own members, so setupLayout can create the views through them.
// The values follow the field order of Side; strip and slots come first, then tip and count. Use
// the result while the cell is alive and do not store it.
OVEsportHostSupportCell::Side OVEsportHostSupportCell::side(bool left) {
    if (left) {
        return {&leftview_, &leftArray_, &leftTipLabel_, &leftLabel_, kHostSupportLeftColor, "host_support_more_left"};
    }
    return {&rightview_, &rightArray_, &rightTipLabel_, &rightLabel_, kHostSupportRightColor, "host_support_more_right"};
}

void OVEsportHostSupportCell::setupLayout() {
    const CGFloat size = avatarSize(hostSupportScreenWidth());
    auto content = contentView();
    vsImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_VS"));
    content->addSubview(vsImg_);
    auto vs = vsImg_;
    makeConstraints(vs, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{28, 15});
        make.centerX().equalTo(content->layoutCenterX());
        make.top().equalTo(content->layoutTop()).offset(25);
    });
    // The strip gets no constraints of its own in this loop, as its width depends on the number of
    // supporters; fillSide sets them.
    for (bool left : {true, false}) {
        Side s = side(left);
        const auto color = UIColor_HexString::colorWithHexString(s.color);
        *s.strip = New<UIView>();
        (*s.strip)->setClipsToBounds(true);
        content->addSubview(*s.strip);
        auto strip = *s.strip;
        for (int i = 0; i < 3; ++i) {
            auto slot = New<UIImageView>();
            // Half the side as radius, together with clipping, turns the square picture into a
            // circle.
            slot->layer()->setCornerRadius(size / 2);
            slot->layer()->setBorderWidth(2);
            slot->layer()->setBorderColor(color);
            slot->setClipsToBounds(true);
            strip->addSubview(slot);
            makeConstraints(slot, [&](ConstraintMaker& make) {
                make.size().equalTo(CGSize{size, size});
                make.centerY().equalTo(strip->layoutCenterY());
                // Slots start at 0, 50 and 100 for size 40, the same steps that stripWidth counts.
                make.left().equalTo(strip->layoutLeft()).offset(i * (size + 10));
            });
            // fillSide uses slots 0 to 2 by position, so the order here is the order on screen.
            s.slots->push_back(slot);
        }
        auto makeSideLabel = [&](const char* text, CGFloat fontSize) {
            auto label = New<UILabel>();
            label->setText(text);
            label->setFont(UIFont::systemFontOfSize(fontSize));
            label->setTextColor(color);
            label->setTextAlignment(NSTextAlignment::Center);
            content->addSubview(label);
            return label;
        };
        *s.tip = makeSideLabel("暂无支持达人", 15);
        *s.count = makeSideLabel("", 13);
        // Starts 24 from the centre: the VS mark is 28 wide, so its half of 14 leaves a gap of 10.
        // The right side mirrors the left.
        auto span = [&](ConstraintMaker& make) {
            if (left) {
                make.left().equalTo(content->layoutLeft()).offset(10);
                make.right().equalTo(content->layoutCenterX()).offset(-24);
            } else {
                make.left().equalTo(content->layoutCenterX()).offset(24);
                make.right().equalTo(content->layoutRight()).offset(-10);
            }
        };
        makeConstraints(*s.tip, [&](ConstraintMaker& make) {
            span(make);
            make.centerY().equalTo(vs->layoutCenterY());
        });
        makeConstraints(*s.count, [&](ConstraintMaker& make) {
            span(make);
            make.bottom().equalTo(content->layoutBottom()).offset(-15);
        });
        // The counts are made but never shown.
        (*s.count)->setHidden(true);
    }
    leftButton_ = New<UIButton>();
    rightButton_ = New<UIButton>();
    leftButton_->setAccessibilityLabel("左方达人支持");
    rightButton_->setAccessibilityLabel("右方达人支持");
    // Added after the other views, so the buttons lie on top and receive the taps. They end 14
    // from the centre, right at the edges of the VS mark.
    content->addSubview(leftButton_);
    content->addSubview(rightButton_);
    makeConstraints(leftButton_, [&](ConstraintMaker& make) {
        make.top().bottom().left().equalTo(content);
        make.right().equalTo(content->layoutCenterX()).offset(-14);
    });
    makeConstraints(rightButton_, [&](ConstraintMaker& make) {
        make.top().bottom().right().equalTo(content);
        make.left().equalTo(content->layoutCenterX()).offset(14);
    });
    // The cell owns the buttons and they own these closures, so a strong reference here would form
    // a cycle.
    const Weak<OVEsportHostSupportCell> weak = weakSelf<OVEsportHostSupportCell>();
    leftButton_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->leftbtnAction();
    }, UIControlEventTouchUpInside);
    rightButton_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->rightbtnAction();
    }, UIControlEventTouchUpInside);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

// Keeps the list for leftSupport(), while the drawing uses just the argument. The right side works
// the same way.
void OVEsportHostSupportCell::setLeftSupport(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    leftSupport_ = orders;
    fillSide(true, orders);
}

void OVEsportHostSupportCell::setRightSupport(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    rightSupport_ = orders;
    fillSide(false, orders);
}

// Runs again on a reused cell. Strip and tip exclude each other: no supporters shows the tip, one
// or more shows the strip.
void OVEsportHostSupportCell::fillSide(bool left, const std::vector<Ref<OVEsportOrderModel>>& orders) {
    Side s = side(left);
    const std::size_t n = orders.size();
    const CGFloat width = hostSupportScreenWidth();
    auto strip = *s.strip;
    auto tip = *s.tip;
    auto vs = vsImg_;
    strip->setHidden(n == 0);
    tip->setHidden(n > 0);
    // Remade on each call because the width changes with the count. The strip takes its horizontal
    // centre from the tip, whose layout still counts while it is hidden.
    remakeConstraints(strip, [&](ConstraintMaker& make) {
        make.height().equalTo(40);
        make.centerX().equalTo(tip->layoutCenterX());
        make.centerY().equalTo(vs->layoutCenterY());
        make.width().equalTo(stripWidth(n, width));
    });
    const auto font = UIFont::systemFontOfSize(13);
    (*s.count)->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        {"支持 ", countText(n)}, {font, font},
        {UIColor_HexString::colorWithHexString(s.color), UIColor::blackColor()}));
    // Slots past the count keep their old picture, which the strip's width cuts off.
    for (std::size_t i = 0; i < 3 && i < n; ++i) {
        const auto& slot = (*s.slots)[i];
        // Four or more supporters show two avatars and the "more" picture; exactly three show
        // three avatars.
        if (i == 2 && n > 3) {
            // A download started for an earlier list could otherwise finish later and replace the
            // "more" picture.
            UIImageView_WebCache::cancelCurrentImageLoad(slot);
            slot->setImage(UIImage_Orvyn::ovImageNamed(s.more));
            continue;
        }
        // A null order or a missing user ends up with an empty address and so with the default
        // profile picture.
        const auto& user = orders[i] ? orders[i]->user : nullptr;
        // Pictures load only from web addresses.
        const std::string avatar = user && OVLeagueWebAddress::isWebAddress(user->avatar) ? user->avatar : std::string();
        UIImageView_WebCache::setImageWithURL(slot, avatar,
                                              UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    }
}

// The owner may leave the block unset, and calling an empty std::function throws.
void OVEsportHostSupportCell::leftbtnAction() {
    if (leftTapBlock) leftTapBlock();
}

void OVEsportHostSupportCell::rightbtnAction() {
    if (rightTapBlock) rightTapBlock();
}

/*
 * Builds and refreshes the image, title and badge of one tab. didInit makes the three subviews
 * once; update then copies the item's current state into them and lays them out, so a change of
 * the item, the selection or the tint shows only after another update. The colours come in from
 * the caller, while title attributes are looked up in the item and in the tab bar's appearance.
 */
#include "uikit/UITabBarButton.h"

#include <algorithm>

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarItem.h"

namespace {
constexpr CGFloat kTitleFontSize = 10;
constexpr CGFloat kTitleHeight = 12;
constexpr CGFloat kTitleBottomMargin = 3;
constexpr CGFloat kImageTop = 5;
constexpr CGFloat kBadgeHeight = 18;
}  // namespace

UITabBarButton::UITabBarButton(const Ref<UITabBarItem>& item) : item_(item) {}

void UITabBarButton::didInit() {
    UIControl::didInit();
    imageView_ = New<UIImageView>();
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    badgeLabel_ = New<UILabel>();
    badgeLabel_->setFont(UIFont::systemFontOfSize(13));
    badgeLabel_->setTextAlignment(NSTextAlignment::Center);
    badgeLabel_->setTextColor(UIColor::whiteColor());
    badgeLabel_->setBackgroundColor(UIColor::redColor());
    for (auto* v : {static_cast<UIView*>(imageView_.get()), static_cast<UIView*>(titleLabel_.get()),
                    static_cast<UIView*>(badgeLabel_.get())}) {
        // Touches must reach the button itself, not the views drawn on it.
        v->setUserInteractionEnabled(false);
    }
    addSubview(imageView_);
    addSubview(titleLabel_);
    addSubview(badgeLabel_);
}

void UITabBarButton::update(const Ref<UIColor>& selectedColor, const Ref<UIColor>& normalColor) {
    const bool selected = isSelected();
    auto state = selected ? UIControlStateSelected : UIControlStateNormal;
    // An item without a selected image shows its normal one in both states.
    auto image = selected && item_->selectedImage() ? item_->selectedImage() : item_->image();
    imageView_->setImage(image);
    titleLabel_->setText(item_->title());
    auto attributes = item_->titleTextAttributesForState(state);
    auto fallback = UITabBar::appearance().itemTitleTextAttributes;
    auto it = fallback.find(state);
    if (it != fallback.end()) {
        // The appearance supplies the base and the item's own attributes are merged over it, so
        // the item wins where both set one.
        auto merged = it->second;
        merged.merge(attributes);
        attributes = merged;
    }
    if (attributes.font) titleLabel_->setFont(attributes.font);
    auto color = attributes.foregroundColor ? attributes.foregroundColor : (selected ? selectedColor : normalColor);
    titleLabel_->setTextColor(color);
    const auto& badge = item_->badgeValue();
    badgeLabel_->setHidden(!badge.has_value());
    badgeLabel_->setText(badge.value_or(""));
    setEnabled(item_->isEnabled());
    // Laid out at once, since the image size and the badge text may have changed.
    layoutSubviews();
}

void UITabBarButton::layoutSubviews() {
    CGRect b = bounds();
    CGSize imageSize = imageView_->image() ? imageView_->image()->size() : CGSize{};
    imageView_->setFrame(CGRect{(b.width() - imageSize.width) / 2, kImageTop, imageSize.width, imageSize.height});
    titleLabel_->setFrame(CGRect{0, b.height() - kTitleHeight - kTitleBottomMargin, b.width(), kTitleHeight});
    if (!badgeLabel_->isHidden()) {
        // Ten points of padding, but at least 18 wide: text 5 wide gives 18, text 20 wide gives
        // 30.
        CGFloat w = std::max(kBadgeHeight, badgeLabel_->sizeThatFits(CGSize{b.width(), kBadgeHeight}).width + 10);
        badgeLabel_->setFrame(CGRect{b.width() / 2 + 6, 2, w, kBadgeHeight});
    }
}

/*
 * Builds a scrolling row of category tabs with a fixed send button beside it and keeps one tab
 * highlighted. A tap on a tab goes through tabButtonClicked, which finds the tab's index, repaints
 * through setSelectedIndex and then tells the owner. A change made in code calls setSelectedIndex
 * directly and reports nothing. The tabs hold no index themselves: their place in tabButtons_ is
 * the index.
 */
#include "99_im/input/UIEaseTabBar.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIView+OVView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

// The selected pictures alone set the number of tabs; a shorter unselected list only leaves some
// tabs without a picture.
UIEaseTabBar::UIEaseTabBar(const CGRect& frame, std::vector<Ref<UIImage>> selectedImages,
                           std::vector<Ref<UIImage>> unSelectedImages)
    : UIView(frame),
      numOfTabs_(static_cast<int>(selectedImages.size())),
      selectedImages_(std::move(selectedImages)),
      unSelectedImages_(std::move(unSelectedImages)) {}

void UIEaseTabBar::didInit() {
    UIView::didInit();
    const double W = bounds().size.width;
    const double T = bounds().size.height;
    const auto lineColor = UIColor_HexString::colorWithHexString("0xdddddd");
    UIView_OVView::addLineUpAndDown(*this, true, false, lineColor);

    // Stops 60 points before the right edge, so the tabs scroll beside the send button and not
    // under it.
    scrollView_ = New<UIScrollView>(CGRect{0, 0, W - kButtonWidth, T});
    addSubview(scrollView_);
    // Both kinds of button are owned by this bar and keep their closures, so these hold the bar
    // weakly to avoid a reference cycle.
    Weak<UIEaseTabBar> weak = selfRef<UIEaseTabBar>();
    for (int k = 0; k < numOfTabs_; ++k) {
        auto tab = UIButton::buttonWithType(UIButtonType::Custom);
        tab->setFrame(CGRect{k * kButtonWidth, 0, kButtonWidth, T});
        tab->setAccessibilityLabel("表情分类" + std::to_string(k + 1));
        // A half-point line inside the tab's right edge, so that neighbouring tabs stay exactly 60
        // points apart.
        auto separator = New<UIView>(CGRect{kButtonWidth - 0.5, 0, 0.5, T});
        separator->setBackgroundColor(lineColor);
        tab->addSubview(separator);
        tab->addTarget(
            selfRef<UIEaseTabBar>(),
            [weak](UIControl& sender, UIEvent*) {
                if (auto self = weak.lock()) self->tabButtonClicked(static_cast<UIButton&>(sender));
            },
            UIControlEventTouchUpInside);
        scrollView_->addSubview(tab);
        tabButtons_.push_back(tab);
    }
    // Scrolling starts when the tabs are wider than the view: 8 tabs need 480 points, while a
    // 375-point bar shows 315.
    scrollView_->setContentSize(CGSize{numOfTabs_ * kButtonWidth, T});

    sendButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    sendButton_->setFrame(CGRect{W - kButtonWidth, 0, kButtonWidth, T});
    sendButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x04a6e4"));
    sendButton_->setTitle("发送", UIControlStateNormal);
    sendButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    sendButton_->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    sendButton_->setAccessibilityIdentifier("emojiSendButton");
    sendButton_->addTarget(
        selfRef<UIEaseTabBar>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->sendButtonClicked();
        },
        UIControlEventTouchUpInside);
    addSubview(sendButton_);
    // Has to come after the loop, because it paints the tabs in tabButtons_. The index is still -1
    // here, so 0 counts as a change; no block is called.
    setSelectedIndex(0);
}

void UIEaseTabBar::setSelectedIndex(int index) {
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    const auto selectedColor = UIColor_HexString::colorWithHexString("0xe5e5e5");
    // Repaints every tab, so the old highlight goes without the previous index being remembered.
    // An index outside the row leaves no tab highlighted.
    for (std::size_t k = 0; k < tabButtons_.size(); ++k) {
        const bool selected = static_cast<int>(k) == index;
        const auto& images = selected ? selectedImages_ : unSelectedImages_;
        // The unselected list can be shorter than the row of tabs, so the bound is checked and a
        // missing picture becomes null.
        tabButtons_[k]->setImage(k < images.size() ? images[k] : nullptr, UIControlStateNormal);
        tabButtons_[k]->setBackgroundColor(selected ? selectedColor : UIColor::clearColor());
    }
}

void UIEaseTabBar::tabButtonClicked(UIButton& button) {
    // Looks the button up by identity; one that is not in the row is ignored below.
    auto it = std::find_if(tabButtons_.begin(), tabButtons_.end(), [&](const Ref<UIButton>& tab) {
        return tab.get() == &button;
    });
    if (it == tabButtons_.end()) return;
    const int index = static_cast<int>(it - tabButtons_.begin());
    // A tap on the current tab is not reported, so the block runs only for a real change.
    if (index == selectedIndex_) return;
    // The index is stored before the block runs, because the block receives only the bar and has
    // to read selectedIndex from it.
    setSelectedIndex(index);
    if (selectedIndexChangedBlock_) selectedIndexChangedBlock_(*this);
}

void UIEaseTabBar::sendButtonClicked() {
    // Calling an empty std::function throws, so a bar without an owner's block must skip the call.
    if (sendButtonClickedBlock_) sendButtonClickedBlock_();
}

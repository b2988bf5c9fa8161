/*
 * Lays out toggle buttons in a scrolling row and turns each tap into a change of one bit, then
 * passes the whole bit set to the handler. A button's tag is the link between the two: it is given
 * when the row is built, and click and buttonForBit rely on it. The row is the scroll view's first
 * subview, which buttonForBit and layoutSubviews both count on.
 */
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

const char* OVHeroSearchFilterView::titleKeyForBit(int bit) {
    // The order is the bit order, which OVHeroSearchHelper reads as well, so moving a title means
    // changing the search too. A bit outside the table gives "".
    static const char* const kHeroFilterTitleKeys[kButtonCount] = {
        "Hero_searchFilter_jinzhan", "Hero_searchFilter_yuancheng", "Hero_searchFilter_tuijin",
        "Hero_searchFilter_kongzhi", "Hero_searchFilter_youzou",    "Hero_searchFilter_tanke",
        "Hero_searchFilter_houqi",   "Hero_searchFilter_baofa"};
    return bit >= 0 && bit < kButtonCount ? kHeroFilterTitleKeys[bit] : "";
}

void OVHeroSearchFilterView::didInit() {
    OVView::didInit();
    createSubViews();
}

void OVHeroSearchFilterView::createSubViews() {
    auto self = selfRef<UIView>();
    scrollView_ = New<UIScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    makeConstraints(scrollView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // As wide as its row of buttons from the start: an empty frame would
    // make the row's constraints conflict until the first layout.
    auto content = New<UIView>(CGRect{0, 0, kContentWidth, 0});
    scrollView_->addSubview(content);
    // Placed by frame at every layout: constraints to a scroll view follow
    // its content offset.
    Ref<UIButton> previous;
    auto owner = selfRef<OVHeroSearchFilterView>();
    for (int bit = 0; bit < kButtonCount; ++bit) {
        auto button = New<UIButton>();
        button->setTag(kFirstButtonTag + bit);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("hero_filter_button_normal.png"), UIControlStateNormal);
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("hero_filter_button_selected.png"),
                                   UIControlStateSelected);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0x999999"), UIControlStateNormal);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0xef7305"), UIControlStateSelected);
        button->setTitle(NSBundle_Orvyn::ovLocalizedString(titleKeyForBit(bit)), UIControlStateNormal);
        // The view holds the button and the button holds this handler, so a strong reference would
        // form a cycle.
        Weak<OVHeroSearchFilterView> weakOwner = owner;
        button->addTarget(owner, [weakOwner](UIControl& sender, UIEvent*) {
            if (auto view = weakOwner.lock()) view->click(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        content->addSubview(button);
        const bool last = bit == kButtonCount - 1;
        // Each button hangs on the one before it: the first starts at 10, the second at 10 + 65 +
        // 10 = 85. The last is also tied to the right edge, so the sum must equal kContentWidth; a
        // changed width, gap or count has to be carried over there.
        makeConstraints(button, [&](ConstraintMaker& make) {
            if (previous) make.left().equalTo(previous->layoutRight()).offset(10);
            else make.left().equalTo(content->layoutLeft()).offset(10);
            make.centerY().equalTo(content->layoutCenterY());
            make.width().equalTo(65);
            make.height().equalTo(30);
            if (last) make.right().equalTo(content->layoutRight()).offset(-10);
        });
        previous = button;
    }
}

Ref<UIButton> OVHeroSearchFilterView::buttonForBit(int bit) const {
    if (!scrollView_ || scrollView_->subviews().empty()) return nullptr;
    return std::dynamic_pointer_cast<UIButton>(scrollView_->subviews().front()->viewWithTag(kFirstButtonTag + bit));
}

void OVHeroSearchFilterView::click(UIButton& button) {
    // The button's state flips first, and the bit then follows it. With an empty filter, a tap on
    // tag 203 gives bit 3 and the filter 8; a second tap clears it to 0.
    button.setSelected(!button.isSelected());
    const int bit = static_cast<int>(button.tag()) - kFirstButtonTag;
    if (bit < 0 || bit >= kButtonCount) return;
    const std::uint64_t value = 1ULL << bit;
    if (button.isSelected()) searchFilter_ |= value;
    else searchFilter_ &= ~value;
    if (filterChanged_) filterChanged_(searchFilter_);
}

void OVHeroSearchFilterView::layoutSubviews() {
    // The base layout comes first so that the scroll view's height is up to date when it is read
    // below.
    OVView::layoutSubviews();
    if (!scrollView_ || scrollView_->subviews().empty()) return;
    const auto& content = scrollView_->subviews().front();
    const CGSize size{kContentWidth, scrollView_->bounds().height()};
    content->setFrame(CGRect{CGPoint{0, 0}, size});
    content->layoutIfNeeded();
    // The content is exactly as high as the scroll view, so the row scrolls sideways only.
    scrollView_->setContentSize(size);
}

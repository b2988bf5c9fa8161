/*
 * Shows two buttons that behave as a radio pair for country and city. Either tap switches the pair
 * through selectCountry() and then calls the page's block. didInit() creates the buttons, so the
 * other methods need it to have run.
 */
#include "esports/discovery/OVEsportShoolCircleHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVEsportShoolCircleHeaderView::OVEsportShoolCircleHeaderView(const CGRect& frame) : OVView(frame) {}

void OVEsportShoolCircleHeaderView::didInit() {
    OVView::didInit();
    const Weak<OVEsportShoolCircleHeaderView> weak = weakSelf<OVEsportShoolCircleHeaderView>();
    mapBtn_ = makeButton(" 全国 ");
    mapBtn_->addTarget(
        weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->countryClick(); },
        UIControlEventTouchUpInside);
    listBtn_ = makeButton(" 未知 ");
    listBtn_->addTarget(
        weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->cityClick(); },
        UIControlEventTouchUpInside);
    auto self = selfRef<OVEsportShoolCircleHeaderView>();
    // The city button is pinned to the right and grows with its name up to its maximum; the
    // country button hangs off its left edge. In a bar 320 wide with a city button of 60, the city
    // spans 240 to 300 and the country 170 to 250.
    makeConstraints(listBtn_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.right().equalTo(self).offset(-20);
        make.width().lessThanOrEqualTo(kCityButtonMaxWidth);
    });
    makeConstraints(mapBtn_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.right().equalTo(listBtn_->layoutLeft()).offset(10);
        make.width().equalTo(kCountryButtonWidth);
    });
}

Ref<UIButton> OVEsportShoolCircleHeaderView::makeButton(const std::string& title) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
    button->setImage(UIImage_Orvyn::ovImageNamed("post_report_normal"), UIControlStateNormal);
    button->setImage(UIImage_Orvyn::ovImageNamed("post_report_selected"), UIControlStateSelected);
    addSubview(button);
    return button;
}

// didInit() selects neither button, so the pair shows no choice until this has been called or a
// button tapped.
void OVEsportShoolCircleHeaderView::selectCountry(bool country) {
    mapBtn_->setSelected(country);
    listBtn_->setSelected(!country);
}

void OVEsportShoolCircleHeaderView::setAddr(const std::optional<std::string>& name) {
    // An empty name still counts as a name and gives two spaces; just a missing one gives the
    // fallback title.
    listBtn_->setTitle(name ? " " + *name + " " : std::string(" 未知 "), UIControlStateNormal);
}

void OVEsportShoolCircleHeaderView::countryClick() {
    if (mapBtn_->isSelected()) return;
    // The selection changes before the block runs, so a block that reads the buttons sees the new
    // state.
    selectCountry(true);
    if (countryClickBlcok_) countryClickBlcok_();
}

void OVEsportShoolCircleHeaderView::cityClick() {
    if (listBtn_->isSelected()) return;
    selectCountry(false);
    if (cityClickBlcok_) cityClickBlcok_();
}

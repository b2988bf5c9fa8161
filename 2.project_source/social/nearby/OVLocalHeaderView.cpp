/*
 * Lays out three buttons between two grey lines and keeps exactly one of them selected. A touch
 * runs the button's closure, which calls one of the tapFor methods; that asks selectOnly whether
 * the choice changed and only then tells the delegate. The first button starts selected without a
 * delegate call, so the owner has to begin with the same filter.
 */
#include "social/nearby/OVLocalHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
constexpr double kLocalButtonWidth = 65;
constexpr double kLocalButtonHeight = 25;
constexpr double kLocalButtonTop = 12;
}  // namespace

void OVLocalHeaderView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    const double width = bounds().width();
    // Takes the width the view has at this moment and, unlike bottomLine_, has no resizing mask to
    // follow later changes.
    lineView_ = New<UIView>(CGRect{0, 0, width, 2});
    lineView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    addSubview(lineView_);
    allBtn_ = makeButton("  全部", 15, &OVLocalHeaderView::tapForAll);
    // Each button starts 65 + 25 points after the one before, so they stand at x = 15, 105 and
    // 195.
    manBtn_ = makeButton("  男神", 15 + kLocalButtonWidth + 25, &OVLocalHeaderView::tapForMan);
    womanBtn_ = makeButton("  女神", 15 + 2 * (kLocalButtonWidth + 25), &OVLocalHeaderView::tapForBeauty);
    allBtn_->setSelected(true);
    // Starts at 12 + 25 + 10 = 47 and ends at 57, which the owner's frame has to allow for.
    bottomLine_ = New<UIView>(CGRect{0, kLocalButtonTop + kLocalButtonHeight + 10, width, 10});
    bottomLine_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    bottomLine_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(bottomLine_);
}

Ref<UIButton> OVLocalHeaderView::makeButton(const char* title, double x, void (OVLocalHeaderView::*tap)(UIButton&)) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRect{x, kLocalButtonTop, kLocalButtonWidth, kLocalButtonHeight});
    button->setTitle(title, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->setTitleColor(UIColor_HexString::colorWithHexString("333333"), UIControlStateNormal);
    button->setImage(UIImage_Orvyn::ovImageNamed("post_report_normal"), UIControlStateNormal);
    button->setImage(UIImage_Orvyn::ovImageNamed("post_report_selected"), UIControlStateSelected);
    // The button is a subview of this view and holds the closure, so a strong capture would be a
    // cycle.
    Weak<OVLocalHeaderView> weak = weakSelf<OVLocalHeaderView>();
    button->addTarget(
        Weak<NSObject>(),
        [weak, tap](UIControl& control, UIEvent*) {
            auto self = weak.lock();
            auto* pressed = dynamic_cast<UIButton*>(&control);
            if (self && pressed) ((*self).*tap)(*pressed);
        },
        UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// The false result is what stops a repeated tap from reaching the delegate. `button` must be one
// of the three: the loop compares addresses, so another button would leave them all unselected.
bool OVLocalHeaderView::selectOnly(UIButton& button) {
    if (button.isSelected()) return false;
    for (const auto& each : {allBtn_, manBtn_, womanBtn_}) each->setSelected(each.get() == &button);
    return true;
}

void OVLocalHeaderView::tapForAll(UIButton& button) {
    if (!selectOnly(button)) return;
    if (auto delegate = delegate_.lock()) delegate->localHeaderViewTapForAllPeople(*this);
}

void OVLocalHeaderView::tapForMan(UIButton& button) {
    if (!selectOnly(button)) return;
    if (auto delegate = delegate_.lock()) delegate->localHeaderViewTapForHandsome(*this);
}

void OVLocalHeaderView::tapForBeauty(UIButton& button) {
    if (!selectOnly(button)) return;
    if (auto delegate = delegate_.lock()) delegate->localHeaderViewTapForBeuty(*this);
}

/*
 * Draws the chip and reports the width it needs. A new value looks up its icon and title in the
 * shared kinds table, then asks the parent for a layout, in which the editor reads the new width
 * and places the chip.
 */
#include "userhome/create/OVTweetVisibilityView.h"

#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "userhome/create/OVTweetVisibilityKinds.h"

namespace {
constexpr CGFloat kVisibilityChipInset = 5;
constexpr CGFloat kVisibilityChipGap = 3;
}  // namespace

void OVTweetVisibilityView::didInit() {
    OVView::didInit();
    imageView_ = New<UIImageView>();
    label_ = New<UILabel>();
    addSubview(imageView_);
    addSubview(label_);
    auto self = selfRef<UIView>();
    makeConstraints(imageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(kVisibilityChipInset);
        make.centerY().equalTo(self);
        make.size().equalTo(CGSize{kIconSide, kIconSide});
    });
    auto icon = imageView_;
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon->layoutRight()).offset(kVisibilityChipGap);
        make.right().equalTo(self->layoutRight()).offset(-kVisibilityChipInset);
        make.top().bottom().equalTo(self);
    });
    label_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    label_->setFont(UIFont::systemFontOfSize(11));
}

// An unknown value returns before anything is touched, so icon, title and stored value always
// belong together.
void OVTweetVisibilityView::setVisibility(std::int64_t visibility) {
    const OVTweetVisibilityKind* kind = tweetVisibilityKind(visibility);
    if (!kind) return;
    visibility_ = kind->value;
    imageView_->setImage(UIImage_Orvyn::ovImageNamed(kind->chipIcon));
    label_->setText(NSBundle_Orvyn::ovLocalizedString(kind->titleKey));
    // Titles differ in width, so the old size is dropped and the parent, which sets the chip's
    // frame, lays out again.
    invalidateIntrinsicContentSize();
    if (auto parent = superview()) parent->setNeedsLayout();
}

// Adds up the same insets and gap as the constraints in didInit; change them together or the title
// gets clipped. A title 30.4 wide gives 5 + 14 + 3 + 30.4 + 5 = 57.4, rounded up to 58. Before
// didInit there is no label and the title counts as 0.
CGSize OVTweetVisibilityView::intrinsicContentSize() const {
    const CGSize title = label_ ? label_->intrinsicContentSize() : CGSize{0, 0};
    return CGSize{std::ceil(kVisibilityChipInset + kIconSide + kVisibilityChipGap + title.width + kVisibilityChipInset),
                  24};
}

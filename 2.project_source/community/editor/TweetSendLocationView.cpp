/*
 * Draws the editor's place row as an icon followed by one label, in a green state with a place and
 * a grey one without. setLocation() switches the state and then asks for a new size and layout,
 * because the row's width depends on the text. Measuring and layout use the same margins, so a
 * change to one of the constants moves both.
 */
#include "community/editor/TweetSendLocationView.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kPlaceRowIconSide = 15;
constexpr CGFloat kPlaceRowIconLeft = 5;
constexpr CGFloat kPlaceRowGap = 3;
constexpr CGFloat kPlaceRowRight = 5;
}  // namespace

TweetSendLocationView::TweetSendLocationView() : OVView(CGRect()) {}

void TweetSendLocationView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::clearColor());
    iconImageView_ = New<UIImageView>(CGRect());
    addSubview(iconImageView_);
    locationL_ = New<UILabel>(CGRect());
    locationL_->setFont(UIFont::systemFontOfSize(13));
    addSubview(locationL_);
    // Starts in the placeholder state, once both subviews exist for setLocation() to fill.
    setLocation("");
}

void TweetSendLocationView::setLocation(const std::string& text) {
    showsPlace_ = !text.empty();
    if (showsPlace_) {
        locationL_->setText(text);
        locationL_->setTextColor(UIColor_HexString::colorWithHexString("0x3bbd79"));
        iconImageView_->setImage(UIImage_Orvyn::ovImageNamed("icon_locationed"));
    } else {
        locationL_->setText(NSBundle_Orvyn::ovLocalizedString("atLocation"));
        locationL_->setTextColor(UIColor::lightGrayColor());
        iconImageView_->setImage(UIImage_Orvyn::ovImageNamed("icon_not_locationed"));
    }
    // The new text may be wider or narrower, so the old size is dropped and the frames are laid
    // out again.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

CGSize TweetSendLocationView::intrinsicContentSize() const {
    // The large width lets the label report its full length before the cap is applied. A text 60
    // points wide gives a row of 5 + 15 + 3 + 60 + 5 = 88; a text over 200 gives 228.
    const CGFloat text = std::min(kMaxTextWidth, locationL_->sizeThatFits(CGSize{10000, cellHeight()}).width);
    return CGSize{kPlaceRowIconLeft + kPlaceRowIconSide + kPlaceRowGap + text + kPlaceRowRight, cellHeight()};
}

void TweetSendLocationView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    iconImageView_->setFrame(CGRect{kPlaceRowIconLeft, (b.size.height - kPlaceRowIconSide) / 2, kPlaceRowIconSide,
                                    kPlaceRowIconSide});
    const CGFloat x = kPlaceRowIconLeft + kPlaceRowIconSide + kPlaceRowGap;
    // The label starts at x = 23. A row 100 wide leaves it 100 - 23 - 5 = 72, and a row narrower
    // than 28 gives 0 instead of a negative width.
    locationL_->setFrame(CGRect{x, 0, std::min(kMaxTextWidth, std::max<CGFloat>(0, b.size.width - x - kPlaceRowRight)),
                                b.size.height});
}

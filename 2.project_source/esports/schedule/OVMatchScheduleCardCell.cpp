/*
 * Sets up the white card behind the schedule rows and works out the frame that subclasses lay
 * their content on.
 */
#include "esports/schedule/OVMatchScheduleCardCell.h"

#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

void OVMatchScheduleCardCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    bgImageView_ = New<UIImageView>();
    bgImageView_->setBackgroundColor(UIColor::whiteColor());
    bgImageView_->layer()->setCornerRadius(3);
    contentView()->addSubview(bgImageView_);
}

CGRect OVMatchScheduleCardCell::cardFrame() const {
    const CGRect content = contentView()->bounds();
    // A content view of 375 by 135 gives a card at (5, 10) of 365 by 125. It touches the lower
    // edge, so the gap between rows comes from the top margin alone.
    return CGRect{5, 10, content.width() - 10, content.height() - 10};
}

void OVMatchScheduleCardCell::placeAtImageSize(const Ref<UIImageView>& view, CGPoint origin) {
    const Ref<UIImage> image = view->image();
    // Without a picture the view shrinks to nothing at `origin`.
    const CGSize size = image ? image->size() : CGSize{0, 0};
    view->setFrame(CGRect{origin.x, origin.y, size.width, size.height});
}

void OVMatchScheduleCardCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    bgImageView_->setFrame(cardFrame());
}

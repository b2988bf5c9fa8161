/*
 * Adds three equal pictures under the title of the base row. The base layout runs first because
 * the pictures start 5 points below the title's frame.
 */
#include "news/OVInfoContentThreeImageCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoContentThreeImageCell);

void OVInfoContentThreeImageCell::setupLayout() {
    OVInfoContentCell::setupLayout();
    for (int i = 0; i < 3; ++i) {
        imageViews_.push_back(New<UIImageView>());
        contentView()->addSubview(imageViews_.back());
    }
}

void OVInfoContentThreeImageCell::layoutContent(const CGRect& content) {
    OVInfoContentCell::layoutContent(content);
    const double top = labelTitle()->frame().maxY() + 5;
    const double height = content.maxY() - 16 - top;
    // Takes off 10 points at each side and two gaps of 5: a content width of 330 gives 100 each.
    const double width = (content.width() - 20 - 2 * 5) / 3;
    for (std::size_t i = 0; i < imageViews_.size(); ++i) {
        imageViews_[i]->setFrame(
            CGRect{content.minX() + 10 + static_cast<double>(i) * (width + 5), top, width, height});
    }
}

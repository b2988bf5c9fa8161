/*
 * Adds two pictures side by side under the title of the base row. The base layout has to run
 * first, as the title's frame sets their top.
 */
#include "news/OVInfoContentTwoImageCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoContentTwoImageCell);

void OVInfoContentTwoImageCell::setupLayout() {
    OVInfoContentCell::setupLayout();
    for (int i = 0; i < 2; ++i) {
        imageViews_.push_back(New<UIImageView>());
        contentView()->addSubview(imageViews_.back());
    }
}

void OVInfoContentTwoImageCell::layoutContent(const CGRect& content) {
    OVInfoContentCell::layoutContent(content);
    const double top = labelTitle()->frame().maxY() + 5;
    const double height = content.maxY() - 16 - top;
    // The pictures stay 3 points off the middle: from x 0 and width 320 they span 10 to 157 and
    // 163 to 310.
    imageViews_[0]->setFrame(CGRect{content.minX() + 10, top, content.midX() - 3 - (content.minX() + 10), height});
    imageViews_[1]->setFrame(CGRect{content.midX() + 3, top, content.maxX() - 10 - (content.midX() + 3), height});
}

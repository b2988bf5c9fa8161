#include "userhome/tweet/OVTweetDetailCell.h"

#include "6_util/UIDevice+Category.h"
#include "core/ClassRegistry.h"
#include "forum/OVPostCellAvatarSubView.h"

OV_REGISTER_CLASS(OVTweetDetailCell);

OVTweetDetailCell::OVTweetDetailCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVTweetBaseCell(style, std::move(reuseIdentifier)) {}

double OVTweetDetailCell::detailFontSize() {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return 17;
    case 7: return 18;
    default: return 16;
    }
}

double OVTweetDetailCell::cellHeightWithPostModel(const Ref<NSObject>& model, double headerSpaceHeight) {
    return OVTweetBaseCell::cellHeightWithPostModel(model, headerSpaceHeight, contentNumberOfLines(), detailFontSize());
}

void OVTweetDetailCell::setupLayout() {
    OVTweetBaseCell::setupLayout();
    setHidePraiseCommView(true);
}

void OVTweetDetailCell::layoutSubviews() {
    OVTweetBaseCell::layoutSubviews();
    // Without the counters the medals may run to 10 points inside the row.
    avatarSubView()->setMedalsRightInset(10);
}

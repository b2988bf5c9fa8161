#include "userhome/tweet/OVTweetDetailCell.h"

#include "core/ClassRegistry.h"
#include "forum/OVDetailPostCell.h"
#include "forum/OVPostCellAvatarSubView.h"

OV_REGISTER_CLASS(OVTweetDetailCell);

OVTweetDetailCell::OVTweetDetailCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVTweetBaseCell(style, std::move(reuseIdentifier)) {}

double OVTweetDetailCell::detailFontSize() {
    // The size of a thread page's text.
    return OVDetailPostCell::textFontSize();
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

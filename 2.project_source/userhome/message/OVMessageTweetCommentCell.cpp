/*
 * Shows rich text in place of the base's plain message label. Height and drawing both build the
 * text through OVPostHelper at size 14, so a change to one has to be made in the other as well.
 */
#include "userhome/message/OVMessageTweetCommentCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostHelper.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVMessageTweetCommentCell);

const Ref<OVPostCellContentSubView>& OVMessageTweetCommentCell::orgContentSubView() {
    if (!orgContentSubView_) {
        orgContentSubView_ = New<OVPostCellContentSubView>(0);
        contentView()->addSubview(orgContentSubView_);
    }
    return orgContentSubView_;
}

void OVMessageTweetCommentCell::setupLayout() {
    OVMessageBaseCell::setupLayout();
    msgLabel()->setHidden(true);
    // The base still holds the label and sets its frame on each layout; it is only taken out of
    // the view tree.
    msgLabel()->removeFromSuperview();
    orgContentSubView();
}

void OVMessageTweetCommentCell::setMessage(const std::optional<std::string>& content) {
    // Only an absent text becomes "media"; an empty string stays empty.
    orgContentSubView()->setContent(
        OVPostHelper::dtAttributedStringWithContent(content.value_or("media"), 14, UIColor::blackColor()));
}

CGFloat OVMessageTweetCommentCell::getHeightWithMsg(const std::string& content) {
    // The substitute keeps an empty notice one line high, and the colour is for measuring only.
    auto text = OVPostHelper::dtAttributedStringWithContent(content.empty() ? "CACU" : content, 14,
                                                            UIColor_HexString::colorWithHexString("0xefefef"));
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    return OVPostCellContentSubView::heightForContentAttributedString(text, width) + 66;
}

void OVMessageTweetCommentCell::layoutSubviews() {
    OVMessageBaseCell::layoutSubviews();
    const CGRect row = bounds();
    // Content 40 high gives a row of 106 and a frame from 56 to 96, leaving 10 below.
    orgContentSubView()->setFrame(CGRect{10, kContentTop, row.width() - 20, row.height() - 66});
}

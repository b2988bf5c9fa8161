#include "userhome/message/OVPostMyCollectCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVPostMyCollectModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostHelper.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVPostMyCollectCell);

namespace {

Ref<NSAttributedString> collectCellText(const std::string& text) {
    return OVPostHelper::dtAttributedStringWithContent(text, OVPostMyCollectCell::contentFontSize(),
                                                       UIColor::blackColor());
}

}  // namespace

double OVPostMyCollectCell::contentFontSize() {
    // The size of the forum list cells' text.
    return OVListPostCell::detailFontSize();
}

std::string OVPostMyCollectCell::replyTextOf(const OVPostMyCollectModel& model) {
    if (model.message && model.message->text && !model.message->text->empty()) return *model.message->text;
    return "media";
}

std::string OVPostMyCollectCell::quoteTextOf(const OVPostMyCollectModel& model) {
    if (!model.orgthread.empty()) return "回复我的主题：" + model.orgthread;
    if (model.orgpost) {
        const bool hasText = model.orgpost->text && !model.orgpost->text->empty();
        return "回复我的评论：" + (hasText ? *model.orgpost->text : std::string("[图片]"));
    }
    return {};
}

CGFloat OVPostMyCollectCell::cellHeightWithMyCollectModel(const Ref<OVPostMyCollectModel>& model) {
    if (!model) return 0;
    const CGFloat screen = UIScreen::mainScreen()->bounds().width();
    return OVPostCellContentSubView::heightForContentAttributedString(collectCellText(replyTextOf(*model)),
                                                                       screen - 20) +
           75 +
           OVPostCellContentSubView::heightForContentAttributedString(collectCellText(quoteTextOf(*model)),
                                                                      screen - 40, 1);
}

void OVPostMyCollectCell::setupLayout() {
    OVBaseCell::setupLayout();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(UIColor::whiteColor());
    avatarView_ = New<OVPostCellAvatarSubView>();
    replyView_ = New<OVPostCellContentSubView>(0);
    quoteBubble_ = New<UIImageView>();
    auto bubble = UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_follow_reply_bg"),
                                                         UIColor_HexString::colorWithHexString("0xedeef0"));
    if (bubble) quoteBubble_->setImage(bubble->resizableImageWithCapInsets(UIEdgeInsets{10, 30, 5, 10}));
    quoteView_ = New<OVPostCellContentSubView>(1);
    for (const Ref<UIView>& sub : {Ref<UIView>(avatarView_), Ref<UIView>(replyView_), Ref<UIView>(quoteBubble_),
                                   Ref<UIView>(quoteView_)}) {
        contentView()->addSubview(sub);
    }
    Weak<OVPostMyCollectCell> weak = weakSelf<OVPostMyCollectCell>();
    auto forward = [weak](const std::string& url) {
        auto self = weak.lock();
        if (self && self->clickUrl) self->clickUrl(url);
    };
    replyView_->clickUrl = forward;
    quoteView_->clickUrl = forward;
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}

void OVPostMyCollectCell::displayContentWithMyCollectModel(const Ref<OVPostMyCollectModel>& model) {
    if (!model) return;
    UIImageView_WebCache::setImageWithURL(avatarView_->avatarImageView(), model->photoUrl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    avatarView_->nameLabel()->setText(model->author);
    avatarView_->medalsView()->showMedals(model->medal);
    avatarView_->showVWithMedals(OVUserMedalsView::medalIdsOf(model->medal));
    avatarView_->subInfoLabel()->setText(OVPostHelper::postTimeStringWithTime(model->createTime));
    replyView_->setContent(collectCellText(replyTextOf(*model)));
    quoteView_->setContent(collectCellText(quoteTextOf(*model)));
    setNeedsLayout();
}

void OVPostMyCollectCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect box = contentView()->bounds();
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    avatarView_->setFrame(CGRect{10, 10, box.width() - 20, 35});
    const CGFloat replyHeight = replyView_->suggestedHeightToFitEntireStringConstraintedToWidth(width);
    replyView_->setFrame(CGRect{10, 55, width, replyHeight});
    const CGFloat bottom = 55 + replyHeight;
    quoteBubble_->setFrame(CGRect{10, bottom, width, std::max<CGFloat>(0, box.height() - bottom - 10)});
    quoteView_->setFrame(CGRect{20, bottom + 10, width - 20, std::max<CGFloat>(0, box.height() - bottom - 20)});
}

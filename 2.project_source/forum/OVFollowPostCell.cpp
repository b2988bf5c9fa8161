/*
 * Shows one floor in a table cell and works out the height that cell needs without creating one.
 * displayContentWithPostModel keeps the floor, fills the subviews and requests a layout pass, in
 * which layoutSubviews stacks them from the text down. cellHeightWithPostModel adds up the same
 * stack as plain numbers, so offsets in the two must change together. Taps run through weak
 * handlers made in setupLayout to the cell's public callbacks.
 */
#include "forum/OVFollowPostCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVFollowListFollowModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVFollowReplysSubView.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostHelper.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVFollowPostCell);

namespace {
bool followPostHasImages(const OVFollowListFollowModel& floor) {
    return floor.message && !floor.message->imgUrls.empty();
}

// Uses the string kept in showString if there is one; otherwise builds it without storing it, so
// measuring and displaying each render again. The floor must not be null, which both callers check
// first.
Ref<NSAttributedString> followPostShownText(const Ref<OVFollowListFollowModel>& floor) {
    return floor->showString ? floor->showString : OVFollowPostCell::getShowAttributedStringWithPostModel(floor);
}
}  // namespace

OVFollowPostCell::OVFollowPostCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// The 61 points are 51 left of the text and 10 right of it: a 375 point screen gives 314. Static
// height sums use it too, so it can't depend on a cell's bounds.
double OVFollowPostCell::contentWidth() { return UIScreen::mainScreen()->bounds().width() - 61; }

Ref<NSAttributedString> OVFollowPostCell::getShowAttributedStringWithPostModel(const Ref<OVFollowListFollowModel>& floor) {
    std::string text = floor && floor->message && floor->message->text ? *floor->message->text : std::string();
    // A null floor, a missing message and empty text all end up with this word.
    if (text.empty()) text = "media";
    return OVPostHelper::dtAttributedStringWithContent(text, OVListPostCell::detailFontSize(), UIColor::blackColor());
}

std::string OVFollowPostCell::subInfoTextWithPostModel(const OVFollowListFollowModel& floor) {
    const std::string time = OVPostHelper::postTimeStringWithTime(floor.createTime);
    // Floor 3 gives "第3楼 " and then the time; a number below 1 gives the time alone.
    if (floor.floorNum >= 1) return "第" + std::to_string(floor.floorNum) + "楼 " + time;
    return time;
}

double OVFollowPostCell::cellHeightWithPostModel(const Ref<OVFollowListFollowModel>& floor, bool isFollowDetail) {
    if (!floor) return 0;
    const CGFloat width = contentWidth();
    // 65 is the 55 points above the text plus 10 below it. With text 40 high, pictures 100 and
    // replies 60, the sum runs 105, 215, 285; layoutSubviews then puts the text at 55, the
    // pictures at 105 and the replies at 215, leaving 10 at the bottom.
    double height = OVPostCellContentSubView::heightForContentAttributedString(followPostShownText(floor), width) + 65;
    if (followPostHasImages(*floor)) {
        height += OVPostCellImagesSubView::heightWithCount(floor->message->imgUrls.size(), width) + 10;
    }
    // Has to match the condition under which displayContentWithPostModel shows the preview. The
    // list's own length doubles as the total that decides on the footer.
    if (!isFollowDetail && !floor->replyPost.empty()) {
        height += OVFollowReplysSubView::heightForReplys(floor->replyPost, floor->replyPost.size()) + 10;
    }
    return height;
}

void OVFollowPostCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    avatarSubView_ = New<OVPostCellAvatarSubView>();
    operationButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    operationButton_->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_more_image.png"),
                                                                      UIColor_HexString::colorWithHexString("0xcccccc")),
                               UIControlStateNormal);
    operationButton_->setAccessibilityLabel("更多操作");
    contentSubView_ = New<OVPostCellContentSubView>();
    imagesSubView_ = New<OVPostCellImagesSubView>();
    imagesSubView_->setWidth(contentWidth());
    replysSubView_ = New<OVFollowReplysSubView>();
    lineImageView_ = New<UIImageView>();
    lineImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    // Later views lie in front: the more button overlaps the right end of the avatar row and must
    // follow it to receive taps there.
    for (const Ref<UIView>& view : {Ref<UIView>(avatarSubView_), Ref<UIView>(operationButton_), Ref<UIView>(contentSubView_),
                                    Ref<UIView>(imagesSubView_), Ref<UIView>(replysSubView_), Ref<UIView>(lineImageView_)}) {
        contentView()->addSubview(view);
    }
    // The cell owns the subviews and they own these handlers, so a strong reference would form a
    // cycle and keep the cell alive.
    Weak<OVFollowPostCell> weakSelf = std::static_pointer_cast<OVFollowPostCell>(selfRef());
    operationButton_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->operationClicked();
    }, UIControlEventTouchUpInside);
    avatarSubView_->avatarClick = [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->clickAvatar && self->followModel_) self->clickAvatar(self->followModel_->authorid);
    };
    auto forwardUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (self && self->clickUrl) self->clickUrl(url);
    };
    contentSubView_->clickUrl = forwardUrl;
    replysSubView_->clickUrl = forwardUrl;
    replysSubView_->clickReply = [weakSelf](const Ref<OVFollowReplyModel>& reply) {
        auto self = weakSelf.lock();
        if (self && self->clickReply) self->clickReply(reply);
    };
    imagesSubView_->clickAtIndex = [weakSelf](std::size_t index) {
        auto self = weakSelf.lock();
        if (self && self->clickImage) self->clickImage(self->imagesSubView_->imageUrls(), index);
    };
    imagesSubView_->longPressAtImage = [weakSelf](const Ref<UIImage>& image) {
        auto self = weakSelf.lock();
        if (self && self->longPressImage) self->longPressImage(image);
    };
}

void OVFollowPostCell::operationClicked() {
    if (operationBlock && followModel_) operationBlock(followModel_);
}

void OVFollowPostCell::displayContentWithPostModel(const Ref<OVFollowListFollowModel>& floor, bool isFollowDetail) {
    followModel_ = floor;
    // On a null floor the views keep their content, but the avatar and more button go silent
    // because both test followModel_.
    if (!floor) return;
    UIImageView_WebCache::setImageWithURL(avatarSubView_->avatarImageView(), floor->photoUrl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    avatarSubView_->nameLabel()->setText(floor->author);
    const auto medals = OVUserMedalsView::medalIdsOf(floor->medal);
    avatarSubView_->medalsView()->showMedals(medals);
    avatarSubView_->showVWithMedals(medals);
    avatarSubView_->subInfoLabel()->setText(subInfoTextWithPostModel(*floor));
    contentSubView_->setContent(followPostShownText(floor));
    const bool hasImages = followPostHasImages(*floor);
    imagesSubView_->setHidden(!hasImages);
    imagesSubView_->setImageUrls(hasImages ? floor->message->imgUrls : std::vector<std::string>());
    if (isFollowDetail) {
        // setupLayout is the one place that adds these two views, so a cell used in this mode must
        // not be reused for a floor in the list.
        replysSubView_->removeFromSuperview();
        lineImageView_->removeFromSuperview();
    } else if (!floor->replyPost.empty()) {
        replysSubView_->setHidden(false);
        replysSubView_->displayReplys(floor->replyPost, floor->replyPost.size());
    } else {
        replysSubView_->setHidden(true);
    }
    setNeedsLayout();
}

void OVFollowPostCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect content = contentView()->bounds();
    const CGFloat width = contentWidth();
    avatarSubView_->setFrame(CGRect{10, 10, content.width() - 20, 35});
    operationButton_->setFrame(CGRect{content.width() - 50, 0, 50, 30});
    contentSubView_->setFrame(
        CGRect{51, 55, width, contentSubView_->suggestedHeightToFitEntireStringConstraintedToWidth(width)});
    CGFloat bottom = contentSubView_->frame().maxY();
    // Hidden pictures leave bottom at the end of the text, so the replies move up.
    if (!imagesSubView_->isHidden()) {
        imagesSubView_->setFrame(CGRect{51, bottom + 10, width,
                                        OVPostCellImagesSubView::heightWithCount(imagesSubView_->imageUrls().size(), width)});
        bottom = imagesSubView_->frame().maxY();
    }
    const CGFloat replyTop = bottom + 10;
    // The replies take the height that remains, which equals heightForReplys when the row has the
    // height from cellHeightWithPostModel. The clamp prevents a negative height in a smaller cell.
    replysSubView_->setFrame(CGRect{0, replyTop, content.width(), std::max<CGFloat>(0, content.height() - replyTop - 10)});
    lineImageView_->setFrame(CGRect{51, content.height() - 1, std::max<CGFloat>(0, content.width() - 51), 1});
}

/*
 * Builds the row shared by the notice lists, with a sender line above a wrapping text. The sender
 * line is one OVPostCellAvatarSubView, and the accessors for avatar, name, medals and badge pass
 * through to it, so setupLayout must run before they are used. The static height methods measure
 * the text without a cell, so a list can size a row before creating it.
 */
#include "userhome/message/OVMessageBaseCell.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostHelper.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVMessageBaseCell);

void OVMessageBaseCell::setupLayout() {
    OVBaseCell::setupLayout();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    authorView_ = New<OVPostCellAvatarSubView>();
    Weak<OVMessageBaseCell> weak = weakSelf<OVMessageBaseCell>();
    // The view is owned by the cell and keeps this closure, so the cell is captured weakly to
    // avoid a cycle. clickAvatar is looked up at the tap, which lets it be set or replaced after
    // setup; while it is empty a tap does nothing.
    authorView_->avatarClick = [weak] {
        auto self = weak.lock();
        if (self && self->clickAvatar) self->clickAvatar();
    };
    // The notice rows keep their own sizes on every screen, unlike the thread rows.
    authorView_->nameLabel()->setFont(UIFont::systemFontOfSize(14));
    authorView_->subInfoLabel()->setFont(UIFont::systemFontOfSize(12));
    authorView_->subInfoLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    contentView()->addSubview(authorView_);
    msgLabel_ = New<UILabel>();
    msgLabel_->setNumberOfLines(0);
    // Heights are measured in kMessageFontSize; the text itself is a point smaller.
    msgLabel_->setFont(UIFont::systemFontOfSize(kMessageFontSize - 1));
    msgLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    contentView()->addSubview(msgLabel_);
}

Ref<UIImageView> OVMessageBaseCell::avator() const { return authorView_->avatarImageView(); }
Ref<UILabel> OVMessageBaseCell::nameLabel() const { return authorView_->nameLabel(); }
Ref<OVUserMedalsView> OVMessageBaseCell::medalsView() const { return authorView_->medalsView(); }
Ref<UIImageView> OVMessageBaseCell::vImageView() const { return authorView_->vImageView(); }

void OVMessageBaseCell::showMedals(const Value& medals) { medalsView()->showMedals(medals); }

// Unlike showMedals, which passes the value on whole, the badge is chosen from the medal ids
// extracted from it.
void OVMessageBaseCell::showVWithMedals(const Value& medals) {
    authorView_->showVWithMedals(OVUserMedalsView::medalIdsOf(medals));
}

void OVMessageBaseCell::setTime(double unixSeconds) {
    authorView_->subInfoLabel()->setText(OVPostHelper::postTimeStringWithTime(unixSeconds));
}

// Measures with a throwaway label at the screen's width less 10 on each side. The font is one
// point larger than the drawn one, so the result leaves some slack.
CGFloat OVMessageBaseCell::messageTextHeight(const std::string& msg) {
    auto label = New<UILabel>();
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(kMessageFontSize));
    label->setText(msg);
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    return label->sizeThatFits(CGSize{width, 10000}).height;
}

CGFloat OVMessageBaseCell::getHeightWithMsg(const std::string& msg) {
    // An empty notice keeps the height of one line.
    return std::ceil(messageTextHeight(msg.empty() ? "CACU" : msg)) + 66;
}

void OVMessageBaseCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGFloat width = contentView()->bounds().width();
    // The sender line is as high as the avatar, which sets the badge's size;
    // the medals end 5 inside the content view's right edge.
    authorView_->setFrame(CGRect{kAvatarInset, kAvatarInset, width - kAvatarInset - 5, kAvatarSide});
    msgLabel_->setFrame(CGRect{10, kMessageTextTop, width - 20, messageTextHeight(msgLabel_->text())});
}

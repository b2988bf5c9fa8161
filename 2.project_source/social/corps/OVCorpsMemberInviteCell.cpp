/*
 * Builds and fills a search result row that stands for either an app user or a game account.
 * setupLayout() creates the views once, and each of the two fill methods then overwrites every
 * text, the avatar and the gap above the origin line, so a reused row keeps nothing from its last
 * use. Filling with one kind clears the reference to the other, so user_ and gameUser_ are not
 * both set. A button tap goes through invite() to the block the owner set.
 */
#include "social/corps/OVCorpsMemberInviteCell.h"

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "esports/model/OVEsportUserGameAccount.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/corps/OVCorpsCardKit.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

Ref<UILabel> memberInviteLabel(CGFloat size, const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

}  // namespace

void OVCorpsMemberInviteCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    const auto& content = contentView();
    iconView_ = New<UIImageView>();
    // Half the 40-point side makes the avatar a circle; masking is what clips the picture to it.
    iconView_->layer()->setCornerRadius(20);
    iconView_->layer()->setMasksToBounds(true);
    nameLabel_ = memberInviteLabel(15, "0x000000");
    sectionLabel_ = memberInviteLabel(12, "666666");
    scoreLabel_ = memberInviteLabel(12, "666666");
    fromLabel_ = memberInviteLabel(12, "666666");
    // Zero lines means no limit, so a long origin text wraps, and cellHeightWithModel() makes room
    // for it.
    fromLabel_->setNumberOfLines(0);
    inviteBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    inviteBtn_->setTitle("邀请组队", UIControlStateNormal);
    inviteBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    inviteBtn_->setTitleColor(UIColor_HexString::colorWithHexString("663300"), UIControlStateNormal);
    inviteBtn_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("esport_guess_do_moew_icon"), UIControlStateNormal);
    // The row owns the button and the button keeps this closure, so a strong capture would be a
    // cycle that never frees the row.
    const Weak<OVCorpsMemberInviteCell> weak = weakSelf<OVCorpsMemberInviteCell>();
    inviteBtn_->addTarget(
        weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->invite(); },
        UIControlEventTouchUpInside);
    // All parts join the content view before any constraint is made, because constraints between
    // views need a common ancestor.
    for (const Ref<UIView>& part :
         std::initializer_list<Ref<UIView>>{iconView_, inviteBtn_, nameLabel_, sectionLabel_, scoreLabel_, fromLabel_}) {
        content->addSubview(part);
    }
    makeConstraints(iconView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(content).offset(10);
        make.size().equalTo(CGSize{40, 40});
    });
    makeConstraints(inviteBtn_, [&](ConstraintMaker& make) {
        make.trailing().equalTo(content).offset(-15);
        // Centred on the avatar, not on the row, so the button stays level with it when the origin
        // text makes the row taller.
        make.centerY().equalTo(iconView_);
        make.size().equalTo(CGSize{80, 27});
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconView_->layoutRight()).offset(5);
        make.top().equalTo(iconView_->layoutTop()).offset(3);
    });
    makeConstraints(sectionLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconView_->layoutRight()).offset(5);
        make.bottom().equalTo(iconView_->layoutBottom()).offset(-3);
    });
    makeConstraints(scoreLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(sectionLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(sectionLabel_);
    });
    placeFromLabel(5);
}

void OVCorpsMemberInviteCell::placeFromLabel(CGFloat gap) {
    const auto& content = contentView();
    // The constraints are remade, not added to: this runs again at each fill, and a gap of 5 left
    // beside a gap of 8 would conflict.
    remakeConstraints(fromLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(iconView_->layoutBottom()).offset(gap);
        make.left().equalTo(content).offset(10);
        make.right().equalTo(content).offset(-10);
    });
}

std::string OVCorpsMemberInviteCell::originText(const Ref<OVEsportUserGameAccount>& account) {
    if (!account) return {};
    // An id with no known realm leaves that place empty and the rest stands: game name "A" with
    // role 7 gives "来自: A ID:7".
    const auto realm = OVDbStaticParamService::serverNameWithServerId(std::to_string(account->section));
    return "来自:" + realm.value_or(std::string()) + " " + account->gameName + " ID:" + std::to_string(account->roleId);
}

double OVCorpsMemberInviteCell::cellHeightWithModel(const Ref<OVEsportUserGameAccount>& account) {
    // The 20 is the origin label's two side margins of 10, so a 320-point screen measures the text
    // at 300. The height of 1e6 is in effect unlimited, which lets the text wrap as far as it
    // needs. The font size must stay equal to the label's 12 or the measured lines will differ
    // from the drawn ones.
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    return NSString_OVUtil::getSizeWithFont(originText(account), UIFont::systemFontOfSize(12), CGSize{width, 1e6})
               .height +
           55;
}

void OVCorpsMemberInviteCell::setInfoWithModel(const Ref<OVEsportUserModel>& user) {
    user_ = user;
    gameUser_ = nullptr;
    OVCorpsCardKit::showAvatar(iconView_, user ? user->avatar : std::string());
    nameLabel_->setText(user ? user->name : std::string());
    // App users have no score or mode, and a reused row may still show those of a game account.
    scoreLabel_->setText("");
    sectionLabel_->setText("");
    fromLabel_->setText("来自:随纪用户");
    placeFromLabel(5);
}

void OVCorpsMemberInviteCell::setGameUserInfoWith(const Ref<OVEsportUserGameAccount>& account) {
    gameUser_ = account;
    user_ = nullptr;
    // The owner's name and avatar come from the account's user; an account without one, or no
    // account, leaves both empty. The score, mode and origin line need just the account.
    const auto& owner = account ? account->user : nullptr;
    OVCorpsCardKit::showAvatar(iconView_, owner ? owner->avatar : std::string());
    placeFromLabel(8);
    nameLabel_->setText(owner ? owner->name : std::string());
    scoreLabel_->setText(account ? std::to_string(account->score) : std::string());
    sectionLabel_->setText(account ? account->gameMode : std::string());
    fromLabel_->setText(originText(account));
}

void OVCorpsMemberInviteCell::invite() {
    // The block gets null, not the row's person, so a handler that needs to know who was tapped
    // has to get it elsewhere, for example from user() or gameUser().
    if (inviteBlcok_) inviteBlcok_(nullptr);
}

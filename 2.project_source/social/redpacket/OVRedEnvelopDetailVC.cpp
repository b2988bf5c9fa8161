/*
 * Shows a single red packet, filled either from a chat message or from a server detail. Both fill
 * methods build the views on first use, work out whose name, picture and amount belong on the
 * card, and finish in changeInfoWithStatus, which writes the state texts. In chat mode a pull to
 * refresh asks the server again and passes only the new status through that same method. The bill
 * flag has to be set before the fill, because it decides about the refresh header and about where
 * the amounts and names are read from. Taps on the page resolve a target screen and push it.
 */
#include "social/redpacket/OVRedEnvelopDetailVC.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportRedDetailModel.h"
#include "esports/model/OVEsportRedDetailModelDataRsp.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/StringFormat.h"
#include "list/OVRefreshHeader.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVAppConstant.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/ProgressHUD.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeVC.h"

namespace {

// The chat hands the message (chat mode) or the server's detail (server mode).
OV_JUMP_SCREEN_BUILDER(OVRedEnvelopDetailVC, [](const OVJumpScreenRequest& request) {
    auto page = New<OVRedEnvelopDetailVC>();
    page->setMd5String(request.text("md5String"));
    const auto status = request.integer("status");
    if (auto detail = std::dynamic_pointer_cast<OVEsportRedDetailModel>(request.model)) {
        // Has to come before the fill: filling loads the view, and viewDidLoad reads this flag to
        // leave out the refresh header. changeInfoWithStatus also picks its amount and receiver by
        // it.
        page->setIsFromBill(true);
        page->setInfoWithRedDetai(detail, status, request.text("isNecessaryHidden") == "1");
    } else if (auto message = std::dynamic_pointer_cast<OVChatMessageEntity>(request.model)) {
        page->setInfoWithMessage(message, message->userInfo, request.text("isSendForMe") == "1", status);
    }
    return page;
});

Ref<UILabel> redDetailLabel(CGFloat size, const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

// Returns 0 when nobody is signed in, so callers that compare it with a packet's uid must rule out
// 0 first.
std::int64_t redDetailSignedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}

}  // namespace

OVRedEnvelopDetailVC::OVRedEnvelopDetailVC() = default;
OVRedEnvelopDetailVC::~OVRedEnvelopDetailVC() = default;

void OVRedEnvelopDetailVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("红包详情");
    view()->setBackgroundColor(UIColor::clearColor());
    // The closures below are kept by objects that the page itself owns; a strong reference in them
    // would keep the page alive for good.
    const Weak<OVRedEnvelopDetailVC> weak = weakSelf<OVRedEnvelopDetailVC>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        UIImage_Orvyn::ovImageNamed("red_packet_questions.png"), UIBarButtonItemStyle::Plain, weak,
        [weak](UIBarButtonItem&) {
            if (auto page = weak.lock()) page->tapForQuestions();
        }));
    navigationItem()->rightBarButtonItem()->setAccessibilityLabel("红包说明");
    // A page that was filled first already has its scroll view from setupSubviews. One whose view
    // loads before any fill gets it here, since the header below needs it.
    if (!scrollView_) scrollView_ = New<UIScrollView>();
    if (!isFromBill_) {
        auto header = OVRefreshHeader::headerWithRefreshingBlock([weak] {
            if (auto page = weak.lock()) page->loadRedPacketStatus();
        });
        header->setBackgroundColor(UIColor::clearColor());
        UIScrollView_Refresh::setHeader(*scrollView_, header);
    }
}

void OVRedEnvelopDetailVC::setupSubviews() {
    // Both fill methods call this, so a later fill reuses the existing views and only changes
    // their contents.
    if (built_) return;
    built_ = true;
    // Made before view() is called: loading the view runs viewDidLoad, which puts the refresh
    // header on this very scroll view.
    if (!scrollView_) scrollView_ = New<UIScrollView>();
    auto root = view();  // loads the view
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat height = UIScreen::mainScreen()->bounds().size.height;
    scrollView_->setFrame(root->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    scrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    scrollView_->setShowsVerticalScrollIndicator(false);
    // By default a scroll view does not bounce while its content fits inside it, and without the
    // bounce the refresh header could not be pulled down.
    scrollView_->setAlwaysBounceVertical(true);
    root->addSubview(scrollView_);
    contentView_ = New<UIView>(CGRect(0, 0, width, height - 64));
    scrollView_->addSubview(contentView_);
    scrollView_->setContentSize(CGSize{width, height - 64});

    auto card = New<UIView>(CGRect(0, 10, width, 322));
    card->setBackgroundColor(UIColor::whiteColor());
    contentView_->addSubview(card);
    fromLabel_ = redDetailLabel(14, "999999");
    fromLabel_->setTextAlignment(NSTextAlignment::Left);
    card->addSubview(fromLabel_);
    fromLabel_->setFrame(CGRect(24, 10, width - 48, 20));

    auto picture = New<UIImageView>(UIImage_Orvyn::ovImageNamed("red_packet_bg"));
    picture->layer()->setCornerRadius(3);
    picture->setClipsToBounds(true);
    // Image views ignore touches by default, and a view that ignores them also shuts out its
    // subviews. The avatar and the tip line inside the picture need their taps, so it is enabled
    // here and on each of them.
    picture->setUserInteractionEnabled(true);
    const CGSize pictureSize{206, 260};
    // Centred by hand: on a 375 point wide screen the left edge is (375 - 206) / 2 = 84.5.
    // Vertically it ends at 41 + 260 = 301, inside the card's 322.
    picture->setFrame(CGRect((width - pictureSize.width) / 2, 41, pictureSize.width, pictureSize.height));
    card->addSubview(picture);

    const Weak<OVRedEnvelopDetailVC> weak = weakSelf<OVRedEnvelopDetailVC>();
    avatarView_ = New<UIImageView>();
    // Half of the 40 point side set below, which together with the clipping makes the picture a
    // circle.
    avatarView_->layer()->setCornerRadius(20);
    avatarView_->setClipsToBounds(true);
    avatarView_->setUserInteractionEnabled(true);
    avatarView_->setAccessibilityLabel("发红包的人");
    avatarView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto page = weak.lock()) page->tapForAvatar();
    }));
    picture->addSubview(avatarView_);
    // The views in the picture hang on each other: the name on the avatar, the amount on the name,
    // the coin and the tip on the amount. Each is created and added before the next one refers to
    // it.
    makeConstraints(avatarView_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(picture);
        make.top().equalTo(23);
        make.size().equalTo(CGSize{40, 40});
    });
    nameLabel_ = redDetailLabel(14, "ffe4c5");
    picture->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(picture);
        make.top().equalTo(avatarView_->layoutBottom()).offset(3);
    });
    moneyLabel_ = redDetailLabel(38, "ffffff");
    picture->addSubview(moneyLabel_);
    makeConstraints(moneyLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(picture);
        make.top().equalTo(nameLabel_->layoutBottom()).offset(25);
        make.width().lessThanOrEqualTo(180);
    });
    auto coin = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_hun_bi"));
    picture->addSubview(coin);
    // Tied to the right edge of the amount, so the number alone is centred and the coin moves
    // along as it gains digits.
    makeConstraints(coin, [&](ConstraintMaker& make) {
        make.left().equalTo(moneyLabel_->layoutRight()).offset(2);
        make.bottom().equalTo(moneyLabel_->layoutBottom()).offset(-8);
        make.size().equalTo(CGSize{20, 18});
    });
    tipLabel_ = redDetailLabel(11, "663300");
    tipLabel_->setText("已领取,跳转查看魂币余额");
    tipLabel_->setUserInteractionEnabled(true);
    tipLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto page = weak.lock()) page->tapForMoneyLeft();
    }));
    picture->addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(picture);
        make.top().equalTo(moneyLabel_->layoutBottom()).offset(5);
    });
    wishLabel_ = redDetailLabel(14, "663300");
    wishLabel_->setNumberOfLines(2);
    picture->addSubview(wishLabel_);
    makeConstraints(wishLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(picture);
        make.bottom().equalTo(-36);
        // 206 - 20 = 186 points at most, which leaves 10 on each side of the centred wish; a
        // longer text wraps into the second line.
        make.width().lessThanOrEqualTo(pictureSize.width - 20);
    });

    stateLabel_ = redDetailLabel(14, "999999");
    // Zero means no limit on lines; the left and right constraints give the width at which the
    // text wraps.
    stateLabel_->setNumberOfLines(0);
    stateLabel_->setTextAlignment(NSTextAlignment::Left);
    contentView_->addSubview(stateLabel_);
    makeConstraints(stateLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(card->layoutBottom()).offset(5);
        make.left().equalTo(20);
        make.right().equalTo(-20);
    });
    billLink_ = redDetailLabel(14, "36a6fa");
    billLink_->setText("查看我的魂币账单");
    billLink_->setUserInteractionEnabled(true);
    billLink_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto page = weak.lock()) page->tapForMoreInfo();
    }));
    contentView_->addSubview(billLink_);
    makeConstraints(billLink_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(contentView_);
        make.bottom().equalTo(-30);
    });
}

// Joins up to three runs, with only the name in the highlight colour. For the name "Li" the line
// reads "来自 Li 的红包" with `withFrom`, and " Li 的红包" without it, the form used for the user's own
// packet.
void OVRedEnvelopDetailVC::setFromLine(const std::string& name, bool withFrom) {
    auto line = New<NSMutableAttributedString>();
    NSTextAttributes grey;
    grey.foregroundColor = UIColor_HexString::colorWithHexString("999999");
    NSTextAttributes highlighted;
    highlighted.foregroundColor = UIColor_HexString::colorWithHexString(kNameColour);
    if (withFrom) line->append("来自", grey);
    line->append(" " + name + " ", highlighted);
    line->append("的红包", grey);
    fromLabel_->setAttributedText(line);
}

void OVRedEnvelopDetailVC::setInfoWithMessage(const Ref<OVChatMessageEntity>& message,
                                              const Ref<OVChatUserInfoEntity>& userInfo, bool isSendForMe,
                                              std::int64_t status) {
    // The labels do not exist until this has run, so it comes before anything that sets a text.
    setupSubviews();
    message_ = message;
    userInfo_ = userInfo;
    isSendForMe_ = isSendForMe;
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    // The card always presents the sender: the chat partner for a received packet, the signed-in
    // user for a sent one.
    if (isSendForMe) {
        if (userInfo) {
            peerNickname_ = OVChatMessageEntity::text(userInfo->nickname);
            peerUid_ = userInfo->uid;
            setFromLine(peerNickname_, true);
            UIImageView_WebCache::setImageWithURL(avatarView_, OVChatMessageEntity::text(userInfo->avatar), placeholder);
            nameLabel_->setText(peerNickname_);
        }
    } else {
        const auto& user = OVPostApiData::sharedInstance()->userInfo();
        const std::string own = user ? user->userName : std::string();
        setFromLine(own, false);
        UIImageView_WebCache::setImageWithURL(avatarView_, user ? user->photoUrl : std::string(), placeholder);
        nameLabel_->setText(own);
        // For a sent packet the partner is the receiver. The card does not show the nickname, but
        // changeInfoWithStatus needs it to say who took the packet.
        if (userInfo) {
            peerNickname_ = OVChatMessageEntity::text(userInfo->nickname);
            peerUid_ = userInfo->uid;
        }
    }
    // Kept as a number because the state line is written again after each refresh and takes the
    // chat mode amount from here.
    chatMoney_ = message ? message->money : 0;
    moneyLabel_->setText(std::to_string(chatMoney_));
    wishLabel_->setText(message ? OVChatMessageEntity::text(message->msgContent) : std::string());
    // Comes last: it reads isSendForMe_, chatMoney_ and the partner's nickname, all set above.
    changeInfoWithStatus(status);
}

// Finds the user's role by comparing uids, the receiver first. With a packet from 5 to 7, user 7
// sees the sender and collectMoney, user 5 sees their own name and payMoney, and user 9 sees the
// sender and payMoney.
void OVRedEnvelopDetailVC::setInfoWithRedDetai(const Ref<OVEsportRedDetailModel>& detail, std::int64_t status,
                                               bool isNecessaryHidden) {
    redInfo_ = detail;
    setupSubviews();
    // Applied before the check for a missing detail, so the link follows the request's wish in
    // that case too.
    billLink_->setHidden(isNecessaryHidden);
    if (!detail) return;
    const std::int64_t me = redDetailSignedInUid();
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    const std::string fromName = detail->fromUser ? detail->fromUser->name : std::string();
    const std::string fromAvatar = detail->fromUser ? detail->fromUser->avatar : std::string();
    // The check against 0 keeps a signed-out user from being matched with a packet whose uid is 0;
    // such a user falls through to the last branch.
    if (detail->toUid == me && me != 0) {
        isSendForMe_ = true;
        setFromLine(fromName, true);
        UIImageView_WebCache::setImageWithURL(avatarView_, fromAvatar, placeholder);
        nameLabel_->setText(fromName);
        moneyLabel_->setText(std::to_string(detail->collectMoney));
    } else if (detail->fromUid == me && me != 0) {
        isSendForMe_ = false;
        const auto& user = OVPostApiData::sharedInstance()->userInfo();
        const std::string own = user ? user->userName : std::string();
        setFromLine(own, false);
        UIImageView_WebCache::setImageWithURL(avatarView_, user ? user->photoUrl : std::string(), placeholder);
        nameLabel_->setText(own);
        moneyLabel_->setText(std::to_string(detail->payMoney));
    } else {
        // Neither side is the signed-in user: the packet's own sender.
        isSendForMe_ = false;
        setFromLine(fromName, true);
        UIImageView_WebCache::setImageWithURL(avatarView_, fromAvatar, placeholder);
        nameLabel_->setText(fromName);
        moneyLabel_->setText(std::to_string(detail->payMoney));
    }
    wishLabel_->setText(detail->message);
    changeInfoWithStatus(status);
}

// Writes the state line and the tip from the status and the role. A sender of 50 reads
// "红包金额50,等待对方领取" for status 0 and the refund text for 2 or 4; every other status counts as taken.
// A receiver gets the same tip whatever the status, and an empty state line.
void OVRedEnvelopDetailVC::changeInfoWithStatus(std::int64_t status) {
    // Before the first fill the labels are still null, so there is nothing to write to.
    if (!built_) return;
    // The bill mode amount comes from the server's detail, or is 0 without one; chat mode uses the
    // amount of the message.
    const std::int64_t amount = isFromBill_ ? (redInfo_ ? redInfo_->payMoney : 0) : chatMoney_;
    if (isSendForMe_) {
        tipLabel_->setText("已领取,跳转查看魂币余额");
        stateLabel_->setText("");
        return;
    }
    if (status == 0) {
        stateLabel_->setText(::format("红包金额%zd,等待对方领取", amount));
        tipLabel_->setText("未领取,跳转查看魂币余额");
    } else if (status == 2 || status == 4) {
        stateLabel_->setText("该红包超过24小时未被领取,已退回魂币账户.");
        tipLabel_->setText("已过期,跳转查看魂币余额");
    } else {
        // Follows the same split as the amount: the receiver named in the detail, or the nickname
        // remembered from the chat.
        const std::string receiver =
            isFromBill_ ? (redInfo_ && redInfo_->toUser ? redInfo_->toUser->name : std::string()) : peerNickname_;
        stateLabel_->setText(::format("红包金额%zd,已被%@领取", amount, receiver));
        tipLabel_->setText("已领取,跳转查看魂币余额");
    }
}

void OVRedEnvelopDetailVC::loadRedPacketStatus() {
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVRedEnvelopDetailVC> weak = weakSelf<OVRedEnvelopDetailVC>();
    OVMatchApiClient::queryRedPacketDetailWithMD5(
        md5String_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = std::dynamic_pointer_cast<OVEsportRedDetailModelRsp>(reply);
            // Only a good reply that carries a packet replaces the stored one; after any other
            // reply the last known packet stays and its status is shown again below.
            if (rsp && rsp->isGood() && rsp->data && rsp->data->redPacket) self->redInfo_ = rsp->data->redPacket;
            ProgressHUD::hideHUDForView(self->view(), true);
            // Both outcomes must end the header, or it would go on spinning. In bill mode
            // viewDidLoad installs none, hence the null check.
            if (auto header = UIScrollView_Refresh::header(*self->scrollView_)) header->endRefreshing();
            // Only the state texts are renewed; name, picture, amount and wish stay as the fill
            // left them.
            if (self->redInfo_) self->changeInfoWithStatus(self->redInfo_->status);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (auto header = UIScrollView_Refresh::header(*self->scrollView_)) header->endRefreshing();
        });
}

// Gives the uid of the person on the card. In chat mode that is the partner for a received packet
// and the user for a sent one; in bill mode it is the packet's sender, where the user's own packet
// leads to their esports uid if there is one.
std::int64_t OVRedEnvelopDetailVC::avatarUid() const {
    if (!isSendForMe_) {
        // The community uid stands in while the esports profile is missing.
        const auto& esport = OVPostApiData::sharedInstance()->esportUserInfo();
        // isSendForMe_ is also false when the user is neither side of the packet, so a foreign
        // sender has to be picked out before falling back to the user's own uid.
        if (isFromBill_ && redInfo_ && redInfo_->fromUid != redDetailSignedInUid()) return redInfo_->fromUid;
        return esport && esport->uid > 0 ? esport->uid : redDetailSignedInUid();
    }
    if (isFromBill_) return redInfo_ ? redInfo_->fromUid : 0;
    return peerUid_;
}

void OVRedEnvelopDetailVC::pushPage(const Ref<UIViewController>& page) {
    auto nav = navigationController();
    // Nothing happens when the target screen could not be made or this page is not in a navigation
    // stack.
    if (!page || !nav) return;
    // Set before the push, because the navigation controller reads it while pushing.
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
}

void OVRedEnvelopDetailVC::tapForAvatar() {
    const auto uid = avatarUid();
    // A uid of 0 stands for an unknown person, for example a packet without a detail; the tap then
    // does nothing.
    if (uid > 0) pushPage(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid));
}

void OVRedEnvelopDetailVC::tapForMoneyLeft() {
    pushPage(OVAppInnerJumpHelper::screenFor({"OVEsportGuessNewVC", {}, {}, {}}));
}

void OVRedEnvelopDetailVC::tapForMoreInfo() {
    pushPage(OVAppInnerJumpHelper::screenFor({"OVSoulGoldBillVC", {}, {}, {}}));
}

void OVRedEnvelopDetailVC::tapForQuestions() {
    pushPage(OVAppInnerJumpHelper::screenFor({"OVPersonalCenterViewController", {{"htmlStr", kRedPacketHelpUrl()}}, {}, {}}));
}

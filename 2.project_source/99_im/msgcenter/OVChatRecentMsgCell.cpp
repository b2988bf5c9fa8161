#include "99_im/msgcenter/OVChatRecentMsgCell.h"

#include "6_util/NSDate+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/msgcenter/OVChatNoReadBadge.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/model/OVTweetUserHomeModelRsp.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "foundation/NSDate.h"
#include "foundation/ValueAccess.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/WholeNumber.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVChatRecentMsgCell);

namespace {
std::string recentCellFormat(const char* pattern, const std::string& value) {
    std::string text = pattern;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}
}  // namespace

void OVChatRecentMsgCell::setupLayout() {
    OVBaseCell::setupLayout();
    const auto& content = contentView();
    imgView_ = New<UIImageView>();
    imgView_->layer()->setCornerRadius(18);
    imgView_->setClipsToBounds(true);
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    medalsView_ = New<OVUserMedalsView>();
    detailMsg_ = New<UILabel>();
    detailMsg_->setFont(UIFont::systemFontOfSize(12));
    detailMsg_->setNumberOfLines(1);
    detailMsg_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(12));
    timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    timeLabel_->setTextAlignment(NSTextAlignment::Right);
    for (const Ref<UIView>& part : std::vector<Ref<UIView>>{imgView_, vImageView_, titleLabel_, medalsView_, detailMsg_,
                                                           timeLabel_, noReadBadge()}) {
        content->addSubview(part);
    }
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(10);
        make.size().equalTo(CGSize{36, 36});
        make.centerY().equalTo(content);
    });
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.bottom().right().equalTo(imgView_);
        make.width().equalTo(imgView_->layoutWidth()).multipliedBy(0.4);
        make.height().equalTo(vImageView_->layoutWidth());
    });
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(content->layoutCenterY()).offset(-2);
        make.left().equalTo(imgView_->layoutRight()).offset(10);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.width().equalTo(50);
        make.right().equalTo(content->layoutRight()).offset(-10);
        make.centerY().equalTo(titleLabel_);
    });
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(titleLabel_);
        make.height().equalTo(14);
        make.right().equalTo(timeLabel_->layoutLeft()).offset(-5);
    });
    makeConstraints(detailMsg_, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutCenterY()).offset(2);
        make.left().equalTo(imgView_->layoutRight()).offset(10);
        make.right().equalTo(timeLabel_->layoutLeft()).offset(-10);
    });
    makeConstraints(noReadBadge(), [&](ConstraintMaker& make) {
        make.top().equalTo(imgView_->layoutTop()).offset(-4);
        make.left().equalTo(imgView_->layoutRight()).offset(-8);
        make.height().equalTo(13);
    });
}

const Ref<OVChatNoReadBadge>& OVChatRecentMsgCell::noReadBadge() {
    if (!noReadBadge_) noReadBadge_ = New<OVChatNoReadBadge>();
    return noReadBadge_;
}

void OVChatRecentMsgCell::prepareForReuse() {
    OVBaseCell::prepareForReuse();
    clearContent();
}

void OVChatRecentMsgCell::clearContent() {
    titleLabel_->setText("");
    detailMsg_->setText("");
    timeLabel_->setText("");
    vImageView_->setHidden(true);
    medalsView_->showMedals(std::vector<std::int64_t>{});
    UIImageView_WebCache::cancelCurrentImageLoad(imgView_);
    imgView_->setImage(UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    noReadBadge()->setNoReadCount(0);
}

bool OVChatRecentMsgCell::stillShows(const Ref<OVChatMessageEntity>& message) const {
    return message_ && message && message_->sessionId == message->sessionId;
}

void OVChatRecentMsgCell::setMessage(const Ref<OVChatMessageEntity>& message) {
    // A reused row shows nothing of its former session while it looks up.
    if (!stillShows(message)) clearContent();
    message_ = message;
    if (!message) return;
    const std::string sessionId = OVChatMessageEntity::text(message->sessionId);
    const std::int64_t uid = str::wholeNumber<std::int64_t>(sessionId).value_or(0);
    Weak<OVChatRecentMsgCell> weak = selfRef<OVChatRecentMsgCell>();
    auto store = OVChatDatabaseUtil::instance();
    if (message->userInfo) {
        setContent(message);
    } else {
        store->getUserFromID(uid, [weak, message, uid](const Ref<OVChatUserInfoEntity>& user) {
            auto self = weak.lock();
            if (!self || !self->stillShows(message)) return;
            if (user) {
                message->userInfo = user;
                self->setContent(message);
            } else {
                self->loadUserHomeInfo(uid);
            }
        });
    }
    store->getUnReadMessagesCountForSessionID(sessionId, [weak, message](int count) {
        auto self = weak.lock();
        if (self && self->stillShows(message)) self->setNoReadCount(count);
    });
}

void OVChatRecentMsgCell::setNoReadCount(std::int64_t count) { noReadBadge()->setNoReadCount(count); }

std::shared_ptr<Value> OVChatRecentMsgCell::dictionaryWithJsonString(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    auto parsed = JsonReader::parse(*text);
    if (!parsed) return nullptr;
    return std::make_shared<Value>(std::move(*parsed));
}

std::string OVChatRecentMsgCell::digestOfMessage(const OVChatMessageEntity& message, const std::string& partnerName) {
    const std::string& content = OVChatMessageEntity::text(message.msgContent);
    switch (message.msgType) {
        case OVChatMessageEntity::kTypeText:
            return content;
        case OVChatMessageEntity::kTypeImage:
            return "[图片]";
        case OVChatMessageEntity::kTypeVoice:
            return "[语音]";
        case OVChatMessageEntity::kTypeRedPacket:
            return recentCellFormat("[魂币红包]%@", content);
        case OVChatMessageEntity::kTypeRedPacketTaken: {
            const auto& own = OVPostApiData::sharedInstance()->esportUserInfo();
            const std::int64_t sender =
                str::wholeNumber<std::int64_t>(OVChatMessageEntity::text(message.senderId)).value_or(-1);
            const bool mine = own && sender == own->uid;
            return recentCellFormat(mine ? "你领取了%@的红包" : "%@领取了你的红包", partnerName);
        }
        case OVChatMessageEntity::kTypeShareCard: {
            auto card = dictionaryWithJsonString(message.msgContent);
            // A card without a readable sender shows nothing.
            return card && card->is_object() ? stringForKey(*card, "from") : std::string();
        }
        case OVChatMessageEntity::kTypeHistoryCleared:
            return "";
        default:
            return "未知消息";
    }
}

void OVChatRecentMsgCell::setUserInfo(const Ref<OVChatUserInfoEntity>& user) {
    if (!user) return;
    titleLabel_->setText(OVChatMessageEntity::text(user->nickname));
    UIImageView_WebCache::setImageWithURL(imgView_, OVChatMessageEntity::text(user->avatar),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
}

void OVChatRecentMsgCell::setContent(const Ref<OVChatMessageEntity>& message) {
    if (!message || !message->userInfo) return;
    const auto& user = message->userInfo;
    setUserInfo(user);
    detailMsg_->setText(digestOfMessage(*message, OVChatMessageEntity::text(user->nickname)));
    timeLabel_->setText(message->msgTime != 0
                            ? NSDate_OVUtil::stringDisplay_RecentIm(NSDate(static_cast<double>(message->msgTime)))
                            : std::string());
    showVWithMedals(user->medals);
    medalsView_->showMedals(user->medals);
}

void OVChatRecentMsgCell::showVWithMedals(const std::vector<std::int64_t>& medals) {
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, titleLabel_, medals,
                                             UIColor_HexString::colorWithHexString("0x000000"));
}

void OVChatRecentMsgCell::loadUserHomeInfo(std::int64_t uid) {
    Weak<OVChatRecentMsgCell> weak = selfRef<OVChatRecentMsgCell>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_3ParamsWithuid(uid, 0), "0-3", ModelClass::of<OVTweetUserHomeModelRsp>(),
        [weak, uid](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto home = std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(reply);
            if (!home || !home->data || home->data->nickname.empty()) return;
            const auto& data = home->data;
            auto user = New<OVChatUserInfoEntity>(uid, data->avatar, data->followtype, data->nickname, data->sign(),
                                                  OVUserMedalsView::medalIdsOf(data->medal));
            OVChatDatabaseUtil::instance()->insertUsers({user}, [weak, uid](const Ref<NSError>&) {
                // Row work belongs to the main thread, wherever the store answers.
                DispatchQueue::main()->async([weak, uid] {
                    auto self = weak.lock();
                    if (self && self->loadUserHomeInfoFinish_) self->loadUserHomeInfoFinish_(uid);
                });
            });
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

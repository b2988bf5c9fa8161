#include "99_im/msgcenter/OVIMMessageData.h"

#include "community/model/OVMessageNoReadCountModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamInviteMeModel.h"
#include "99_im/msgcenter/OVMessageTypeModel.h"

OVIMMessageData::~OVIMMessageData() { OVTweetMessageTool::sharedInstance()->removeDelegate(this); }

void OVIMMessageData::didInit() {
    NSObject::didInit();
    auto tool = OVTweetMessageTool::sharedInstance();
    tool->addDelegate(Weak<OVTweetMessageToolDelegate>(selfRef<OVIMMessageData>()));
    tool->loadNoReadCountIfNeed();
    getClanInviteMessageNumber();
}

void OVIMMessageData::getClanInviteMessageNumber() {
    if (isLoadingInviteInfo_) return;
    isLoadingInviteInfo_ = true;
    Weak<OVIMMessageData> weak = selfRef<OVIMMessageData>();
    OVMatchApiClient::getTeamInviteMeListOnlyId(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoadingInviteInfo_ = false;
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            self->clan()->noReadCount = raw ? OVEsportTeamInviteMeModel::countOfReply(raw->value) : 0;
            if (auto block = self->dataChangedBlock_) block();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoadingInviteInfo_ = false;
            self->clan()->noReadCount = 0;
            if (auto block = self->dataChangedBlock_) block();
        });
}

const Ref<OVMessageTypeModel>& OVIMMessageData::post() {
    if (!post_) post_ = New<OVMessageTypeModel>("message_post_icon.png", "社区", "OVPostMessageContainerVC");
    return post_;
}

const Ref<OVMessageTypeModel>& OVIMMessageData::tweet() {
    if (!tweet_) tweet_ = New<OVMessageTypeModel>("message_tweet_icon.png", "动态", "OVTweetMessageContainerVC");
    return tweet_;
}

const Ref<OVMessageTypeModel>& OVIMMessageData::gift() {
    if (!gift_) gift_ = New<OVMessageTypeModel>("message_gift_icon.png", "礼物", "OVGiftSendMessageVC");
    return gift_;
}

const Ref<OVMessageTypeModel>& OVIMMessageData::system() {
    if (!system_) system_ = New<OVMessageTypeModel>("message_system_icon.png", "系统通知", "OVUpdateMessageVC");
    return system_;
}

const Ref<OVMessageTypeModel>& OVIMMessageData::clan() {
    if (!clan_) clan_ = New<OVMessageTypeModel>("message_invite_me_icon", "战队邀请", "OVCropsInviteMeVC");
    return clan_;
}

const std::vector<Ref<OVMessageTypeModel>>& OVIMMessageData::messageTypes() {
    if (messageTypes_.empty()) {
        messageTypes_ = {post(), tweet(), gift(), system(), clan()};
        refreshNoReadCount();
    }
    return messageTypes_;
}

void OVIMMessageData::refreshNoReadCount() {
    const auto& counts = OVTweetMessageTool::sharedInstance()->noReadCountModel();
    post()->noReadCount = counts ? counts->community + counts->communityat : 0;
    tweet()->noReadCount = counts ? counts->twitter : 0;
    gift()->noReadCount = counts ? counts->gift : 0;
    system()->noReadCount = counts ? counts->system : 0;
}

void OVIMMessageData::messageNoReadHadChange() {
    refreshNoReadCount();
    // A copy: the block may replace itself.
    if (auto block = dataChangedBlock_) block();
}

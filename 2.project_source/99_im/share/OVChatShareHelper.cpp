#include "99_im/share/OVChatShareHelper.h"

#include <cmath>

#include "99_im/OVChatMessageCodec.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatShareModel.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "network/NetworkClock.h"
#include "router/OVAppInnerJumpHelper.h"

std::optional<std::string> OVChatShareHelper::dictionaryToJson(const Value& dictionary) {
    return OVChatMessageCodec::dictionaryToJson(dictionary);
}

void OVChatShareHelper::shareInfoToUid(std::int64_t uid, const Ref<OVChatShareModel>& shareModel,
                                       const Ref<UINavigationController>& navigationController) {
    if (!shareModel) return;
    auto user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return;
    const auto orEmpty = [](const std::optional<std::string>& text) { return text.value_or(""); };
    Value card = Value::object();
    card["photo"] = orEmpty(shareModel->imageUrl);
    card["title"] = orEmpty(shareModel->title);
    card["url"] = orEmpty(shareModel->src_link);
    card["from"] = orEmpty(shareModel->from);
    auto content = dictionaryToJson(card);
    if (!content) return;  // a text that is not UTF-8 cannot be sent

    const std::string peer = std::to_string(uid);
    auto message = New<OVChatMessageEntity>();
    message->msgContent = *content;
    message->sessionId = peer;
    message->toUserID = peer;
    message->msgType = OVChatMessageEntity::kTypeShareCard;
    message->setTimeMillis(static_cast<std::uint64_t>(std::max(0.0, std::floor(NetworkClock::shared()->now() * 1000))));
    message->senderId = std::to_string(user->uid);
    message->state = OVChatMessageEntity::kStateSending;
    message->userName = user->userName;
    message->userAvatar = user->photoUrl;
    // The user's own card is never unread for the user.
    message->isRead = 1;
    message->localMessageId = Crypto::uuidString();

    auto store = OVChatDatabaseUtil::instance();
    store->insertMessages({message}, [] {}, [](const std::string&) {});
    store->insertRecentMessage({message}, [] {}, [](const std::string&) {});
    OVChatMessageManager::instance()->sendMessage(message);
    OVAppInnerJumpHelper::jumpToChatWithId(peer, navigationController);
}

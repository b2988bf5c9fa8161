#include "99_im/OVNotiHandler.h"

#include <mutex>

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"

namespace {
std::mutex ovNotiHandlerMutex;
Ref<OVNotiHandler>& ovNotiHandlerInstance() {
    static Ref<OVNotiHandler> handler;
    return handler;
}

// A dictionary, or a text holding one; null otherwise.
Value objectFrom(const Value& value) {
    if (value.is_object()) return value;
    if (!value.is_string()) return Value();
    Value parsed = Value::parse(value.get<std::string>(), nullptr, false);
    return parsed.is_object() ? parsed : Value();
}
}  // namespace

Ref<OVNotiHandler> OVNotiHandler::sharedInstance() {
    std::lock_guard<std::mutex> lock(ovNotiHandlerMutex);
    if (!ovNotiHandlerInstance()) ovNotiHandlerInstance() = New<OVNotiHandler>();
    return ovNotiHandlerInstance();
}

void OVNotiHandler::resetForTesting() {
    std::lock_guard<std::mutex> lock(ovNotiHandlerMutex);
    ovNotiHandlerInstance().reset();
}

void OVNotiHandler::handleRemoteNotifcation(const Value& payload) {
    const Value* data = objectForKey(payload, "data");
    if (!data) return;
    const Value routing = objectFrom(*data);
    if (routing.is_null() || !objectForKey(routing, "msgType")) return;
    const auto type = static_cast<std::int32_t>(integerForKey(routing, "msgType"));
    const std::string msgId = stringForKey(routing, "msg_id");
    const Value* body = objectForKey(routing, "msgBody");
    // Only a notification the user has just opened the app with is routed.
    if (UIApplication::sharedApplication()->applicationState() != UIApplicationState::Inactive) return;
    dealNotifyMsg(type, body ? *body : Value(), msgId);
    if (objectForKey(routing, "msg_id")) {
        OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_60_1ParamsWithMessageId(msgId, 1), "60-1",
                                            [](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) {},
                                            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
    }
}

void OVNotiHandler::dealNotifyMsg(std::int32_t type, const Value&, const std::string& msgId) {
    routed_.push_back(Routed{type, msgId});
}

void OVNotiHandler::handleToviSdkMsg(const std::optional<std::string>& text) {
    if (!text) return;
    const Value message = Value::parse(*text, nullptr, false);
    if (!message.is_object() || !objectForKey(message, "msgType")) return;
    const std::int64_t type = integerForKey(message, "msgType");
    if (type >= 1 && type <= 10) {
        OVTweetMessageTool::sharedInstance()->loadNoReadCount();
    } else if (type == 11) {
        OVTweetMessageTool::sharedInstance()->setHasNewFans(true);
    } else if (type == 16 || type == 21) {
        const Value* body = objectForKey(message, "msgBody");
        const std::string title = body ? stringForKey(*body, "title") : std::string();
        auto alert = New<UIAlertView>(title, "", Weak<UIAlertViewDelegate>(),
                                      NSBundle_Orvyn::ovLocalizedString("confirm"), std::vector<std::string>{});
        alert->show();
    }
}

void OVNotiHandler::handleLocalNotification(const Value&) {
    // Reading the state is all the router does with a local notification.
    (void)UIApplication::sharedApplication()->applicationState();
    ++localNotifications_;
}

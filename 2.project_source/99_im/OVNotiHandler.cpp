/*
 * Turns incoming notifications into screens, counters or alerts. An opened remote notification
 * passes from handleRemoteNotifcation through routingOfPayload to dealNotifyMsg, which picks a
 * screen by type and mostly leaves showing it to showNotifyVC; that one looks for a controller to
 * show it from with getPresentedViewController, then getCurrentVC. Push-service texts take another
 * path, from handleToviSdkMsg through passThroughTypeOf, and open no screen. The helpers at the
 * top take the link out of a message body and judge it. The shared instance also records what was
 * routed and counts local notifications.
 */
#include "99_im/OVNotiHandler.h"

#include <algorithm>
#include <mutex>

#include "6_util/NSBundle+Orvyn.h"
#include "base/OVBaseViewController.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {
// Guards creation and reset of the shared instance only; the members of the instance are not
// covered by it.
std::mutex ovNotiHandlerMutex;
Ref<OVNotiHandler>& ovNotiHandlerInstance() {
    static Ref<OVNotiHandler> handler;
    return handler;
}

// Each prefix ends at its "=", so cutting it off by length leaves the bare value. The match is
// exact: a link with another parameter in front does not count.
constexpr std::string_view kNotiActivityPrefix = "app://com.wq.orvyn/activity?url=";
constexpr std::string_view kNotiBetPrefix = "app://com.wq.orvyn/game?id=";
constexpr std::string_view kNotiMatchPrefix = "app://com.wq.orvyn/match?id=";

// A dictionary, or a text holding one; null otherwise.
Value notiObjectFrom(const Value& value) {
    // The object may come nested or as JSON text: both {"msgType":4} and a string holding that
    // text give the same object. Text that does not parse, or parses to an array or a number,
    // gives null.
    if (value.is_object()) return value;
    if (!value.is_string()) return Value();
    auto parsed = JsonReader::parse(value.get_ref<const std::string&>());
    return parsed && parsed->is_object() ? std::move(*parsed) : Value();
}

// The body's "url" when the body is an object and the url a text.
std::string notiUrlOf(const Value& body) {
    if (!body.is_object()) return {};
    const Value* url = objectForKey(body, "url");
    return url && url->is_string() ? url->get<std::string>() : std::string();
}

// Needs a host as well as the scheme, so an http link without one is refused. The scheme is
// lowercased first, which lets "HTTPS" pass; the app's own links fail here on their scheme.
bool notiIsWebPage(const std::string& link) {
    auto url = NSURL::URLWithString(link);
    if (!url || url->host().empty()) return false;
    const std::string scheme = str::lowercase(url->scheme());
    return scheme == "http" || scheme == "https";
}

// A bet id as the server makes them: letters, digits, "-" and "_", bounded.
bool notiIsPlainBetId(std::string_view id) {
    // A length of 64 still passes, 65 does not. The bytes are compared as unsigned against ASCII
    // ranges only, so "/", "?", "%" and every byte of a non-ASCII character make the id fail.
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

std::string notiTitle(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Every value handed to a screen travels as text, which is why numbers such as a uid are converted
// by the caller.
Ref<UIViewController> notiScreen(const std::string& screen, std::map<std::string, std::string> texts) {
    return OVAppInnerJumpHelper::screenFor({screen, std::move(texts), {}, {}});
}
}  // namespace

Ref<OVNotiHandler> OVNotiHandler::sharedInstance() {
    std::lock_guard<std::mutex> lock(ovNotiHandlerMutex);
    if (!ovNotiHandlerInstance()) ovNotiHandlerInstance() = New<OVNotiHandler>();
    return ovNotiHandlerInstance();
}

// Drops only the shared reference: the next sharedInstance call makes a new router, while a caller
// still holding the old one keeps it alive.
void OVNotiHandler::resetForTesting() {
    std::lock_guard<std::mutex> lock(ovNotiHandlerMutex);
    ovNotiHandlerInstance().reset();
}

// Gives nothing unless "data" is an object, or text holding one, with a "msgType". A missing
// "msg_id" stays nullopt and so differs from an empty one, which decides later whether an
// acknowledgement is sent.
std::optional<OVNotiHandler::Routing> OVNotiHandler::routingOfPayload(const Value& payload) {
    const Value* data = objectForKey(payload, "data");
    if (!data) return std::nullopt;
    const Value routing = notiObjectFrom(*data);
    if (routing.is_null() || !objectForKey(routing, "msgType")) return std::nullopt;
    Routing result;
    result.type = static_cast<std::int32_t>(integerForKey(routing, "msgType"));
    if (objectForKey(routing, "msg_id")) result.msgId = stringForKey(routing, "msg_id");
    const Value* body = objectForKey(routing, "msgBody");
    // The body pointer is always set, to a null Value when there is no "msgBody", so
    // handleRemoteNotifcation can dereference it without a test.
    result.body = std::make_shared<Value>(body ? *body : Value());
    return result;
}

// Writes to message only on success; on nullopt the caller's value is left as it was. The caller
// may pass null when only the type matters.
std::optional<std::int64_t> OVNotiHandler::passThroughTypeOf(const std::string& text, Value* message) {
    Value parsed = JsonReader::parse(text).value_or(Value());
    if (!parsed.is_object() || !objectForKey(parsed, "msgType")) return std::nullopt;
    // Read before the move below, which leaves parsed without its content.
    const std::int64_t type = integerForKey(parsed, "msgType");
    if (message) *message = std::move(parsed);
    return type;
}

void OVNotiHandler::handleRemoteNotifcation(const Value& payload) {
    const auto routing = routingOfPayload(payload);
    if (!routing) return;
    // Only a notification the user has just opened the app with is routed.
    if (UIApplication::sharedApplication()->applicationState() != UIApplicationState::Inactive) return;
    dealNotifyMsg(routing->type, *routing->body, routing->msgId.value_or(""));
    // The acknowledgement depends on the id alone, not on whether a screen opened: type 721 with
    // an id is acknowledged too. Without an id the notification is still routed. Both callbacks
    // are empty, so a failed request has no effect here.
    if (routing->msgId) {
        OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_60_1ParamsWithMessageId(*routing->msgId, 1),
                                            "60-1", [](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) {},
                                            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
    }
}

void OVNotiHandler::dealNotifyMsg(std::int32_t type, const Value& body, const std::string& msgId) {
    // Recorded before the switch, so types and links that open nothing appear in routed() as well.
    routed_.push_back(Routed{type, msgId});
    // Empty when the body is not an object or its "url" is not text; each case below decides what
    // an empty link means.
    const std::string url = notiUrlOf(body);
    switch (type) {
        case 1:
        case 3:
            showNotifyVC(notiScreen("OVTweetMessageListVC", {{"tweetNoReadType", "3"}, {"title", notiTitle("Home_tweet@me")}}));
            return;
        case 2:
            showNotifyVC(
                notiScreen("OVTweetMessageListVC", {{"tweetNoReadType", "2"}, {"title", notiTitle("Home_tweetCommentMe")}}));
            return;
        case 4:
            showNotifyVC(notiScreen("OVGiftSendMessageVC", {{"title", notiTitle("Home_sendgiftMessage")}}));
            return;
        case 5:
            showNotifyVC(notiScreen("OVUpdateMessageVC", {{"title", notiTitle("Home_sendgiftSysMessage")}}));
            return;
        case 6: {
            if (url.empty()) {
                showNotifyVC(notiScreen("OVUpdateMessageVC", {{"title", notiTitle("Home_postSysNotify")}}));
                return;
            }
            // This link opens on the stack of the presenting controller instead of through
            // showNotifyVC. The jump router gets the first try, even with a null nav; only a link
            // it does not take goes on to the web page test, and from there a stack is required.
            auto presenting = OVBaseViewController::presentingVC();
            auto nav = presenting ? presenting->navigationController() : nullptr;
            if (OVAppInnerJumpHelper::jumpUrlString(url, nav)) return;
            // Anything but a web page opens nothing.
            if (!nav || !notiIsWebPage(url)) return;
            auto page = notiScreen("OVHostHtmlVC", {{"urlStr", url}});
            // Has to be set before the push, since UIKit reads it while pushing.
            page->setHidesBottomBarWhenPushed(true);
            nav->pushViewController(page, true);
            return;
        }
        case 7:
            showNotifyVC(notiScreen("OVBoardCommentMessageVC", {{"title", notiTitle("Home_postComment")}}));
            return;
        case 8:
            showNotifyVC(notiScreen("OVBoardAtMeMessageVC", {{"title", notiTitle("Home_post@me")}}));
            return;
        case 9:
        case 10:
            showNotifyVC(notiScreen("OVTweetMessageListVC", {{"tweetNoReadType", "1"}, {"title", notiTitle("Home_tweetFavor")}}));
            return;
        case 11: {
            // The fans screen needs the uid of the signed-in community user, so without one
            // nothing opens.
            const auto& user = OVPostApiData::sharedInstance()->userInfo();
            if (!user) return;
            showNotifyVC(notiScreen("OVTweetFansVC", {{"uid", std::to_string(user->uid)}}));
            return;
        }
        case 17: {
            if (!str::hasPrefix(url, kNotiActivityPrefix)) return;
            // Everything after the prefix belongs to the page address, including any further "&"
            // or "?", and it is not percent-decoded here.
            const std::string page = url.substr(kNotiActivityPrefix.size());
            // The signed page only for the maker's hosts; other web pages plain.
            if (OVMakerWebHosts::isMakerPage(page)) {
                showNotifyVC(notiScreen("OVPersonalCenterViewController", {{"htmlStr", page}}));
            } else if (notiIsWebPage(page)) {
                showNotifyVC(notiScreen("OVHostHtmlVC", {{"urlStr", page}}));
            }
            return;
        }
        case 18: {
            if (!str::hasPrefix(url, kNotiBetPrefix)) return;
            const std::string betId = url.substr(kNotiBetPrefix.size());
            // Anything but a plain id opens nothing.
            if (!notiIsPlainBetId(betId)) return;
            showNotifyVC(notiScreen("OVEsportBetDetailVC", {{"betId", betId}}));
            return;
        }
        case 100: {
            if (!notiIsWebPage(url)) return;
            // The time may come as text or as a number; a number is written out as its JSON text,
            // so 1500 becomes "1500". Any other kind, or no time, leaves the field empty and the
            // page still opens.
            const Value* time = objectForKey(body, "time");
            std::string addtime;
            if (time && time->is_string()) {
                addtime = time->get<std::string>();
            } else if (time && time->is_number()) {
                addtime = time->dump();
            }
            showNotifyVC(notiScreen("OVInfoAdsWebBrowserVC", {{"newstitle", stringForKey(body, "title")},
                                                              {"newscontent", stringForKey(body, "content")},
                                                              {"newsurl", url},
                                                              {"addtime", addtime}}));
            return;
        }
        // Listed on its own so that it opens nothing even when its link has the match prefix,
        // which the default branch would follow.
        case 721:
            return;
        default:
            // Types without a case of their own can still open a match by link: with an id of 345
            // after the prefix, the screen gets "345". Any other link is ignored.
            if (str::hasPrefix(url, kNotiMatchPrefix)) {
                showNotifyVC(notiScreen("OVEsportSchollMatchDetailVC", {{"id_", url.substr(kNotiMatchPrefix.size())}}));
            }
            return;
    }
}

void OVNotiHandler::showNotifyVC(const Ref<UIViewController>& screen) {
    if (!screen) return;
    // A presented controller comes first because it covers the root; a screen pushed underneath it
    // would stay hidden. With no host at all the screen is dropped.
    auto host = getPresentedViewController();
    if (!host) host = getCurrentVC();
    if (!host) return;
    if (auto nav = host->navigationController()) {
        nav->pushViewController(screen, true);
        return;
    }
    // A new stack over the tabs has no back item: without a close item the
    // screen could never be left. A screen with left items of its own keeps them.
    if (screen->navigationItem()->leftBarButtonItems().empty()) {
        // The screen owns its navigation item and so this button; a strong capture in the button's
        // handler would close a reference cycle and keep the screen alive after it is dismissed.
        Weak<UIViewController> weak = screen;
        auto close = New<UIBarButtonItem>("关闭", UIBarButtonItemStyle::Plain, Weak<NSObject>(),
                                          [weak](UIBarButtonItem&) {
                                              if (auto shown = weak.lock()) shown->dismissViewControllerAnimated(true);
                                          });
        screen->navigationItem()->setLeftBarButtonItem(close);
    }
    host->presentViewController(New<UINavigationController>(screen), true);
}

Ref<UIViewController> OVNotiHandler::getCurrentVC() {
    auto app = UIApplication::sharedApplication();
    auto window = app->keyWindow();
    // The key window can be one at another level, such as an alert's. Then the first window at the
    // normal level is taken instead, and null is returned when there is none.
    if (!window || window->windowLevel() != UIWindowLevelNormal) {
        window = nullptr;
        for (const auto& candidate : app->windows()) {
            if (candidate && candidate->windowLevel() == UIWindowLevelNormal) {
                window = candidate;
                break;
            }
        }
    }
    if (!window) return nullptr;
    if (!window->subviews().empty()) {
        // A controller's root view has that controller as its next responder, so the first subview
        // can lead to the controller on show. If the responder is something else, the window's
        // root controller is used.
        if (auto screen = std::dynamic_pointer_cast<UIViewController>(window->subviews().front()->nextResponder())) {
            return screen;
        }
    }
    return window->rootViewController();
}

Ref<UIViewController> OVNotiHandler::getPresentedViewController() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    return root ? root->presentedViewController() : nullptr;
}

// Types 1 to 10 reload the unread counts, 11 marks new fans, 16 and 21 show an alert with only a
// title and a confirm button; other types do nothing. The type is compared as 64 bits, without the
// narrowing done for remote notifications. Missing text or text without a "msgType" is ignored.
void OVNotiHandler::handleToviSdkMsg(const std::optional<std::string>& text) {
    if (!text) return;
    Value message;
    const auto passed = passThroughTypeOf(*text, &message);
    if (!passed) return;
    const std::int64_t type = *passed;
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

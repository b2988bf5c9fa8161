// The session's screens: the avatar screen and its upload, and the social
// requests (story, invitation, challenge, gift request) shown as the
// platform's pages or handed to the social-space app.
#include <vector>

#include "Common/KWUiKit/KWUiKit.h"
#include "Common/KWUiKit/SetHeadImageViewController.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Util/KWDataReport.h"
#include "OpenApi/APIBase.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/KWSendStoryDic.h"
#include "OpenApi/KWSetUserHeadpic.h"
#include "OpenApi/OpenApi.h"
#include "OpenApi/VelmorOAuth.h"
#include "core/Log.h"
#include "core/NSTimer.h"
#include "foundation/NSDate.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIImage.h"

namespace {

constexpr const char* kVelmorKitSessionTag = "VelmorOpenApi";
// The largest avatar photo taken, in square points (3264 × 2448).
constexpr double kVelmorKitMaxHeadPicArea = 7990272;
// A PNG above this many bytes goes as JPEG.
constexpr std::size_t kVelmorKitMaxPngBytes = 102400;

// The alert has one button and no delegate, so nothing here waits for or hears the tap.
void velmorKitAlert(const std::string& title, const std::string& message, const std::string& button) {
    auto alert = New<UIAlertView>(title, message, Weak<UIAlertViewDelegate>(), button, std::vector<std::string>{});
    alert->show();
}

// Absent text becomes an empty string, so the request builders below send an empty field instead
// of leaving it out.
std::string velmorKitText(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

// Created on first use and then kept, so the avatar screen, the social pages and the upload's
// reply all work on the same kit. The app id is read only at that first call.
Ref<KWUiKit> VelmorOAuth::ensureUiKit() {
    if (!kwUiKit_) kwUiKit_ = KWUiKit::initWithAppId(appId_);
    return kwUiKit_;
}

// --- avatar ---

bool VelmorOAuth::setUserHeadpic(const Ref<KWSetUserHeadpic>& params) { return showHeadpicScreen(params, nullptr); }

// Hands the screen's controller back through the reference, where the other overload has the kit
// pop it up. The reference stays untouched if the session is not valid or the image is refused,
// and the second case still returns true.
bool VelmorOAuth::setUserHeadpic(const Ref<KWSetUserHeadpic>& params, Ref<UIViewController>& viewController) {
    return showHeadpicScreen(params, &viewController);
}

// Both overloads end here; a null pointer means the kit shows the screen itself. False is returned
// only when the session or its open id is not valid.
bool VelmorOAuth::showHeadpicScreen(const Ref<KWSetUserHeadpic>& params, Ref<UIViewController>* viewController) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    const Ref<UIImage> image = params ? params->paramImage() : nullptr;
    const std::optional<std::string> fileName = params ? params->paramFileName() : std::nullopt;
    // A missing image takes the same path as one that is too large. The limit is on the area, not
    // on each side: 3264 × 2448 = 7990272 just passes, 4000 × 1900 = 7600000 passes too, and 4000
    // × 2000 = 8000000 is refused.
    if (!image || image->size().width * image->size().height > kVelmorKitMaxHeadPicArea) {
        Log::info(kVelmorKitSessionTag, "Image must be small than (3264 * 2448)");
        auto response = New<APIResponse>();
        response->retCode = 1;
        response->detailRetCode = 65536;
        response->errorMsg = "设置头像图片过大, 需要小于(3264 * 2448)";
        // The refusal reaches the host through the same callback as an upload's reply, so the true
        // returned next does not mean that a screen was shown.
        if (auto delegate = sessionDelegate_.lock()) delegate->setUserHeadpicResponse(response);
        return true;
    }
    const Ref<KWUiKit> kit = ensureUiKit();
    if (!userNick_ || userNick_->empty()) {
        // The nick reaches the screen when the profile arrives.
        userGetUserInfo_ = false;
        getUserInfo();
    }
    const Weak<SetHeadImageDelegate> screenDelegate = weakSelf<VelmorOAuth>();
    if (viewController) {
        *viewController = kit->getHeadImageViewController(screenDelegate, image, fileName, userNick_);
    } else {
        kit->popSetHeadImageViewWnd(screenDelegate, image, fileName, userNick_);
    }
    return true;
}

// Uploads the chosen picture and returns the call's sequence number, or -1 when there is no image
// or it cannot be encoded. The reply comes back later through setUserHeadpicResponse.
std::int32_t VelmorOAuth::didFinishedSetUserLocalPic(SetHeadImageViewController&, const Ref<UIImage>& image,
                                                     const std::string& fileName) {
    if (!image) return -1;
    Bytes data = UIImagePNGRepresentation(image);
    if (data.empty()) return -1;
    // A PNG of exactly 102400 bytes is sent as it is; one byte more and the image is encoded again
    // as JPEG at quality 0.5. The size of the JPEG is not tested against the limit.
    if (data.size() > kVelmorKitMaxPngBytes) data = UIImageJPEGRepresentation(image, 0.5);
    // The JPEG step can come back empty as well, so the test is repeated before anything is sent.
    if (data.empty()) return -1;
    VelmorParams params;
    params["picture"] = std::move(data);
    params["filename"] = fileName.empty() ? std::string(SetHeadImageViewController::kDefaultFileName) : fileName;
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    // The session keeps the call in apiRequests_, so a strong capture here would let the two keep
    // each other alive. With a weak one, a reply that comes after the session has gone is dropped.
    auto call = New<APIBase>(weak, [weak](const Ref<APIResponse>& response) {
        if (auto self = weak.lock()) self->setUserHeadpicResponse(response);
    }, "POST", nullptr, Weak<APIBaseDelegate>(weak));
    // With a ticket the request goes to the ticket address and carries skey and uin; without one
    // it goes to the open API address with the access token and the open id. The path and the
    // parameters are the same on both.
    if (nonEmptyTicket()) {
        call->openUrlBySkey(ticketBase() + "user/set_user_face", skey_, uin_, appId_, std::move(params));
    } else {
        call->openUrl(openApiRoot() + "user/set_user_face", accessToken_, openId_, appId_, std::move(params));
    }
    // Filed under the sequence number as text, so call 7 is found under "7"; the caller gets the
    // same number back.
    apiRequests_[std::to_string(call->seq())] = call;
    KWDataReport::qsaReportApi("user/set_user_face");
    return call->seq();
}

// A response that completed() turns down reaches neither the screen nor the host.
void VelmorOAuth::setUserHeadpicResponse(const Ref<APIResponse>& response) {
    if (!completed(response)) return;
    // The screen gets the response before convert runs on it. Conversion happens only for a
    // successful reply, and only when a delegate is there to receive it.
    if (kwUiKit_) kwUiKit_->setViewControllerResponse(response);
    if (auto delegate = sessionDelegate_.lock()) {
        if (response->retCode == 0) APIResponse::convert(*response);
        delegate->setUserHeadpicResponse(response);
    }
}

// Closing is put off by 0.1 second, so this callback has returned to the screen before the screen
// is taken down.
bool VelmorOAuth::didCancelled(std::int32_t /*seq*/) {
    // A second cancel within the delay replaces the first timer, so the window is closed once and
    // the host is told once.
    if (closeTimer_) closeTimer_->invalidate();
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    closeTimer_ = NSTimer::scheduledTimer(0.1, false, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->onTimerCloseKwWindow();
    });
    return true;
}

void VelmorOAuth::onTimerCloseKwWindow() {
    if (closeTimer_) closeTimer_->invalidate();
    closeTimer_ = nullptr;
    // The host is told before doClose, so that it is handed the controller while the screen has
    // not yet been closed.
    if (auto delegate = sessionDelegate_.lock()) {
        delegate->velmorOAuthDoCloseViewController(*this, kwUiKit_ ? kwUiKit_->headImageViewController() : nullptr);
    }
    if (kwUiKit_) kwUiKit_->doClose();
}

// Needs both a kit and a nick: a profile that arrives before any screen was asked for changes
// nothing here.
void VelmorOAuth::getUserInfoNotUserToKit() {
    if (kwUiKit_ && userNick_) kwUiKit_->setViewControllerData(Value{{"nick", *userNick_}});
}

// --- social requests ---

std::optional<std::string> VelmorOAuth::localPageURL() {
    const std::string path = NSBundle::mainBundle()->pathForResource("VelmorOpenApi_IOS_Bundle.bundle/local", "html");
    if (path.empty()) return std::nullopt;
    return "file://localhost" + path;
}

bool VelmorOAuth::showSocialPage(const Value& params, const std::string& title) {
    const auto page = localPageURL();
    // Without the page nothing can be shown: the host hears a failure.
    if (!page) {
        Log::info(kVelmorKitSessionTag, "local.html is missing");
        return false;
    }
    const auto url = KwApiTool::GetURLWithParam(page, params);
    // If no URL can be built from the parameters, the bare page is opened instead.
    return ensureUiKit()->popWebViewWnd(url.value_or(*page), title, Weak<KWWebViewKitDelegate>(weakSelf<VelmorOAuth>()));
}

// The fields that sendSocialRequest puts on the page's URL for each request. A missing open id or
// token goes out as empty text, so the keys are present in any case.
Value VelmorOAuth::socialPageCommon(const std::string& iface) const {
    return Value{{"iface", iface},
                 {"platform", "ioslq"},
                 {"oauth_consumer_key", appId_},
                 {"openid", velmorKitText(openId_)},
                 {"access_token", velmorKitText(accessToken_)},
                 {"encrytoken", localEncrytedToken()}};
}

// The counterpart for the app command, which names the same identity differently: openid becomes
// hopenid, and access_token becomes keystr.
Value VelmorOAuth::socialCommandCommon() const {
    return Value{{"appid", appId_},
                 {"hopenid", velmorKitText(openId_)},
                 {"keytype", "0x80"},
                 {"keystr", velmorKitText(accessToken_)},
                 {"platform", "ioslq"}};
}

// A missing story and a title made only of blanks fail alike, and the alert is raised here, so the
// caller just returns. True also guarantees that the story is not null, which sendStory relies on
// right after the call.
bool VelmorOAuth::checkSendStoryParam(const Ref<KWSendStoryDic>& story, const std::vector<std::string>&) {
    if (story && !str::trim(velmorKitText(story->paramTitle())).empty()) return true;
    velmorKitAlert("分享失败", "标题不能为空", "我知道啦");
    return false;
}

// A story goes to the page whatever app version is installed; it does not pass through the choice
// made in sendSocialRequest.
bool VelmorOAuth::sendStory(const Ref<KWSendStoryDic>& story, const Value& friendList) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    std::vector<std::string> friends;
    // Entries that are not text are skipped: ["a", 5, "b"] leaves a and b, and the receiver field
    // becomes "a,b". A value that is not an array gives an empty receiver.
    if (friendList.is_array()) {
        for (const auto& entry : friendList) {
            if (entry.is_string()) friends.push_back(entry.get<std::string>());
        }
    }
    if (!checkSendStoryParam(story, friends)) return false;
    // Works on the caller's own object, so the key is gone from it after this call too.
    story->removeObjectForKey("userData");
    // Judged on the list as it was passed in, not on the names left after filtering.
    if (friendList.is_array() && !friendList.empty()) {
        KWDataReport::reportDataWithTime(0, "10784", appId_, NSDate::now().timeIntervalSince1970());
    }
    Value params = Value::object();
    for (const auto& [key, value] : story->params()) {
        // Values of other types are left out, because only text goes into the page's parameters.
        // Blanks are trimmed from the three wording fields alone; the rest is copied unchanged.
        if (const auto* text = std::get_if<std::string>(&value)) {
            const bool trimmed = key == "title" || key == "summary" || key == "description";
            params[key] = trimmed ? str::trim(*text) : *text;
        }
    }
    // These are set after the copy, so a story entry with the same key cannot replace the
    // session's identity or the request's name.
    params["source"] = "4";
    params["iface"] = "SendStory";
    params["platform"] = "ioslq";
    params["access_token"] = velmorKitText(accessToken_);
    params["keytype"] = "21";
    params["openid"] = velmorKitText(openId_);
    params["oauth_consumer_key"] = appId_;
    params["receiver"] = str::join(friends, ",");
    const bool shown = showSocialPage(params, "分享");
    // Counted whether or not the page came up; the result was saved first so that it can still be
    // returned.
    KWDataReport::qsaReportApi("story");
    return shown;
}

// Picks the road by the installed app's version: from 4 on the command is sent, and below that,
// including 0 for no app, the page is shown. Callers pass both field sets because the two roads
// name the same values differently.
bool VelmorOAuth::sendSocialRequest(const std::string& iface, const Value& command, const Value& page,
                                    const std::string& title) {
    if (OpenApi::lumioVersion() >= 4) {
        Value all = socialCommandCommon();
        // The request's own fields are laid over the common ones, so where a key is in both, the
        // request's value wins.
        for (const auto& [key, value] : command.items()) all[key] = value;
        OpenApi::sendCommandToLumio(iface, all);
        return true;
    }
    Value all = socialPageCommon(iface);
    for (const auto& [key, value] : page.items()) all[key] = value;
    return showSocialPage(all, title);
}

bool VelmorOAuth::sendAppInvitationWithDescription(const std::optional<std::string>& desc,
                                                   const std::optional<std::string>& imageURL,
                                                   const std::optional<std::string>& source) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    const std::string description = str::trim(velmorKitText(desc));
    const std::string picture = velmorKitText(imageURL);
    const std::string custom = velmorKitText(source);
    // The caller's source travels as app_custom in the app command but keeps the name source on
    // the page.
    return sendSocialRequest("AppInvitation",
                             Value{{"desc", description}, {"picurl", picture}, {"app_custom", custom}},
                             Value{{"desc", description}, {"picurl", picture}, {"source", custom}}, "应用邀请");
}

bool VelmorOAuth::sendChallenge(const std::optional<std::string>& receiver, const std::optional<std::string>& type,
                                const std::optional<std::string>& imageURL, const std::optional<std::string>& message,
                                const std::optional<std::string>& source) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    const std::string kind = velmorKitText(type);
    const std::string to = velmorKitText(receiver);
    // The type must match exactly, in lower case. The check stands before the request is built, so
    // below it any kind other than "pk" is known to be "brag".
    if (to.empty() || (kind != "pk" && kind != "brag")) {
        velmorKitAlert("挑战炫耀",
                       "参数错误: (receiver.length > 0 && ([type isEqualToString:@\"pk\"] || [type "
                       "isEqualToString:@\"brag\"]))",
                       "OK");
        return false;
    }
    const std::string text = str::trim(velmorKitText(message));
    const std::string picture = velmorKitText(imageURL);
    const std::string custom = velmorKitText(source);
    // The app command takes the kind as a code, 53 for pk and 52 for brag, while the page takes
    // the word itself. Picture and message change names too: picurl and sendmsg for the app, img
    // and msg for the page.
    return sendSocialRequest("AppChallenge",
                             Value{{"receiver", to},
                                   {"typeid", kind == "pk" ? "53" : "52"},
                                   {"picurl", picture},
                                   {"sendmsg", text},
                                   {"app_custom", custom}},
                             Value{{"receiver", to}, {"type", kind}, {"img", picture}, {"msg", text}, {"source", custom}},
                             kind == "pk" ? "发送挑战" : "向TA炫耀");
}

bool VelmorOAuth::sendGiftRequest(const std::optional<std::string>& receiver, const std::optional<std::string>& exclude,
                                  const std::optional<std::string>& specified, bool only,
                                  const std::optional<std::string>& type, const std::optional<std::string>& title,
                                  const std::optional<std::string>& message, const std::optional<std::string>& imageURL,
                                  const std::optional<std::string>& source) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    const std::string kind = velmorKitText(type);
    // Only the type is checked; unlike in sendChallenge, an empty receiver is let through and sent
    // as an empty field.
    if (kind != "request" && kind != "freegift") {
        velmorKitAlert("请求/赠送礼物",
                       "参数错误: (([type isEqualToString:@\"request\"] || [type isEqualToString:@\"freegift\"]))",
                       "OK");
        return false;
    }
    const std::string to = velmorKitText(receiver);
    const std::string text = str::trim(velmorKitText(message));
    const std::string heading = velmorKitText(title);
    const std::string picture = velmorKitText(imageURL);
    const std::string custom = velmorKitText(source);
    const std::string left = velmorKitText(exclude);
    const std::string chosen = velmorKitText(specified);
    // Sent as text, like the other fields of both sets.
    const std::string onlyText = only ? "1" : "0";
    // For the app, request becomes typeid 50 and freegift becomes 1; the page gets the word. A new
    // kind would need its own code and title here, since each choice treats whatever is not
    // "request" as a free gift.
    return sendSocialRequest("AppGiftRequest",
                             Value{{"receiver", to},
                                   {"typeid", kind == "request" ? "50" : "1"},
                                   {"title", heading},
                                   {"picurl", picture},
                                   {"sendmsg", text},
                                   {"app_custom", custom},
                                   {"exclude", left},
                                   {"specified", chosen},
                                   {"only", onlyText}},
                             Value{{"receiver", to},
                                   {"type", kind},
                                   {"title", heading},
                                   {"img", picture},
                                   {"msg", text},
                                   {"source", custom},
                                   {"exclude", left},
                                   {"specified", chosen},
                                   {"only", onlyText}},
                             kind == "request" ? "请求礼物" : "赠送礼物");
}

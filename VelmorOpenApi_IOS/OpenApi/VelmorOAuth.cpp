/*
 * Keeps one app's signed-in session with the IM platform and carries its calls from start to
 * answer. The session counts as signed in through a uin and skey pair, or through an unexpired
 * token together with an open id, and the open-API calls check this before anything is sent. A
 * started APIBase is filed in apiRequests_, in general under its own number; its completion holds
 * the session weakly, takes the call out of the table and then tells a delegate. The openUrl
 * family works apart from that table: it keeps a single VelmorRequest in request_, which answers
 * to the delegate given with it. The sign-in callbacks at the end put the authorize state back and
 * pass the outcome to the session delegate.
 */
#include "OpenApi/VelmorOAuth.h"

#include <algorithm>
#include <cctype>

#include "Common/Tools/KwApiTool.h"
#include "Common/Util/ConfigManager.h"
#include "Common/Util/HQAppidConvert.h"
#include "Common/Util/KWDataReport.h"
#include "OpenApi/APIBase.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/KWAPIRequest.h"
#include "OpenApi/KWAddAlbumDic.h"
#include "OpenApi/KWAddOneBlogDic.h"
#include "OpenApi/KWAddShareDic.h"
#include "OpenApi/KWAddTopicDic.h"
#include "OpenApi/KWCheckPageFansDic.h"
#include "OpenApi/KWListPhotoDic.h"
#include "OpenApi/KWUploadPicDic.h"
#include "OpenApi/OpenApi.h"
#include "OpenApi/VelmorRequest.h"
#include "ZKApi/Core/ZKApi.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"

namespace {

constexpr const char* kVelmorOAuthTag = "VelmorOpenApi";

bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string velmorText(const std::optional<std::string>& text) { return text ? *text : std::string("(null)"); }

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one matches at every position and the
// loop would not end.
std::string velmorReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// Returns a session even when the id is refused, so a null check does not reveal a bad id; an
// empty appId() does. The destructor still runs stopAppSwitch on such a session, although
// startAppSwitch was not reached.
Ref<VelmorOAuth> VelmorOAuth::initWithAppId(const std::string& appId, Weak<VelmorSessionDelegate> delegate) {
    auto session = New<VelmorOAuth>();
    if (!HQAppidConvert::InitWithAppId(appId)) return session;
    // The session works with the converter's id, which need not be spelled like the argument;
    // requests, the token digest and ZKApi use this one.
    session->appId_ = HQAppidConvert::GetConnectionAppId().value_or("");
    session->sessionDelegate_ = std::move(delegate);
    session->startAppSwitch();
    ZKApi::registerZKConnectAppId(session->appId_);
    if (const auto pluginId = HQAppidConvert::GetMZKAppId()) ZKApi::registerPluginWithId(*pluginId);
    // The configuration and the reports name the app as the host did.
    auto& config = ConfigManager::GetInstance();
    config.setAppid(appId);
    config.requestConfig();
    config.requestSDKWebViewConfig();
    KWDataReport::qsaStart(appId);
    return session;
}

VelmorOAuth::~VelmorOAuth() {
    stopAppSwitch();
    tearDownWebSignIn();
    // Calls may be held elsewhere and outlive the table, so they are detached from this session
    // before being cancelled.
    for (auto& [key, call] : apiRequests_) {
        call->detachTarget();
        call->cancel();
    }
}

std::string VelmorOAuth::openApiRoot() {
    std::string root = DeploymentSettings::shared().string("imOpenApiRoot");
    // Callers append paths directly, so the root has to end in a slash: "host/v1" becomes
    // "host/v1/". An empty setting stays empty instead of turning into "/".
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

// A present token is also handed to ZKApi. Passing none clears the session's own copy and makes no
// ZKApi call; setOpenId and setUin follow the same pattern.
void VelmorOAuth::setAccessToken(std::optional<std::string> token) {
    accessToken_ = std::move(token);
    if (accessToken_) ZKApi::registerAccessToken(*accessToken_);
}

void VelmorOAuth::setOpenId(std::optional<std::string> openId) {
    openId_ = std::move(openId);
    if (openId_) ZKApi::registerZKConnectOpenId(*openId_);
}

void VelmorOAuth::setUin(std::optional<std::string> uin) {
    uin_ = std::move(uin);
    if (uin_) ZKApi::registerZKUin(*uin_);
}

// The ticket pair is tested first and has no expiry here. A token needs an expiry date strictly
// later than now: a missing date, or one equal to the current time, makes the session invalid.
bool VelmorOAuth::isSessionValid() const {
    if (nonEmpty(skey_) && nonEmpty(uin_)) return true;
    return nonEmpty(accessToken_) && expirationDate_ && expirationDate_->timeIntervalSince1970() > NSDate::now().timeIntervalSince1970();
}

// The ticket pair stands in for an open id, so this can be true while openId_ is empty. Code that
// needs the id itself must test openId_ as well, as openUrl does.
bool VelmorOAuth::isOpenIdValid() const { return (nonEmpty(skey_) && nonEmpty(uin_)) || nonEmpty(openId_); }

// The fields are cleared before the delegate is told, so a host that starts a new sign-in from
// velmorDidLogout does not have its result wiped afterwards. The fallback is used when the session
// delegate is unset or already gone, so one of the two is told, not both.
void VelmorOAuth::logout(Weak<VelmorSessionDelegate> fallback) {
    accessToken_.reset();
    openId_.reset();
    expirationDate_.reset();
    permissions_.clear();
    OpenApi::clearParam();
    if (auto delegate = sessionDelegate_.lock()) {
        delegate->velmorDidLogout();
    } else if (auto other = fallback.lock()) {
        other->velmorDidLogout();
    }
}

// The order and the "(null)" placeholders are part of the digest. With salt S, tag T, app id 123
// and neither token nor open id, the hashed text is "S%%(null)123(null)T". A failed hash gives an
// empty string.
std::string VelmorOAuth::localEncrytedToken() const {
    const auto& settings = DeploymentSettings::shared();
    const std::string text = settings.string("imTokenSalt") + "%%" + velmorText(accessToken_) + appId_ +
                             velmorText(openId_) + settings.string("imTokenTag");
    return KwApiTool::md5(text).value_or("");
}

// --- open-id lookups, union id ---

bool VelmorOAuth::getOpenId(const std::string& serial) {
    // The serial has to be a non-zero whole number; text that does not parse counts as 0 and is
    // refused before a call is made.
    const std::int64_t number = str::wholeNumber<std::int64_t>(serial).value_or(0);
    if (!isSessionValid() || number == 0 || !userGetUserInfo_) return false;
    // The table owns the call and the call owns its completion, so a strong reference to the
    // session in here would form a cycle and keep all three alive.
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    auto call = New<APIBase>(weak, [weak](const Ref<APIResponse>& response) {
        if (auto self = weak.lock()) self->getOpenIdResponse(response);
    }, "GET");
    // No open id is sent, since that is what this call is asking for.
    call->openUrl(oauthBase() + "m_me", accessToken_, std::nullopt, appId_, {});
    // Its answer is found by the serial, not by the call's own number.
    apiRequests_[serial] = call;
    return true;
}

// The wrapper is cut by fixed lengths: 10 characters in front and 3 behind. For callback( {"a":1}
// ); the size is 20, so 7 characters from position 10 remain, which is {"a":1}. The spaces inside
// the parentheses count.
std::string VelmorOAuth::unwrapJsonp(const std::string& text) {
    if (!str::hasPrefix(text, "callback")) return text;
    // "callback( " + JSON + " );": anything shorter has no JSON inside.
    if (text.size() < 13) return std::string();
    return text.substr(10, text.size() - 13);
}

void VelmorOAuth::getOpenIdResponse(const Ref<APIResponse>& response) {
    if (!response) return;
    // The call ran under the serial the sign-in waits on.
    std::string serial;
    // The table key is the sign-in's serial here, while the response knows just the call's number,
    // so the entry is found by comparing numbers. The serial found this way also leads to the
    // waiting delegate in loginDict_.
    for (const auto& [key, call] : apiRequests_) {
        if (call->seq() == response->seq) serial = key;
    }
    if (!serial.empty()) apiRequests_.erase(serial);
    Value json = response->jsonResponse;
    // A JSONP reply may not have been parsed as JSON by the call, so the raw message is unwrapped
    // and parsed again. Unusable text becomes null and ends as a failed sign-in below.
    if (!json.is_object() || json.empty()) json = JSONValue(unwrapJsonp(response->message));
    response->jsonResponse = json;
    Ref<VelmorLoginDelegate> delegate;
    // The delegate is locked and its entry removed before it is told, so one lookup is answered
    // once and the delegate may start another sign-in from its callback.
    if (auto it = loginDict_.find(serial); it != loginDict_.end()) {
        delegate = it->second.lock();
        loginDict_.erase(it);
    }
    const bool found = json.is_object() && json.contains("openid") && json["openid"].is_string() &&
                       !json["openid"].get<std::string>().empty();
    if (found) openId_ = json["openid"].get<std::string>();
    if (!delegate) return;
    // Every outcome is told: a short or unusable reply is a failed sign-in.
    if (found) {
        delegate->velmorDidLogin();
    } else {
        delegate->velmorDidNotLogin(false);
    }
}

// Needs the user-info flag and a token but does not look at the expiry date. Unlike getOpenId, the
// call is filed under its own number, which is what completed() relies on to remove it.
bool VelmorOAuth::RequestUnionId() {
    if (!userGetUserInfo_ || !nonEmpty(accessToken_)) return false;
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    auto call = New<APIBase>(weak, [weak](const Ref<APIResponse>& response) {
        if (auto self = weak.lock()) self->getUnionIdResponse(response);
    }, "GET");
    call->openUrl(oauthBase() + "me", accessToken_, std::nullopt, appId_, {{"unionid", std::string("1")}});
    apiRequests_[std::to_string(call->seq())] = call;
    return true;
}

void VelmorOAuth::getUnionIdResponse(const Ref<APIResponse>& response) {
    // The call leaves the table whatever the reply holds. A reply without a non-empty "unionid"
    // string ends silently: the earlier union id stays and the delegate hears nothing.
    if (!completed(response)) return;
    Value json = response->jsonResponse;
    if (!json.is_object() || json.empty()) json = JSONValue(unwrapJsonp(response->message));
    if (!json.is_object() || !json.contains("unionid") || !json["unionid"].is_string() ||
        json["unionid"].get<std::string>().empty()) {
        return;
    }
    unionid_ = json["unionid"].get<std::string>();
    if (auto delegate = sessionDelegate_.lock()) delegate->didGetUnionID();
}

// Both setters run before the request, because openUrl judges the session by them. The token is
// also passed explicitly, so it goes out even if the given date has already passed. The answer
// arrives in requestDidLoad or requestDidFailWithError.
void VelmorOAuth::velmorDialogLogin(const std::string& accessToken, NSDate expirationDate) {
    setAccessToken(accessToken);
    setExpirationDate(expirationDate);
    requestWithGraphPath("m_me", {{"access_token", accessToken}}, "GET", weakSelf<VelmorOAuth>());
}

// --- request shortcuts ---

Ref<VelmorRequest> VelmorOAuth::openUrl(const std::string& url, VelmorParams params, const std::string& httpMethod,
                                        Weak<VelmorRequestDelegate> delegate) {
    // These entries overwrite the caller's values of the same name. The token and open id are
    // added when they exist, so a session valid through the ticket pair alone sends neither.
    params["format"] = std::string("json");
    params["oauth_consumer_key"] = appId_;
    if (isSessionValid() && accessToken_) params["access_token"] = *accessToken_;
    if (isOpenIdValid() && openId_) params["openid"] = *openId_;
    // One shortcut request is followed at a time: the previous one loses its delegate, so its late
    // answer cannot be taken for the new one's. This also holds for the lookup started by
    // velmorDialogLogin.
    if (request_) request_->setDelegate({});
    request_ = VelmorRequest::getRequestWithParams(params, httpMethod, std::move(delegate), url);
    request_->connect();
    return request_;
}

Ref<VelmorRequest> VelmorOAuth::requestWithGraphPath(const std::string& path, VelmorParams params,
                                                     const std::string& httpMethod,
                                                     Weak<VelmorRequestDelegate> delegate) {
    return openUrl(oauthBase() + path, std::move(params), httpMethod, std::move(delegate));
}

Ref<VelmorRequest> VelmorOAuth::requestWithMethodName(const std::string& method, VelmorParams params,
                                                      const std::string& httpMethod,
                                                      Weak<VelmorRequestDelegate> delegate) {
    return openUrl(openApiRoot() + method, std::move(params), httpMethod, std::move(delegate));
}

// "method" must be present and hold a string; a value of another type counts as missing and gives
// null. The rest of the parameters go out with a GET.
Ref<VelmorRequest> VelmorOAuth::requestWithParams(VelmorParams params, Weak<VelmorRequestDelegate> delegate) {
    auto it = params.find("method");
    const std::string* method = it == params.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (!method) {
        Log::info(kVelmorOAuthTag, "API Method must be specified");
        return nullptr;
    }
    // Copied first, because the pointer refers into the entry that the next line erases.
    const std::string name = *method;
    params.erase(it);
    return requestWithMethodName(name, std::move(params), "GET", std::move(delegate));
}

void VelmorOAuth::cancelWithRequestKey(std::string key) {
    auto it = apiRequests_.find(key);
    if (it == apiRequests_.end()) return;
    // This reference keeps the call alive while it is cancelled and its table entry dropped. An
    // unknown or already answered key has returned above, so cancelling twice does nothing.
    const Ref<APIBase> call = it->second;
    call->detachTarget();
    call->cancel();
    deleteAPIRequestBySeq(key);
}

void VelmorOAuth::deleteAPIRequestBySeq(const std::string& key) {
    auto it = apiRequests_.find(key);
    if (it == apiRequests_.end()) return;
    // A caller-built request is reset before its call is dropped, so it does not stay tied to a
    // call that has ended. Calls without such a request are just erased.
    if (const auto& attached = it->second->cgiRequest()) attached->reset();
    apiRequests_.erase(it);
}

// Pieces without "=" are skipped and a repeated name keeps its last value. From "a=1&b&c=x%20y"
// come a = "1" and c = "x y". Names are not decoded, and a value that cannot be decoded is kept as
// it stands.
std::map<std::string, std::string> VelmorOAuth::parseURLParams(const std::string& query) {
    std::map<std::string, std::string> params;
    for (const auto& piece : str::components(query, "&")) {
        const auto equals = piece.find('=');
        if (equals == std::string::npos) continue;
        const auto pieces = str::components(piece, "=");
        const std::string value = pieces.size() > 1 ? pieces[1] : std::string();
        params[pieces[0]] = str::percentDecode(value).value_or(value);
    }
    return params;
}

std::optional<std::string> VelmorOAuth::stringByKWOSDKReplacingHtmlEscapes(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string out = *text;
    // The pairs are applied in this order, one over the result of the other. "\n" written as two
    // characters is handled before "&#92;", so "&#92;n" ends as a backslash and an n, not as a
    // line break.
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {"\\n", "\n"}, {"&#92;", "\\"}, {"&#39;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        out = velmorReplaceAll(out, from, to);
    }
    return out;
}

// --- caller-built requests ---

Ref<KWAPIRequest> VelmorOAuth::cgiRequestWithURL(const std::string& url, const std::string& method,
                                                 const VelmorParams& params, Weak<KWAPIRequestDelegate> callback) {
    // Null means the request was refused by sendAPIRequest and nothing went out; a later failure
    // reaches the callback's side instead.
    auto request = New<KWAPIRequest>(url, method);
    for (const auto& [key, value] : params) request->setObject(key, value);
    return sendAPIRequest(request, std::move(callback)) ? request : nullptr;
}

bool VelmorOAuth::sendAPIRequest(const Ref<KWAPIRequest>& request, Weak<KWAPIRequestDelegate> callback) {
    // tryLoad stands last because it changes the request: a session that is not ready must refuse
    // without marking it as loading. After it has succeeded, a refusal has to go through
    // loadRefused.
    if (!request || !isSessionValid() || !isOpenIdValid() || !request->tryLoad()) return false;
    const std::string method = str::uppercase(request->method());
    if (request->apiURL().empty() || (method != "GET" && method != "POST")) {
        // Refused before anything went out: it may be sent again.
        request->loadRefused();
        return false;
    }
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    auto call = New<APIBase>(weak, [weak](const Ref<APIResponse>& response) {
        if (auto self = weak.lock()) self->onCGIRequestDidResponse(response);
    }, method, request->paramUserData());
    call->openUrl(request->apiURL(), accessToken_, openId_, appId_, request->params());
    call->setCgiRequest(request);
    const std::string key = std::to_string(call->seq());
    // The same number becomes the table key and the request's key, so the request can later be
    // cancelled through cancelWithRequestKey.
    apiRequests_[key] = call;
    request->setRequestKey(key);
    request->setVelmorOAuth(weak);
    request->setCallback(std::move(callback));
    return true;
}

void VelmorOAuth::onCGIRequestDidResponse(const Ref<APIResponse>& response) {
    if (!response) return;
    // Successful answers are converted before the attached request sees them; failed ones pass
    // unchanged.
    if (response->retCode == 0) APIResponse::convert(*response);
    const std::string key = std::to_string(response->seq);
    auto it = apiRequests_.find(key);
    if (it == apiRequests_.end()) return;
    // The attached request's callback may cancel this very call and so remove the table entry. The
    // reference keeps the call alive through that, and the deletion afterwards then finds nothing
    // to do.
    const Ref<APIBase> call = it->second;
    if (const auto attached = call->cgiRequest()) attached->apiBaseDidResponse(*call, response);
    deleteAPIRequestBySeq(key);
}

// A null argument matches nothing, since calls without user data are passed over. If several calls
// carry the same object, the first in key order is cancelled and the others go on.
bool VelmorOAuth::cancel(const Ref<NSObject>& userData) {
    for (auto it = apiRequests_.begin(); it != apiRequests_.end(); ++it) {
        if (it->second->userData() && it->second->userData() == userData) {
            // Taken out before the erase, which invalidates the iterator.
            const Ref<APIBase> call = it->second;
            apiRequests_.erase(it);
            call->detachTarget();
            call->cancel();
            return true;
        }
    }
    return false;
}

void VelmorOAuth::cancelAllAPIRequest() {
    // The calls are moved to a local table first, so a change to apiRequests_ during cancelling
    // cannot disturb the loop. The clear leaves the moved-from map in a known empty state.
    auto calls = std::move(apiRequests_);
    apiRequests_.clear();
    for (auto& [key, call] : calls) {
        call->detachTarget();
        call->cancel();
    }
}

// True is the default: for an empty list, without a delegate, and when the delegate gives no
// answer. Just an explicit false from the delegate withholds the reply.
bool VelmorOAuth::velmorNeedPerformIncrAuth(const std::vector<std::string>& permissions) {
    if (permissions.empty()) return true;
    auto delegate = sessionDelegate_.lock();
    const auto answer = delegate ? delegate->velmorNeedPerformIncrAuth(*this, permissions) : std::nullopt;
    return answer.value_or(true);
}

// --- open-API calls ---

bool VelmorOAuth::startServerCall(const std::string& path, const std::string& method, const Ref<KWAPIRequest>& record,
                                  Completion completion, bool withProgress) {
    // A copy: the caller's record keeps its entries, "userData" included.
    VelmorParams params = record ? record->params() : VelmorParams();
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    auto call = New<APIBase>(weak, std::move(completion), method, nullptr,
                             withProgress ? Weak<APIBaseDelegate>(weak) : Weak<APIBaseDelegate>());
    // The ticket pair wins over a token when both are set, and it changes the address too:
    // "photo/list_album" goes to the root plus "api/photo/list_album" with the ticket, and to the
    // root plus "photo/list_album" with the token.
    if (nonEmpty(uin_) && nonEmpty(skey_)) {
        call->openUrlBySkey(ticketBase() + path, skey_, uin_, appId_, std::move(params));
    } else {
        call->openUrl(openApiRoot() + path, accessToken_, openId_, appId_, std::move(params));
    }
    // Filed under the call's own number, as completed() expects. The result is true in every case;
    // validity is checked by the callers before they get here.
    apiRequests_[std::to_string(call->seq())] = call;
    return true;
}

// Builds the completion shared by the simple calls. It does nothing once the session is gone or
// without a response; otherwise it removes the call, converts a successful answer if asked, and
// invokes the given delegate method.
VelmorOAuth::Completion VelmorOAuth::relayTo(SessionCallback callback, bool convert) {
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    return [weak, callback, convert](const Ref<APIResponse>& response) {
        // The strong reference lasts to the end of the completion, so the session survives even if
        // the delegate releases it inside the callback.
        auto self = weak.lock();
        if (!self || !self->completed(response)) return;
        if (convert && response->retCode == 0) APIResponse::convert(*response);
        if (auto delegate = self->sessionDelegate_.lock()) ((*delegate).*callback)(response);
    };
}

bool VelmorOAuth::completed(const Ref<APIResponse>& response) {
    if (!response) return false;
    // Done before the delegate is told, so a host that looks at apiRequests() from its callback no
    // longer finds the finished call.
    deleteAPIRequestBySeq(std::to_string(response->seq));
    return true;
}

bool VelmorOAuth::getUserInfo() {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    // The flag is read once and switched back on, so turning it off affects a single call: that
    // answer goes to getUserInfoNotUserDone, the next one to the session delegate. A call refused
    // above leaves the flag as it was.
    const bool forTheUser = userGetUserInfo_;
    userGetUserInfo_ = true;
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    return startServerCall(
        "user/get_simple_userinfo", "GET", nullptr,
        [weak, forTheUser](const Ref<APIResponse>& response) {
            auto self = weak.lock();
            if (!self) return;
            if (forTheUser) {
                self->getUserInfoDone(response);
            } else {
                self->getUserInfoNotUserDone(response);
            }
        },
        false);
}

bool VelmorOAuth::getListAlbum() {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    return startServerCall("photo/list_album", "GET", nullptr, relayTo(&VelmorSessionDelegate::getListAlbumResponse, false), false);
}

bool VelmorOAuth::getVipInfo() {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    // The true asks relayTo to convert a successful answer before the delegate gets it; the album
    // and photo calls pass theirs on unconverted.
    return startServerCall("user/get_vip_info", "GET", nullptr, relayTo(&VelmorSessionDelegate::getVipInfoResponse, true), false);
}

bool VelmorOAuth::getVipRichInfo() {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    return startServerCall("user/get_vip_rich_info", "GET", nullptr,
                           relayTo(&VelmorSessionDelegate::getVipRichInfoResponse, true), false);
}

bool VelmorOAuth::getListPhotoWithParams(const Ref<KWListPhotoDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    return startServerCall("photo/list_photo", "GET", params, relayTo(&VelmorSessionDelegate::getListPhotoResponse, false), false);
}

bool VelmorOAuth::addShareWithParams(const Ref<KWAddShareDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    // The result can be ignored because startServerCall returns true. The report below therefore
    // counts started calls, whatever the server answers later.
    startServerCall("share/add_share", "POST", params, relayTo(&VelmorSessionDelegate::addShareResponse, false), false);
    KWDataReport::qsaReportApi("share/add_share");
    return true;
}

bool VelmorOAuth::uploadPicWithParams(const Ref<KWUploadPicDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    // The last argument makes this session the call's progress delegate, which brings
    // apiBaseDidSendBodyData into play during the upload.
    startServerCall("photo/upload_pic", "POST", params, relayTo(&VelmorSessionDelegate::uploadPicResponse, false), true);
    KWDataReport::qsaReportApi("photo/upload_pic");
    return true;
}

bool VelmorOAuth::addAlbumWithParams(const Ref<KWAddAlbumDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    return startServerCall("photo/add_album", "POST", params, relayTo(&VelmorSessionDelegate::addAlbumResponse, false), false);
}

bool VelmorOAuth::addOneBlogWithParams(const Ref<KWAddOneBlogDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    return startServerCall("blog/add_one_blog", "POST", params, relayTo(&VelmorSessionDelegate::addOneBlogResponse, false), false);
}

bool VelmorOAuth::checkPageFansWithParams(const Ref<KWCheckPageFansDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    return startServerCall("user/check_page_fans", "GET", params,
                           relayTo(&VelmorSessionDelegate::checkPageFansResponse, false), false);
}

bool VelmorOAuth::addTopicWithParams(const Ref<KWAddTopicDic>& params) {
    if (!isSessionValid() || !isOpenIdValid()) return false;
    startServerCall("quibba/add_topic", "POST", params, relayTo(&VelmorSessionDelegate::addTopicResponse, false), false);
    KWDataReport::qsaReportApi("quibba/add_topic");
    return true;
}

// The nickname changes on a successful answer that carries one as a string; the delegate gets the
// response in either case, failures included.
void VelmorOAuth::getUserInfoDone(const Ref<APIResponse>& response) {
    if (!completed(response)) return;
    const Value& json = response->jsonResponse;
    if (response->retCode == 0 && json.is_object() && json.contains("nickname") && json["nickname"].is_string()) {
        userNick_ = stringByKWOSDKReplacingHtmlEscapes(json["nickname"].get<std::string>());
    }
    if (auto delegate = sessionDelegate_.lock()) delegate->getUserInfoResponse(response);
}

void VelmorOAuth::getUserInfoNotUserDone(const Ref<APIResponse>& response) {
    // completed() comes first in the condition so that a failed call is removed from the table
    // too. A failure ends here without telling the session delegate.
    if (!completed(response) || response->retCode != 0) return;
    const Value& json = response->jsonResponse;
    if (json.is_object() && json.contains("nickname") && json["nickname"].is_string()) {
        // Stored before the kit is called, since that call passes no nickname along.
        userNick_ = stringByKWOSDKReplacingHtmlEscapes(json["nickname"].get<std::string>());
        getUserInfoNotUserToKit();
    }
}

// A bare number or string, such as 42, is valid JSON but gives null here. An array passes, so
// callers that need named fields still check for an object.
Value VelmorOAuth::JSONValue(const std::optional<std::string>& text) {
    if (!text) return Value();
    auto parsed = JsonReader::parse(*text);
    if (!parsed || !(parsed->is_object() || parsed->is_array())) return Value();
    return std::move(*parsed);
}

// --- relays of its own sign-ins ---

void VelmorOAuth::velmorDidLogin() {
    Log::info(kVelmorOAuthTag, "login success");
    // Set to idle before the delegate is told, so a new sign-in started from its callback does not
    // have its state overwritten on return. The failure relays below keep the same order.
    OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeIdle);
    if (nonEmpty(openId_)) KWDataReport::qsaSetAccount(*openId_);
    if (auto delegate = sessionDelegate_.lock()) delegate->velmorDidLogin();
}

void VelmorOAuth::velmorDidNotLogin(bool cancelled) {
    Log::info(kVelmorOAuthTag, std::string("login failed usercancell = ") + (cancelled ? "1" : "0"));
    OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeIdle);
    if (auto delegate = sessionDelegate_.lock()) delegate->velmorDidNotLogin(cancelled);
}

void VelmorOAuth::velmorDidNotNetWork() {
    Log::info(kVelmorOAuthTag, "login failed netWork");
    OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeIdle);
    if (auto delegate = sessionDelegate_.lock()) delegate->velmorDidNotNetWork();
}

void VelmorOAuth::velmorDidUpdate(VelmorOAuth& session) {
    Log::info(kVelmorOAuthTag, "Velmor Did Update Token");
    OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeIdle);
    if (auto delegate = sessionDelegate_.lock()) delegate->velmorDidUpdate(session);
}

void VelmorOAuth::velmorFailedUpdate(std::int32_t reason) {
    Log::info(kVelmorOAuthTag, "Velmor Failed Update For Reason:" + std::to_string(reason));
    if (auto delegate = sessionDelegate_.lock()) delegate->velmorFailedUpdate(reason);
}

// --- the dialog sign-in's lookup ---

void VelmorOAuth::requestDidLoad(VelmorRequest&, const Value&, const Bytes& data) {
    // The raw bytes are used instead of the parsed value, because the open-id reply may come in
    // the JSONP wrapper that unwrapJsonp removes.
    const std::string text(data.begin(), data.end());
    const Value json = JSONValue(unwrapJsonp(text));
    auto delegate = sessionDelegate_.lock();
    if (json.is_object() && !json.empty() && json.contains("openid") && json["openid"].is_string()) {
        // Stored before the callback, so the host can read openId() inside velmorDidLogin.
        openId_ = json["openid"].get<std::string>();
        if (delegate) delegate->velmorDidLogin();
        return;
    }
    Log::info(kVelmorOAuthTag, "received didLoad error");
    if (delegate) delegate->velmorDidNotLogin(false);
}

void VelmorOAuth::requestDidFailWithError(VelmorRequest&, const Ref<NSError>&) {
    // The token stays unusable without its open id: the host hears that.
    Log::info(kVelmorOAuthTag, "Failed to expire the session");
    // A request that fails outright is reported this way, with reason 1; a reply that arrives but
    // has no open id goes to velmorDidNotLogin instead.
    if (auto delegate = sessionDelegate_.lock()) delegate->velmorFailedUpdate(1);
}

void VelmorOAuth::apiBaseDidSendBodyData(APIBase& call, std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                                         std::int64_t totalExpected) {
    if (auto delegate = sessionDelegate_.lock()) {
        // The call's user data goes along so that a host with several uploads under way can tell
        // whose progress this is.
        delegate->velmorOAuthDidSendBodyData(*this, bytesWritten, totalBytesWritten, totalExpected, call.userData());
    }
}

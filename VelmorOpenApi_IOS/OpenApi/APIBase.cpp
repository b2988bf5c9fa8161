/*
 * Runs one HTTP call from its parameters to a finished response. Both open forms add their
 * credentials and meet in start, which builds the request with this object as its weak delegate
 * and connects it. The request answers through requestDidLoad or requestDidFailWithError, which
 * either reconnect the same request or build a response stamped with this call's sequence number
 * and user data. Both paths draw on one attempt counter.
 */
#include "OpenApi/APIBase.h"

#include <atomic>

#include "Common/Tools/KwApiTool.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/KWAPIRequest.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorRequest.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "network/http/TextEncoding.h"
#include "storage/NSError.h"

namespace {
std::atomic<std::int32_t>& velmorApiSequence() {
    static std::atomic<std::int32_t> sequence{1000};
    return sequence;
}
constexpr const char* kVelmorBadReplyText = "服务器返回内容不正确";
constexpr std::int64_t kVelmorMissingPermission = 100030;
}  // namespace

APIBase::APIBase(Weak<VelmorOAuth> session, Completion completion, std::string httpMethod, Ref<NSObject> userData,
                 Weak<APIBaseDelegate> delegate)
    : httpMethod_(std::move(httpMethod)),
      session_(std::move(session)),
      completion_(std::move(completion)),
      seq_(getApiBaseSeq()),
      delegate_(std::move(delegate)),
      userData_(std::move(userData)) {}

APIBase::~APIBase() {
    // The caller may still hold the request that start returned, so its link to this call is cut
    // first.
    if (request_) request_->setDelegate({});
    if (cgiRequest_) cgiRequest_->reset();
}

// The atomic increment returns the new value in one step, so two threads cannot draw the same
// number.
std::int32_t APIBase::getApiBaseSeq() { return ++velmorApiSequence(); }

// The transfer itself goes on; a reply that still arrives finds no completion, and deliver then
// just has the session drop its entry.
void APIBase::detachTarget() {
    completion_ = nullptr;
    delegate_.reset();
}

Ref<VelmorRequest> APIBase::openUrl(const std::string& url, const std::optional<std::string>& token,
                                    const std::optional<std::string>& openId, const std::optional<std::string>& appId,
                                    VelmorParams params) {
    // A credential that is given replaces a parameter of the same name; one that is absent leaves
    // the map as it was.
    if (appId) params["oauth_consumer_key"] = *appId;
    if (token) params["access_token"] = *token;
    if (openId) params["openid"] = *openId;
    return start(url, std::move(params));
}

Ref<VelmorRequest> APIBase::openUrlBySkey(const std::string& url, const std::optional<std::string>& skey,
                                          const std::optional<std::string>& uin, const std::optional<std::string>& appId,
                                          VelmorParams params) {
    if (appId) params["oauth_consumer_key"] = *appId;
    if (skey) params["skey"] = *skey;
    if (uin) params["uin"] = *uin;
    return start(url, std::move(params));
}

Ref<VelmorRequest> APIBase::start(const std::string& url, VelmorParams params) {
    // The user data belongs to the response, not to the server, so the entry is removed whatever
    // its type; unless it holds an object, the earlier userData_ stays.
    if (auto it = params.find("userData"); it != params.end()) {
        if (const auto* object = std::get_if<Ref<NSObject>>(&it->second)) userData_ = *object;
        params.erase(it);
    }
    const Value info = KwApiTool::SDKInfo();
    for (const auto& [key, value] : info.items()) {
        // try_emplace lets a caller's value win over the SDK's own; values that are not strings
        // are left out.
        if (value.is_string()) params.try_emplace(key, value.get<std::string>());
    }
    // Assigned outright, so a caller cannot ask for another format.
    params["format"] = std::string("json");
    // An earlier request is silenced, or its late reply would be taken for the new one's.
    if (request_) request_->setDelegate({});
    request_ = VelmorRequest::getRequestWithParams(params, httpMethod_, weakSelf<APIBase>(), url);
    request_->connect();
    ++hasTriedCounts_;
    return request_;
}

void APIBase::cancel() {
    if (request_) request_->cancel();
    if (cgiRequest_) {
        cgiRequest_->reset();
        cgiRequest_ = nullptr;
    }
}

std::optional<std::string> APIBase::parsePermissionFromURL(const std::string& url) {
    const std::string trimmed = str::trimCharacters(url, "/ \t\r\n");
    // "a/b/get_info/" is trimmed to "a/b/get_info" and yields "get_info".
    const auto slash = trimmed.rfind('/');
    if (trimmed.empty() || slash == std::string::npos) return std::nullopt;
    return trimmed.substr(slash + 1);
}

Ref<APIResponse> APIBase::makeResponse() const {
    auto response = New<APIResponse>();
    response->seq = seq_;
    response->userData = userData_;
    return response;
}

void APIBase::deliver(const Ref<APIResponse>& response) {
    // The completion may drop the last reference to this call.
    const Ref<APIBase> keep = selfRef<APIBase>();
    // The completion comes first; without one, the session removes the call under its decimal
    // number, such as "1001".
    if (completion_) {
        completion_(response);
    } else if (auto session = session_.lock()) {
        session->deleteAPIRequestBySeq(std::to_string(seq_));
    }
}

void APIBase::requestDidLoad(VelmorRequest& request, const Value& result, const Bytes& data) {
    const Ref<APIBase> keep = selfRef<APIBase>();
    auto response = makeResponse();
    const std::string_view raw(reinterpret_cast<const char*>(data.data()), data.size());
    // UTF-8 is tested first because its bytes can also decode as GB18030, into wrong characters;
    // text that fits neither becomes empty.
    response->message = str::isValidUtf8(raw) ? std::string(raw) : textencoding::toUtf8(raw, "GB18030").value_or("");
    // An empty object fails at once, while a result that is no object is requested again as long
    // as attempts remain.
    if (result.is_object() && !result.empty()) {
        response->retCode = 0;
        response->jsonResponse = result;
    } else if (result.is_object()) {
        Log::info("VelmorOpenApi", "received didLoad error");
        response->retCode = 1;
        response->errorMsg = kVelmorBadReplyText;
    } else {
        // start has already counted the first attempt: with needTriedCounts_ at 3, two reconnects
        // follow before the failure is delivered.
        if (hasTriedCounts_ < needTriedCounts_) {
            request.connect();
            ++hasTriedCounts_;
            return;
        }
        response->retCode = 1;
        response->errorMsg = kVelmorBadReplyText;
    }
    auto session = session_.lock();
    const auto permission = parsePermissionFromURL(request.url());
    // The session is asked last, once all other conditions hold. If it accepts, the response still
    // goes out unchanged, with retCode 0.
    if (permission && session && response->retCode == 0 && response->jsonResponse.contains("ret") &&
        response->jsonResponse["ret"].is_number_integer() &&
        response->jsonResponse["ret"].get<std::int64_t>() == kVelmorMissingPermission &&
        !session->velmorNeedPerformIncrAuth({*permission})) {
        // Declined: the caller still hears that the call failed, never silence.
        APIResponse::convert(*response);
        // convert leaves retCode at 0, so the failure is marked here.
        response->retCode = 1;
    }
    deliver(response);
}

void APIBase::requestDidFailWithError(VelmorRequest& request, const Ref<NSError>& error) {
    const Ref<APIBase> keep = selfRef<APIBase>();
    Log::info("VelmorOpenApi", "APIBase request didFailWithError");
    // Unusable replies counted in requestDidLoad use up these attempts too.
    if (hasTriedCounts_ < needTriedCounts_) {
        request.connect();
        ++hasTriedCounts_;
        return;
    }
    auto response = makeResponse();
    response->retCode = 1;
    response->errorMsg = error ? error->localizedDescription() : std::string();
    if (completion_) completion_(response);
}

void APIBase::requestDidSendBodyData(VelmorRequest&, std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                                     std::int64_t totalExpected) {
    if (auto delegate = delegate_.lock()) delegate->apiBaseDidSendBodyData(*this, bytesWritten, totalBytesWritten, totalExpected);
}

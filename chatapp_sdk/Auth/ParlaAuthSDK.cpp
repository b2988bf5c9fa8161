/*
 * Runs a sign-in as a chain of HTTP requests in which status_ says what the next reply means: 0
 * waits for the QR image, 1 polls for a scan, 2 polls for the confirmation. Replies go through
 * requestEnded, which checks transport, HTTP status and length, and then to handleResponse. The
 * first reply leads to handleGotQrcode and startPolling; a waiting answer arms a timer that calls
 * startPolling again. Endings clear the state with resetAll, and apart from StopAuth they report
 * through onAuthFinish. generation_ ties a callback to the request it belongs to.
 */
#include "Auth/ParlaAuthSDK.h"

#include <cstdio>
#include <set>

#include "Auth/PXBase64Decoder.h"
#include "Auth/PXSafeJSON.h"
#include "Util/PXApiURLArguments.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/NSTimer.h"
#include "core/Value.h"
#include "network/http/AnyReplySerializer.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/UIImage.h"

namespace {

constexpr const char* kParlaAuthLogTag = "ParlaAuth";

}  // namespace

std::string ParlaAuthSDK::webHost() { return DeploymentSettings::shared().string("chatOpenWebHost"); }

std::string ParlaAuthSDK::longPollHost() { return DeploymentSettings::shared().string("chatLongPollHost"); }

// Refuses to start while a sign-in runs and leaves that one untouched. sendAuthRequest has no such
// check: called directly, it drops the running sign-in and begins again.
bool ParlaAuthSDK::Auth(const std::string& appId, const std::string& nonceStr, const std::string& timeStamp,
                        const std::string& scope, const std::string& signature, const std::string& schemeData) {
    if (isAuthing_) return false;
    const std::string address = "https://" + webHost() + "/connect/sdk/qrconnect?appid=" + appId +
                                "&noncestr=" + nonceStr + "&timestamp=" + timeStamp + "&scope=" + scope +
                                "&signature=" + signature + "&scheme_data=" + schemeData;
    return sendAuthRequest(PXApiURLArguments::escapeIllegalURLCharacters(address));
}

bool ParlaAuthSDK::sendAuthRequest(const std::optional<std::string>& url) {
    if (!url) return false;
    resetAll();
    // Cleared here and not in resetAll, so waitingAnswers() still gives the count after a sign-in
    // has ended.
    polls_ = 0;
    startRequest(*url, NSURLRequest::kDefaultTimeoutInterval);
    isAuthing_ = connection_ != nullptr;
    return isAuthing_;
}

void ParlaAuthSDK::startRequest(const std::string& url, double timeout) {
    NSURLRequest request(url);
    request.setTimeoutInterval(timeout);
    auto operation = New<HTTPRequestOperation>(request);
    // Every status reaches requestEnded, which decides by itself.
    operation->setResponseSerializer(AnyReplySerializer::make());
    // The callbacks keep the number of their own request. If this one gets 5 and resetConnection
    // then raises generation_ to 6, a late reply compares 5 with 6 and is ignored. The weak
    // reference covers the case where the object itself is gone.
    const std::uint64_t generation = ++generation_;
    auto weak = weakSelf<ParlaAuthSDK>();
    operation->setCompletionBlockWithSuccess(
        [weak, generation](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            auto self = weak.lock();
            if (self && self->generation_ == generation) self->requestEnded(op, false);
        },
        [weak, generation](const Ref<HTTPRequestOperation>& op, const Ref<NSError>&) {
            auto self = weak.lock();
            if (self && self->generation_ == generation) self->requestEnded(op, true);
        });
    connection_ = operation;
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}

namespace {

// The body is shorter than the length its reply announced. An encoded
// (compressed) body announces the length of its encoding, not of the text.
bool parlaBodyCutShort(const NSHTTPURLResponse& response, std::size_t received) {
    const auto encoding = response.allHeaderFields().value("Content-Encoding");
    if (encoding && !encoding->empty() && *encoding != "identity") return false;
    // With 1000 bytes announced, 800 received count as cut short and 1000 do not. The cast keeps
    // the comparison signed, so a negative length passes as not cut short; compared unsigned, it
    // would look larger than the received size.
    return response.expectedContentLength() > static_cast<long long>(received);
}

}  // namespace

void ParlaAuthSDK::requestEnded(const Ref<HTTPRequestOperation>& operation, bool transportFailed) {
    const auto response = operation->response();
    const Bytes body = operation->responseData();
    if (transportFailed || !response) {
        // A body cut short of its announced length is a bad reply, not a
        // failed connection.
        if (response && (response->statusCode() == 200 || response->statusCode() == 206) &&
            parlaBodyCutShort(*response, body.size())) {
            handleError(-1);
            return;
        }
        if (auto delegate = this->delegate()) delegate->onAuthFinish(-2, std::nullopt);
        resetAll();
        return;
    }
    const std::string text(body.begin(), body.end());
    Log::debug(kParlaAuthLogTag, "reply of " + std::to_string(text.size()) + " bytes");
    if (response->statusCode() != 200 && response->statusCode() != 206) {
        handleError(-2);
        return;
    }
    if (parlaBodyCutShort(*response, body.size())) {
        handleError(-1);
        return;
    }
    // The finished request is dropped before its text is handled, because the handler may set up
    // the next request or timer, and a reset after it would cancel that.
    resetConnection();
    handleResponse(text);
}

std::optional<ParlaAuthSDK::QrReply> ParlaAuthSDK::readQrReply(const std::string& text) {
    // Text that does not parse becomes a null value, which is no object, so broken JSON and a JSON
    // array both give nullopt.
    const Value json = JsonReader::parse(text).value_or(Value());
    if (!json.is_object()) return std::nullopt;
    QrReply reply;
    reply.uuid = PXSafeJSON::pxApi_stringForKey(json, "uuid");
    if (const Value* qrcode = PXSafeJSON::pxApi_dictionaryForKey(json, "qrcode")) {
        if (const auto base64 = PXSafeJSON::pxApi_stringForKey(*qrcode, "qrcodebase64")) {
            // Never more characters than the text holds.
            const long long announced = PXSafeJSON::pxApi_integerForKey(*qrcode, "qrcodelength");
            std::size_t count = 0;
            // With 400 characters of text, an announced 300 decodes 300 and an announced 500
            // decodes 400; zero or a negative number leaves the count at 0. The sign is tested
            // first because the cast would turn a negative number into a huge one.
            if (announced > 0)
                count = static_cast<unsigned long long>(announced) > base64->size() ? base64->size()
                                                                                    : static_cast<std::size_t>(announced);
            reply.image = PXBase64Decoder::decode(*base64, count);
            if (!reply.image) std::fputs("Base64Utils: error decoding\n", stderr);
        }
    }
    return reply;
}

std::optional<ParlaAuthSDK::PollReply> ParlaAuthSDK::readPollReply(const std::string& text) {
    const Value json = JsonReader::parse(text).value_or(Value());
    if (!json.is_object()) return std::nullopt;
    PollReply reply;
    // A missing code gets its own value, which matches no case in handleResponse and so ends the
    // sign-in with -1.
    reply.code = json.contains("px_errcode") ? PXSafeJSON::pxApi_integerForKey(json, "px_errcode") : kNoPollCode;
    reply.authCode = PXSafeJSON::pxApi_stringForKey(json, "px_code");
    return reply;
}

void ParlaAuthSDK::handleResponse(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        handleError(-1);
        return;
    }
    if (status_ == 0) {
        const auto first = readQrReply(*text);
        if (!first) {
            handleError(-3);
            return;
        }
        if (first->uuid) uuid_ = first->uuid;
        if (first->image) qrCodeData_ = first->image;
        handleGotQrcode();
        return;
    }
    const auto poll = readPollReply(*text);
    if (!poll) {
        handleError(-1);
        return;
    }
    // Stored before the code is judged, so that an ending on this same reply can pass it to the
    // delegate.
    if (poll->authCode) authCode_ = poll->authCode;
    switch (poll->code) {
        case 404:
            // A 404 can come again on later polls; moving status_ to 2 first makes the scan
            // reported once per sign-in.
            if (status_ != 2) {
                status_ = 2;
                if (auto delegate = this->delegate()) delegate->onQrcodeScanned();
            }
            [[fallthrough]];
        case 401:
        case 406:
        case 408:
            // Goes back to the platform as "last" in the next poll: after a 404 the address ends
            // in "&last=404&f=json".
            lastState_ = poll->code;
            // Waiting answers 1 to 149 each arm another poll and the 150th ends with -1. The
            // pauses alone then add up to 149 times 2, or 298 seconds.
            if (++polls_ >= kMaxPolls) {
                handleError(-1);
                return;
            }
            startTimeoutCheck();
            return;
        case 405: {
            // Copied before resetAll, which clears authCode_. The delegate is called last, when
            // the state is already clean, so it can start a new sign-in from the callback.
            const auto finalCode = authCode_;
            auto delegate = this->delegate();
            resetAll();
            if (delegate) delegate->onAuthFinish(0, finalCode);
            return;
        }
        case 402: handleError(-5); return;
        case 403: handleError(-4); return;
        default: handleError(-1); return;
    }
}

void ParlaAuthSDK::handleGotQrcode() {
    if (!qrCodeData_ || qrCodeData_->empty()) {
        handleError(-3);
        return;
    }
    const auto image = UIImage::imageWithData(*qrCodeData_);
    if (!image) {
        handleError(-3);
        return;
    }
    if (auto delegate = this->delegate()) delegate->onAuthGotQrcode(image);
    status_ = 1;
    startPolling();
}

// Reached from the first reply and from the timer. The reset drops what is left of the previous
// round; the uuid, status_ and lastState_ survive it and carry the sign-in on.
void ParlaAuthSDK::startPolling() {
    resetConnection();
    if (!uuid_ || uuid_->empty()) {
        handleError(-1);
        return;
    }
    startRequest("https://" + longPollHost() + "/connect/l/qrconnect?uuid=" +
                     PXApiURLArguments::pxApi_stringByEscapingForURLArgument(*uuid_) +
                     "&last=" + std::to_string(lastState_) + "&f=json",
                 kPollTimeout);
}

void ParlaAuthSDK::handleError(int code) {
    const auto currentCode = authCode_;
    auto delegate = this->delegate();
    resetAll();
    if (delegate) delegate->onAuthFinish(code, currentCode);
}

bool ParlaAuthSDK::StopAuth() {
    resetAll();
    return true;
}

// Forgets the sign-in but not the delegate, and generation_ keeps growing: a number used twice
// would let a reply of an old request pass as current.
void ParlaAuthSDK::resetAll() {
    resetConnection();
    status_ = 0;
    uuid_.reset();
    qrCodeData_.reset();
    authCode_.reset();
    isAuthing_ = false;
    lastState_ = 0;
}

void ParlaAuthSDK::resetConnection() {
    ++generation_;  // a late reply of the dropped request does nothing
    // Cancelled after the number was raised, so a completion that the cancel itself sets off is
    // already out of date.
    if (connection_) connection_->cancel();
    connection_.reset();
    stopTimeoutCheck();
}

// Arms one poll, not a repeating timer: the next is scheduled when an answer has arrived, so a
// slow poll is not overtaken by another. The weak reference keeps the timer from holding the
// object alive.
void ParlaAuthSDK::startTimeoutCheck() {
    stopTimeoutCheck();
    timer_ = NSTimer::scheduledTimer(kPollPause, false, [weak = weakSelf<ParlaAuthSDK>()](NSTimer&) {
        if (auto self = weak.lock()) self->startPolling();
    });
}

void ParlaAuthSDK::stopTimeoutCheck() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

/*
 * Sends one body by HTTP POST through the shared operation queue and turns the outcome into
 * delegate calls. The URL comes from the host set on the object or, without one, from the
 * deployment setting. The completion blocks hold the connection weakly, so a reply that arrives
 * after its release is dropped. The reply body is kept in the object and handed over from there.
 */
#include "transport/LoginProxyConnection.h"

#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/NSURLRequest.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "transport/SocketNetworkAdapter.h"
#include "util/XloginLog.h"

LoginProxyConnection::LoginProxyConnection() { rspData_.reserve(1000); }

LoginProxyConnection::~LoginProxyConnection() = default;

std::string LoginProxyConnection::proxyURL() {
    return "http://" + DeploymentSettings::shared().string("xyloginProxyHost") + SocketNetworkAdapter::kProxyPath;
}

int LoginProxyConnection::sendData(const Bytes& body, double timeout, LoginProxyConnectionDelegate* delegate) {
    XLOGIN_LOG(Info, "proxy send timeout=%.1f len=%zu", timeout, body.size());
    proxyDelegate_ = delegate;
    std::string url = proxyHost_.empty() ? proxyURL() : "http://" + proxyHost_ + SocketNetworkAdapter::kProxyPath;
    NSURLRequest request(url, "POST");
    request.setHTTPBody(body);
    request.setHTTPShouldHandleCookies(false);
    // Zero or a negative value leaves the request's own default timeout in force.
    if (timeout > 0) request.setTimeoutInterval(timeout);
    auto operation = New<HTTPRequestOperation>(request);
    // Any status is handed on: the channel does not judge the reply.
    auto serializer = HTTPResponseSerializer::serializer();
    std::set<int> anyStatus;
    // Covers 100 to 599, so an error status also ends in the success block with its body.
    for (int code = 100; code < 600; ++code) anyStatus.insert(code);
    serializer->setAcceptableStatusCodes(std::move(anyStatus));
    operation->setResponseSerializer(serializer);
    Weak<LoginProxyConnection> weak = weakSelf<LoginProxyConnection>();
    std::string host = url.substr(7, url.find_first_of(":/", 7) - 7);
    operation->setCompletionBlockWithSuccess(
        [weak, host](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            // The locked reference keeps the object alive until both delegate calls are done.
            auto self = weak.lock();
            if (!self || !self->proxyDelegate_) return;
            self->rspData_ = op->responseData();
            XLOGIN_LOG(Info, "proxy reply len=%zu", self->rspData_.size());
            self->proxyDelegate_->proxyConnectionDidConnectToHost(self.get(), host, 80);
            // Tested again because the first call may have started another sendData with a
            // different or null delegate.
            if (self->proxyDelegate_) self->proxyDelegate_->proxyConnectionDidReceiveData(self.get(), self->rspData_);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
            auto self = weak.lock();
            XLOGIN_LOG(Info, "proxy request failed");
            if (self && self->proxyDelegate_) self->proxyDelegate_->proxyConnectionDidFailWithError(self.get(), error);
        });
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
    // Says only that the request was queued; success or failure is known to the delegate alone.
    return 0;
}

void LoginProxyConnection::cancel() { XLOGIN_LOG(Info, "proxy cancel"); }

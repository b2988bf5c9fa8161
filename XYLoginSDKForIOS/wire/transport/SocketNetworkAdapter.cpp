/*
 * Gives the login code one socket-like interface over two transports: a TCP channel, or an HTTP
 * POST whose reply body is handed out as if read from a socket. The server list's transport
 * setting picks the path at each call. On TCP, channel events hop to the delivery queue and pass a
 * generation check before they reach the delegate; on HTTP, reads wait in rspReadArray_ until the
 * reply fills rspData_. Expected order is connectToHost, writeData, then reads, the first of them
 * queued before an HTTP reply completes.
 */
#include "transport/SocketNetworkAdapter.h"

#include <cerrno>

#include "core/DispatchQueue.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSURLRequest.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "storage/NSError.h"
#include "transport/RemortServerList.h"
#include "transport/SocketNetworkAdapterProtocol.h"
#include "transport/XloginTcpChannel.h"
#include "util/XloginLog.h"

namespace {
std::string xloginAdapterHostOfUrl(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    auto end = url.find_first_of(":/", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
}  // namespace

SocketNetworkAdapter::SocketNetworkAdapter(SocketNetworkAdapterProtocol* delegate) : delegate_(delegate) {
    ensureSharedPlatformInfo();
}

SocketNetworkAdapter::~SocketNetworkAdapter() {
    // Cleared first so that nothing in the teardown can call back into the owner.
    delegate_ = nullptr;
    dropTcp();
    XLOGIN_LOG(Info, "socket adapter dealloc");
}

void SocketNetworkAdapter::setSocketDispatchQueue(std::shared_ptr<DispatchQueue> queue) {
    if (!queue) return;
    XLOGIN_LOG(Info, "adapter set loginQueue=%s", queue->label().c_str());
    loginQueue_ = std::move(queue);
}

// Falls back to the main queue until a login queue is set.
std::shared_ptr<DispatchQueue> SocketNetworkAdapter::deliveryQueue() const {
    return loginQueue_ ? loginQueue_ : DispatchQueue::main();
}

// Read anew on each call, so switching the transport in the middle of an exchange sends the next
// write or read down the other path.
bool SocketNetworkAdapter::httpMode() const {
    return XyloginPlatformInfo::shared().stServerinfo().wNetworkType() == TryServerSet::Http;
}

Ref<NSError> SocketNetworkAdapter::makeError(long code, const std::string& text) const {
    return NSError::make(kErrorDomain, code, text);
}

// Letters, digits, dots and hyphens only, up to 253 characters, the longest a DNS name can be.
// This keeps a colon, slash or at sign from altering the URL built by proxyURL; IPv6 literals are
// refused as well.
bool SocketNetworkAdapter::isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string SocketNetworkAdapter::proxyURL(const std::string& host, std::uint16_t port) {
    std::string url = "http://" + host;
    if (port != 0 && port != 80) url += ":" + std::to_string(port);
    return url + kProxyPath;
}

bool SocketNetworkAdapter::connectToHost(const std::string& host, std::uint16_t port, double timeout,
                                         Ref<NSError>* error) {
    // Hosts come from the server lists, which replies can fill: only plain
    // names and addresses are let into a connect or a URL.
    if (!isPlainHost(host) || port == 0) {
        NSError::report(error, NSError::make(kPosixErrorDomain, EINVAL, "Invalid host or port"));
        return false;
    }
    // No connection is opened for HTTP: true means that the address was stored, and the delegate
    // hears of a connect only when the reply arrives.
    if (httpMode()) {
        httpHost_ = host;
        httpPort_ = port;
        httpReplyComplete_ = false;
        // Bytes left over from a failed reply must not be read as the next one.
        rspData_.clear();
        return true;
    }
    dropTcp();
    // Events and timers carry this number. Those still queued for an earlier channel no longer
    // match and are ignored.
    std::uint64_t generation = ++tcpGeneration_;
    Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
    auto queue = deliveryQueue();
    // The weak reference avoids a cycle, since the adapter owns the channel that owns this
    // handler. The queue is fixed here, so one set later serves only later channels.
    tcp_ = std::make_unique<XloginTcpChannel>([weak, queue, generation](XloginTcpEvent event) {
        queue->async([weak, generation, event = std::move(event)] {
            if (auto self = weak.lock()) self->onTcpEvent(generation, event);
        });
    });
    // Armed after the generation changed, because the timer records it, and before connect, so
    // that the Connected event finds connectOp_ set.
    connectOp_ = armTimer(timeout);
    tcp_->connect(host, port);
    return true;
}

// Registers one pending operation and returns its id, even when timeout is zero or less and no
// timer runs. The caller's queue thus has exactly one id per operation.
std::uint64_t SocketNetworkAdapter::armTimer(double timeout) {
    std::uint64_t id = ++nextTimerId_;
    pendingOps_.insert(id);
    if (timeout <= 0) return id;
    Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
    std::uint64_t generation = tcpGeneration_;
    deliveryQueue()->after(timeout, [weak, id, generation] {
        auto self = weak.lock();
        // Timers are not cancelled; a finished one fires and finds its id gone. If write 7
        // completed, id 7 has left pendingOps_ and the late timer does nothing, while a pending id
        // drops the whole channel.
        if (!self || generation != self->tcpGeneration_ || !self->pendingOps_.count(id)) return;
        XLOGIN_LOG(Info, "tag:network socket operation timed out");
        self->dropTcp();
        if (self->delegate_)
            self->delegate_->onSocketDidDisconnectWithError(
                *self, NSError::make(kPosixErrorDomain, ETIMEDOUT, "Socket operation timed out"));
    });
    return id;
}

// Retires the channel and everything waiting on it without telling the delegate; callers report
// the outcome themselves. With no channel it does nothing, so it can be called repeatedly.
void SocketNetworkAdapter::dropTcp() {
    if (!tcp_) return;
    // Raised before the channel goes, so events already posted to the queue are stale when they
    // run.
    ++tcpGeneration_;
    tcp_.reset();
    pendingOps_.clear();
    connectOp_.reset();
    writeOps_.clear();
    readOps_.clear();
}

void SocketNetworkAdapter::onTcpEvent(std::uint64_t generation, const XloginTcpEvent& event) {
    if (generation != tcpGeneration_) return;
    // The delegate may release the adapter inside its callback; this reference holds it until the
    // method ends.
    auto keep = selfRef<SocketNetworkAdapter>();
    using Kind = XloginTcpEvent::Kind;
    switch (event.kind) {
    case Kind::Connected:
        if (connectOp_) pendingOps_.erase(*connectOp_);
        connectOp_.reset();
        if (delegate_) delegate_->onSocketDidConnectToHost(*this, event.host, event.port);
        break;
    case Kind::Written:
        // The oldest write is taken as the finished one, which relies on the channel completing
        // writes in order. The delegate is not told about completed writes.
        if (!writeOps_.empty()) {
            pendingOps_.erase(writeOps_.front());
            writeOps_.pop_front();
        }
        break;
    case Kind::Read:
        // Same pairing as for writes; the timer is settled before the delegate can ask for the
        // next read.
        if (!readOps_.empty()) {
            pendingOps_.erase(readOps_.front());
            readOps_.pop_front();
        }
        if (delegate_) delegate_->onSocketDidReadData(*this, event.data, event.tag);
        break;
    case Kind::Closed:
        // Dropped before the delegate is told, so a connect made inside the callback is not torn
        // down afterwards. The event is a copy held by the queued block and outlives the channel.
        dropTcp();
        XLOGIN_LOG(Info, "tag:network socketDidDisconnect err=%ld %s", event.errorCode, event.errorText.c_str());
        if (!delegate_) break;
        // Code 0 is a close without an error and goes to the plain disconnect callback.
        if (event.errorCode != 0)
            delegate_->onSocketDidDisconnectWithError(*this,
                                                      NSError::make(kPosixErrorDomain, event.errorCode, event.errorText));
        else
            delegate_->onSocketDidDisconnect(*this);
        break;
    }
}

void SocketNetworkAdapter::writeData(const Bytes& data, double timeout, long tag) {
    if (!httpMode()) {
        XLOGIN_LOG(Info, "tag:network Send bin pkg.delegate=%p", static_cast<void*>(delegate_));
        if (!tcp_) {
            // Nothing to write on: the engine hears it as a failed connection.
            Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
            // Posted rather than called directly, so the caller is not re-entered while still
            // inside writeData.
            deliveryQueue()->async([weak] {
                auto self = weak.lock();
                if (self && self->delegate_)
                    self->delegate_->onSocketDidDisconnectWithError(
                        *self, NSError::make(kPosixErrorDomain, ENOTCONN, "Socket is not connected"));
            });
            return;
        }
        // Queued before the write so that its completion finds the id in place.
        writeOps_.push_back(armTimer(timeout));
        tcp_->write(data, tag);
        return;
    }
    XLOGIN_LOG(Info, "tag:network Send HTTP pkg.delegate=%p", static_cast<void*>(delegate_));
    NSURLRequest request(proxyURL(httpHost_, httpPort_), "POST");
    request.setHTTPBody(data);
    // Zero or less means the default HTTP timeout here, whereas on TCP it means no timer at all.
    request.setTimeoutInterval(timeout > 0 ? timeout : NSURLRequest::kDefaultTimeoutInterval);
    request.setHTTPShouldHandleCookies(false);
    auto operation = New<HTTPRequestOperation>(request);
    operation->setCompletionQueue(loginQueue_);
    // Reset for the new request: until its reply is in, reads must wait in line instead of failing
    // or taking older bytes.
    httpReplyComplete_ = false;
    rspData_.clear();
    Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
    operation->setCompletionBlockWithSuccess(
        [weak](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            auto response = op->response();
            if (auto self = weak.lock()) self->httpCompleted(response ? response->statusCode() : 200, true, op->responseData());
        },
        [weak](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& error) {
            auto self = weak.lock();
            if (!self) return;
            auto response = op->response();
            // A failure that still carries a status, such as 500, is a reply from the server. It
            // takes the normal path and is reported by its status, not as a timeout.
            if (response && response->statusCode() != 0) {
                self->httpCompleted(response->statusCode(), true, op->responseData());
                return;
            }
            XLOGIN_LOG(Info, "tag:network Httperror:%s%ld", error ? error->domain().c_str() : "", error ? error->code() : 0L);
            self->httpReplyComplete_ = true;
            self->failWith(self->makeError(kErrHttpFailed, "HTTP Response Timeout"));
        });
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}

void SocketNetworkAdapter::httpBegan(const std::string& host, std::uint16_t port) {
    rspData_.clear();
    if (delegate_) delegate_->onSocketDidConnectToHost(*this, host, port);
}

// Plays a finished reply to the delegate as a socket exchange: connect first, then either the
// first queued read or a failure. A bad status is therefore also preceded by a connect call.
void SocketNetworkAdapter::httpCompleted(int status, bool hasResponse, const Bytes& body) {
    auto keep = selfRef<SocketNetworkAdapter>();
    httpReplyComplete_ = true;
    if (!hasResponse) return;
    XLOGIN_LOG(Info, "tag:network HTTP responsed statusCode: %d", status);
    // The port the request went to (80 unless the lists name another), so
    // that the lists record the server as they know it.
    httpBegan(xloginAdapterHostOfUrl(proxyURL(httpHost_, httpPort_)), httpPort_);
    // Anything outside 200 to 299 fails, so 204 passes and 302 does not.
    if (status < 200 || status > 299) {
        failWith(makeError(kErrHttpStatus, "HTTP Response Status Code : " + std::to_string(status) + " Error"));
        return;
    }
    rspData_.insert(rspData_.end(), body.begin(), body.end());
    XLOGIN_LOG(Info, "HTTP requestFinished");
    serveFirstRead(kErrHttpNoRead, kErrHttpShort);
}

// Answers only the oldest queued read; the codes passed in let HTTP and proxy failures be told
// apart. Having no read queued, or fewer bytes than it asks for, ends the exchange.
bool SocketNetworkAdapter::serveFirstRead(long noReadCode, long shortCode) {
    if (rspReadArray_.empty()) {
        failWith(makeError(noReadCode, "status error. rspDatalen=" + std::to_string(rspData_.size()) +
                                           ", but rspReadArray=nil"));
        return false;
    }
    auto [tag, length] = rspReadArray_.front();
    if (rspData_.size() < length) {
        failWith(makeError(shortCode, "Do not have enough data, datalen=" + std::to_string(rspData_.size()) +
                                          ", readLen=" + std::to_string(length)));
        return false;
    }
    // The read and its bytes are removed before the delegate runs, because it may ask for more at
    // once. From a 100-byte reply a read of 4 leaves 96, which the callback can fetch through
    // readDataToLength.
    rspReadArray_.pop_front();
    Bytes chunk(rspData_.begin(), rspData_.begin() + static_cast<std::ptrdiff_t>(length));
    rspData_.erase(rspData_.begin(), rspData_.begin() + static_cast<std::ptrdiff_t>(length));
    XLOGIN_LOG(Info, "Return data len=%zu, leftDatalen=%zu", length, rspData_.size());
    if (delegate_) delegate_->onSocketDidReadData(*this, chunk, tag);
    return true;
}

// Disconnects before reporting, so that reads queued by a new request inside the callback are not
// cleared by this one.
void SocketNetworkAdapter::failWith(const Ref<NSError>& error) {
    auto keep = selfRef<SocketNetworkAdapter>();
    XLOGIN_LOG(Info, "tag:network HTTP requestFailed %ld", error ? error->code() : 0L);
    disconnect();
    if (delegate_) delegate_->onSocketDidDisconnectWithError(*this, error);
}

// On TCP the channel delivers the bytes later. In HTTP mode a read is answered at once from bytes
// at hand, fails if the reply is over, or else waits for it; the timeout is then unused, as the
// request has its own.
void SocketNetworkAdapter::readDataToLength(std::size_t length, double timeout, long tag) {
    if (!httpMode()) {
        if (!tcp_) return;
        readOps_.push_back(armTimer(timeout));
        tcp_->read(length, tag);
        return;
    }
    if (rspData_.size() >= length && length > 0) {
        Bytes chunk(rspData_.begin(), rspData_.begin() + static_cast<std::ptrdiff_t>(length));
        rspData_.erase(rspData_.begin(), rspData_.begin() + static_cast<std::ptrdiff_t>(length));
        XLOGIN_LOG(Info, "Return data len=%zu, leftDatalen=%zu", length, rspData_.size());
        // Taken because the callback may release the adapter.
        auto keep = selfRef<SocketNetworkAdapter>();
        if (delegate_) delegate_->onSocketDidReadData(*this, chunk, tag);
        return;
    }
    if (httpReplyComplete_) {
        // The reply is complete and holds less than the frame asks for: no
        // more bytes will come, so the read fails instead of waiting forever.
        failWith(makeError(kErrHttpShort, "Do not have enough data, datalen=" + std::to_string(rspData_.size()) +
                                              ", readLen=" + std::to_string(length)));
        return;
    }
    // Answered by serveFirstRead once the body is there.
    rspReadArray_.emplace_back(tag, length);
    XLOGIN_LOG(Info, "read data array is %zu long", rspReadArray_.size());
}

void SocketNetworkAdapter::disconnect() {
    XLOGIN_LOG(Info, "tag:network adapter disconnect");
    if (tcp_) {
        XLOGIN_LOG(Info, "asyncSocket disconnect");
        // Read now, since dropTcp destroys the channel.
        const bool wasConnected = tcp_->isConnected();
        // The channel goes at once: a request written right after this call
        // connects afresh instead of going out on the closing socket, whose
        // late close would end it without an answer.
        dropTcp();
        // Only an established connection is reported as closed; an attempt still in progress ends
        // silently. The call is posted so that the delegate does not run inside disconnect.
        if (wasConnected) {
            Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
            deliveryQueue()->async([weak] {
                if (auto self = weak.lock(); self && self->delegate_) self->delegate_->onSocketDidDisconnect(*self);
            });
        }
    }
    // Done in both modes: a read left over from this exchange must not consume the start of the
    // next reply.
    rspReadArray_.clear();
}

void SocketNetworkAdapter::detachAndDisconnect() {
    // Cleared before the disconnect, so the departing owner does not hear of it.
    delegate_ = nullptr;
    if (isConnected()) disconnect();
}

bool SocketNetworkAdapter::isConnected() const {
    // HTTP keeps no lasting connection between requests, so this is false even while one is
    // running.
    if (httpMode()) return false;
    return tcp_ && tcp_->isConnected();
}

// This and the two calls below move the proxy channel's reports to the delivery queue, where the
// other callbacks run. The host is copied into the block because the reference may not outlast the
// call.
void SocketNetworkAdapter::proxyConnectionDidConnectToHost(LoginProxyConnection*, const std::string& host,
                                                           std::uint16_t port) {
    Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
    deliveryQueue()->async([weak, host, port] {
        if (auto self = weak.lock()) self->httpBegan(host, port);
    });
}

void SocketNetworkAdapter::proxyConnectionDidReceiveData(LoginProxyConnection*, const Bytes& data) {
    Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
    deliveryQueue()->async([weak, data] {
        auto self = weak.lock();
        if (!self) return;
        // Appends to the buffer that httpBegan emptied, then serves the waiting read as for a
        // direct HTTP reply.
        self->rspData_.insert(self->rspData_.end(), data.begin(), data.end());
        self->serveFirstRead(kErrProxyNoRead, kErrProxyShort);
    });
}

void SocketNetworkAdapter::proxyConnectionDidFailWithError(LoginProxyConnection*, const Ref<NSError>& error) {
    Weak<SocketNetworkAdapter> weak = weakSelf<SocketNetworkAdapter>();
    deliveryQueue()->async([weak, error] {
        XLOGIN_LOG(Warn, "proxy request failed");
        // Passes the channel's own error on unchanged, after failWith has cleared the queued
        // reads.
        if (auto self = weak.lock()) self->failWith(error);
    });
}

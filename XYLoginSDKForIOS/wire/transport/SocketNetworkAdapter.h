#pragma once
// One socket-like interface of the login engines (connect, write, read an
// exact length, disconnect) over two transports, chosen at every call from
// the server lists' network type: 0 a binary TCP connection (XloginTcpChannel,
// on its own thread), 1 one HTTP POST per request to the login server's proxy
// path through the platform's HTTP client. In HTTP mode the whole reply is
// buffered and cut into the reads the engine asks for, so the engine reads
// both transports alike. Events reach the delegate on the delivery queue (the
// main queue until one is set); the adapter's state is touched only there.
// Time-outs of connect, write and read are timed on the run loop's clock.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "transport/LoginProxyConnectionDelegate.h"

class DispatchQueue;
class NSError;
class SocketNetworkAdapterProtocol;
class XloginTcpChannel;
struct XloginTcpEvent;

class SocketNetworkAdapter : public NSObject, public LoginProxyConnectionDelegate {
public:
    static constexpr const char* kErrorDomain = "com.velmor.xyloginsdk";
    static constexpr const char* kPosixErrorDomain = "NSPOSIXErrorDomain";
    static constexpr const char* kProxyPath = "/cgi-bin/xlogin_proxy_login";
    static constexpr long kErrHttpFailed = -220;
    static constexpr long kErrHttpStatus = -382;
    static constexpr long kErrHttpNoRead = -437;
    static constexpr long kErrHttpShort = -452;
    static constexpr long kErrProxyNoRead = -538;
    static constexpr long kErrProxyShort = -554;

    // Use New<SocketNetworkAdapter>(delegate); the delegate is not owned.
    explicit SocketNetworkAdapter(SocketNetworkAdapterProtocol* delegate);
    ~SocketNetworkAdapter() override;

    void setDelegate(SocketNetworkAdapterProtocol* delegate) { delegate_ = delegate; }
    SocketNetworkAdapterProtocol* delegate() const { return delegate_; }
    // Ignored when null.
    void setSocketDispatchQueue(std::shared_ptr<DispatchQueue> queue);

    // False (with the error) for a host that is empty or not a plain host
    // name or address.
    bool connectToHost(const std::string& host, std::uint16_t port, double timeout, Ref<NSError>* error = nullptr);
    void writeData(const Bytes& data, double timeout, long tag);
    void readDataToLength(std::size_t length, double timeout, long tag);
    void disconnect();
    bool isConnected() const;
    // For an engine letting go of its adapter: no event reaches the old
    // delegate any more, and a standing connection is closed.
    void detachAndDisconnect();

    // The proxy channel's events (idle unless a caller attaches a channel).
    void proxyConnectionDidConnectToHost(LoginProxyConnection* channel, const std::string& host,
                                         std::uint16_t port) override;
    void proxyConnectionDidReceiveData(LoginProxyConnection* channel, const Bytes& data) override;
    void proxyConnectionDidFailWithError(LoginProxyConnection* channel, const Ref<NSError>& error) override;

    // The proxy address of a login host ("http://host[:port]/cgi-bin/..."); the
    // port is left out when it is HTTP's own 80.
    static std::string proxyURL(const std::string& host, std::uint16_t port);
    static bool isPlainHost(const std::string& host);

private:
    bool httpMode() const;
    std::shared_ptr<DispatchQueue> deliveryQueue() const;
    Ref<NSError> makeError(long code, const std::string& text) const;

    // Binary socket.
    void onTcpEvent(std::uint64_t generation, const XloginTcpEvent& event);
    std::uint64_t armTimer(double timeout);
    void dropTcp();

    // HTTP and proxy buffering.
    void httpCompleted(int status, bool hasResponse, const Bytes& body);
    void httpBegan(const std::string& host, std::uint16_t port);
    // Hands the first pending read its bytes; false (with the code's error
    // reported) when none is pending or the buffer is short.
    bool serveFirstRead(long noReadCode, long shortCode);
    void failWith(const Ref<NSError>& error);

    SocketNetworkAdapterProtocol* delegate_ = nullptr;
    std::shared_ptr<DispatchQueue> loginQueue_;

    std::unique_ptr<XloginTcpChannel> tcp_;
    std::uint64_t tcpGeneration_ = 0;
    std::uint64_t nextTimerId_ = 0;
    std::set<std::uint64_t> pendingOps_;
    std::optional<std::uint64_t> connectOp_;
    std::deque<std::uint64_t> writeOps_, readOps_;

    // The last HTTP reply has been taken in whole; reset by the next write.
    bool httpReplyComplete_ = false;
    std::string httpHost_;
    std::uint16_t httpPort_ = 80;
    Bytes rspData_;
    std::deque<std::pair<long, std::size_t>> rspReadArray_;
};

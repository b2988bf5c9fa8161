#pragma once
// The transfer engine of the "xylogin.trans_emp" family (command 0x812):
// wraps a flow's payload (registration, QR-code, device lock) with the
// account's ST ticket and the server time into a transfer body, protects it
// with the key-agreement share key or a fresh body key, frames it, writes it
// through its own socket adapter, reads and decrypts the reply and tells its
// delegate. No retries of its own; a key-agreement refusal (0xB4) keeps the
// server's back signature for a re-send made from within that callback.
// Expects its calls and socket events on one thread (the main queue).
#include <cstdint>
#include <memory>
#include <optional>

#include "MemSig.h"
#include "core/Bytes.h"
#include "packet/XloginPkgHead.h"
#include "transport/SocketNetworkAdapterProtocol.h"

class SocketNetworkAdapter;
class XloginTransportDelegate;

class XloginTransport : public SocketNetworkAdapterProtocol {
public:
    static constexpr std::size_t kPayloadRoom = 32000;
    static constexpr std::uint16_t kDefaultTransferPort = 8080;
    static constexpr int kResultNoConnection = 5;
    static constexpr int kResultTooLarge = 17;

    XloginTransport(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                    XloginTransportDelegate* delegate);
    ~XloginTransport() override;

    bool resetTransport();
    // 0 connected or connecting, 1 the connect could not start, 5 no server.
    int connectToRemortServer();
    void disconnect();
    // 0 written (the outcome comes through the delegate), 5 no connection,
    // 17 the request does not fit.
    int sendToXyloginTran(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType, const MemSig* st,
                          const MemSig* a2, const Bytes& data, std::uint32_t svrTime, bool isECDH);
    // The whole request packet without sending it: 0, or 17.
    int packTransfer(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType, const MemSig* st,
                     const MemSig* a2, const Bytes& data, std::uint32_t svrTime, bool isECDH, Bytes& packet);
    // Draws a new body key and appends the key-agreement part (fixed byte to
    // the cipher text); -1 when the cipher text would pass 10,240 bytes.
    int geneECDHTransBody(const Bytes& transBody, Bytes& out);
    void recvPkgError();

    std::uint8_t cReplyCode() const { return cReplyCode_; }
    bool isEcdhEnable() const { return isEcdhEnable_; }
    const Bytes& ecdhBackSig() const { return ecdhBackSig_; }
    const Bytes& sKey() const { return sKey_; }
    const Bytes& A1_Key() const { return A1_Key_; }
    XloginPkgHead& pkgHead() { return *pkgHead_; }
    // The port every transfer connects to (the deployment's
    // "xyloginTransferPort", 8080 unless it names another).
    std::uint16_t transferPort() const { return transferPort_; }
    void setTransferPort(std::uint16_t port) { transferPort_ = port; }

    void onSocketDidReadData(SocketNetworkAdapter& adapter, const Bytes& data, long tag) override;
    void onSocketDidDisconnectWithError(SocketNetworkAdapter& adapter, const Ref<NSError>& error) override;
    void onSocketDidDisconnect(SocketNetworkAdapter& adapter) override;
    void onSocketDidConnectToHost(SocketNetworkAdapter& adapter, const std::string& host,
                                  std::uint16_t port) override;

private:
    bool payloadBlock(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType, const MemSig* st,
                      const MemSig* a2, const Bytes& data, std::uint32_t svrTime, Bytes& block);
    static Bytes structuredBlock(std::uint32_t svrTime, const std::string& account, std::uint32_t appid,
                                 const Bytes& a2, std::uint32_t role, const Bytes& data);
    void handleReplyRest(const Bytes& rest);

    Ref<XloginPkgHead> pkgHead_;
    XloginTransportDelegate* delegate_ = nullptr;
    Ref<SocketNetworkAdapter> socketAdapter_;
    std::uint8_t cReplyCode_ = 0;
    double timeOut_ = 10;
    Bytes sKey_;
    Bytes A1_Key_;
    bool isEcdhEnable_ = true;
    Bytes ecdhBackSig_;
    std::uint16_t transferPort_ = kDefaultTransferPort;
};

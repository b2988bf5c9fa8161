/*
 * Packs a transfer request in layers, a payload block inside a body inside a framed packet, then
 * reads the reply in two steps, head and rest. sendToXyloginTran connects when needed, packs,
 * writes and starts the first read; the socket events carry on from there to the delegate call.
 * Packing leaves sKey_ and, with an ST ticket, A1_Key_ behind for opening the reply, so packing
 * another request before that reply arrives replaces the keys it may need. isEcdhEnable_ and
 * ecdhBackSig_ carry a key-agreement refusal into a request re-sent from the failure callback.
 */
#include "protocol/XloginTransport.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "crypto/XloginCodec.h"
#include "crypto/XloginTea.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginTransferReply.h"
#include "protocol/XloginTransportDelegate.h"
#include "storage/NSError.h"
#include "transport/RemortServerList.h"
#include "transport/SocketNetworkAdapter.h"
#include "util/XloginLog.h"

namespace {
constexpr std::uint8_t kXloginTransferKeyTypeBodyKey = 3;
constexpr std::size_t kXloginTransferBodyKeyOverhead = 45;
constexpr std::size_t kXloginTransferEcdhHead = 29;

// Overwrites four bytes in place, high byte first: 0x00000102 becomes 00 00 01 02. The caller must
// have appended the placeholder already, as nothing is grown here.
void xloginTransferPatchU32(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// None when the secure source fails: a guessable key would open the body.
std::optional<Bytes> xloginFreshKey() {
    Bytes key(kXloginTeaKeySize);
    if (!secureRandomBytes(key.data(), key.size())) return std::nullopt;
    return key;
}
}  // namespace

XloginTransport::XloginTransport(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                                 XloginTransportDelegate* delegate)
    : pkgHead_(XloginPkgHead::initWithVer(clientVer, pubNo, clientType)), delegate_(delegate) {
    ensureSharedPlatformInfo();
    socketAdapter_ = New<SocketNetworkAdapter>(this);
    const auto port = str::wholeNumber<std::uint16_t>(DeploymentSettings::shared().string("xyloginTransferPort"));
    // Without a parsed, non-zero setting the member keeps its default of 8080.
    if (port && *port > 0) transferPort_ = *port;
    XLOGIN_LOG(Info, "Init XloginTransport");
}

XloginTransport::~XloginTransport() {
    // The adapter was given this pointer as its receiver, so it is detached before the object goes
    // away.
    if (socketAdapter_) socketAdapter_->detachAndDisconnect();
}

// Drops the connection and the reply code but keeps the keys, isEcdhEnable_ and the back
// signature. The next connectToRemortServer makes a new adapter and starts again with the server
// order reset here.
bool XloginTransport::resetTransport() {
    XLOGIN_LOG(Info, "reset Transport");
    pkgHead_->resetHead();
    if (socketAdapter_) {
        // No event of the old connection may reach the engine.
        socketAdapter_->detachAndDisconnect();
        socketAdapter_.reset();
    }
    cReplyCode_ = 0;
    XyloginPlatformInfo::shared().stServerinfo().resetTryOrder();
    return true;
}

int XloginTransport::connectToRemortServer() {
    XLOGIN_LOG(Info, "Transport connectToRemortServer");
    if (!socketAdapter_) socketAdapter_ = New<SocketNetworkAdapter>(this);
    if (socketAdapter_->isConnected()) return 0;
    std::string host;
    std::uint16_t port = 0, timeout = 0;
    // The port of the server entry is read but not used, since each connection goes to
    // transferPort_. The entry's timeout is kept in timeOut_, which later governs the reads and
    // writes as well.
    if (!XyloginPlatformInfo::shared().stServerinfo().getRemortHost(host, port, timeout)) return 5;
    timeOut_ = timeout;
    return socketAdapter_->connectToHost(host, transferPort_, timeOut_) ? 0 : 1;
}

void XloginTransport::disconnect() {
    XLOGIN_LOG(Info, "tag:network Transport disconnect");
    // The adapter object stays, so a later connect reuses it, unlike after resetTransport.
    if (socketAdapter_ && socketAdapter_->isConnected()) socketAdapter_->disconnect();
}

// Lays out server time, total length, head and data, filling in the two lengths at the end. The
// head runs from its own length field through the guid; the total starts at its own field and so
// leaves out the server time. With account "0", no A2, a 16-byte guid and 10 data bytes, the head
// is 86, the total 4 + 86 + 14 = 104 and the block 108 bytes.
Bytes XloginTransport::structuredBlock(std::uint32_t svrTime, const std::string& account, std::uint32_t appid,
                                       const Bytes& a2, std::uint32_t role, const Bytes& data) {
    auto& platform = XyloginPlatformInfo::shared();
    Bytes block;
    appendU32(block, svrTime);
    std::size_t totalAt = block.size();
    appendU32(block, 0);
    std::size_t headAt = block.size();
    appendU32(block, 0);
    appendU32(block, 0);
    auto prefixed = [&block](const Bytes& bytes) {
        // The prefix counts its own four bytes: an empty A2 is written as 4, a 16-byte guid as 20.
        appendU32(block, static_cast<std::uint32_t>(bytes.size() + 4));
        appendBytes(block, bytes);
    };
    prefixed(toBytes(account));
    appendU32(block, platform.dwMyVer);
    appendU32(block, appid);
    for (int i = 0; i < 3; ++i) appendU32(block, 0);
    prefixed(a2);
    // The 8 and the 16 follow the same prefix rule by hand: 4 + 4 for the role, 4 + 12 for the
    // three zero words.
    appendU32(block, 8);
    appendU32(block, role);
    appendU32(block, 16);
    for (int i = 0; i < 3; ++i) appendU32(block, 0);
    appendU8(block, 1);
    appendU32(block, 0);
    prefixed(platform.guid);
    std::size_t headLength = block.size() - headAt;
    prefixed(data);
    xloginTransferPatchU32(block, headAt, static_cast<std::uint32_t>(headLength));
    xloginTransferPatchU32(block, totalAt, static_cast<std::uint32_t>(block.size() - totalAt));
    return block;
}

// Chooses the block's shape. With an ST ticket the content is encrypted under the ticket key,
// structured for tranType 2 and server time plus data for the others. Without one it stays
// unencrypted here, structured with account "0" for tranType 3 and otherwise time plus data. The
// block must come in empty, since the last path appends to it.
bool XloginTransport::payloadBlock(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType,
                                   const MemSig* st, const MemSig* a2, const Bytes& data, std::uint32_t svrTime,
                                   Bytes& block) {
    if (st) {
        // Kept in a member because XloginTransferReply::decode needs the same key for sub-commands
        // 1 and 2 of the reply.
        A1_Key_.assign(st->sigKey.begin(),
                       st->sigKey.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(16, st->sigKey.size())));
        Bytes plain;
        if (tranType == 2) {
            plain = structuredBlock(svrTime, std::to_string(uin), appid, a2 ? a2->sig : Bytes{}, role, data);
        } else {
            appendU32(plain, svrTime);
            appendBytes(plain, data);
        }
        // A ticket key shorter than 16 bytes ends here too, under the same log text. The
        // encryption overhead is counted beforehand, so the cipher text keeps within kPayloadRoom
        // and its length fits the 16-bit field in packTransfer.
        if (A1_Key_.size() != kXloginTeaKeySize || plain.size() + kXloginTeaOverhead > kPayloadRoom) {
            XLOGIN_LOG(Error, "PROTOCOL_TOO_LARGE_PKG return");
            return false;
        }
        block = teaEncryptBytes(plain, A1_Key_);
        return !block.empty();
    }
    if (tranType == 3) {
        block = structuredBlock(svrTime, "0", appid, {}, role, data);
        if (block.size() > kPayloadRoom) {
            XLOGIN_LOG(Error, "PROTOCOL_TOO_LARGE_PKG return");
            return false;
        }
        return true;
    }
    // The 4 is the server time: 31,996 data bytes just fit into 32,000, one more is refused.
    if (data.size() + 4 > kPayloadRoom) {
        XLOGIN_LOG(Error, "PROTOCOL_TOO_LARGE_PKG return, pkg %zu", data.size() + 4);
        return false;
    }
    appendU32(block, svrTime);
    appendBytes(block, data);
    return true;
}

// With key agreement on, the body is encrypted under the share key and the client's public key
// goes along; with it off, sKey_ encrypts the body and the public key has length 0. sKey_ is
// written into the part in both cases, as handleReplyRest tries it on the reply. out is appended
// to after the last check, so a failure leaves it as it was.
int XloginTransport::geneECDHTransBody(const Bytes& transBody, Bytes& out) {
    auto freshKey = xloginFreshKey();
    if (!freshKey) return -1;
    sKey_ = std::move(*freshKey);
    auto& platform = XyloginPlatformInfo::shared();
    if (transBody.size() + kXloginTeaOverhead > kXloginMaxPlainBody) return -1;
    Bytes cipher = teaEncryptBytes(transBody, isEcdhEnable_ ? platform.ecdhShareKey : sKey_);
    if (cipher.empty()) return -1;
    // The conditional yields a temporary, a copy when key agreement is on, and binding it to the
    // reference keeps it alive until the function returns.
    const Bytes& publicKey = isEcdhEnable_ ? platform.ecdhCliPubKey : Bytes{};
    appendU8(out, 1);
    appendU8(out, isEcdhEnable_ ? kXloginKeyTypeEcdh : kXloginTransferKeyTypeBodyKey);
    appendBytes(out, sKey_);
    appendU16(out, kXloginKeyAgreementVersion);
    appendU16(out, static_cast<std::uint16_t>(publicKey.size()));
    appendBytes(out, publicKey);
    appendBytes(out, cipher);
    return 0;
}

// Failures share the result 17, including a failed key draw or encryption. The head fields and
// possibly the keys have changed by then, but packet is untouched until all checks have passed.
int XloginTransport::packTransfer(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType,
                                  const MemSig* st, const MemSig* a2, const Bytes& data, std::uint32_t svrTime,
                                  bool isECDH, Bytes& packet) {
    pkgHead_->setPkgCmd(kXloginCmdTransfer);
    pkgHead_->setPkgUin(uin);
    pkgHead_->setCmdVer(isECDH ? 6 : 0);
    Bytes block;
    if (!payloadBlock(uin, appid, role, tranType, st, a2, data, svrTime, block)) return kResultTooLarge;
    Bytes stSig = st ? st->sig : Bytes{};
    // True for a key-agreement request made while isEcdhEnable_ is off, which is the case during
    // the refusal callback in handleReplyRest.
    bool backSig = isECDH && !isEcdhEnable_;
    if (stSig.size() > 0xFFFF || (backSig && ecdhBackSig_.size() > XloginTransferReply::kMaxBackSig))
        return kResultTooLarge;
    Bytes body;
    appendU8(body, static_cast<std::uint8_t>(tranType));
    appendU16(body, static_cast<std::uint16_t>(block.size()));
    appendU32(body, appid);
    appendU32(body, role);
    appendU16(body, static_cast<std::uint16_t>(stSig.size()));
    appendBytes(body, stSig);
    if (backSig) {
        XLOGIN_LOG(Info, "ECDH back, sig len %zu", ecdhBackSig_.size());
        // The 6 covers the TLV count, tag and length, two bytes each. A 16-byte signature gives
        // 22; the limit checked above keeps the sum within one byte.
        appendU8(body, static_cast<std::uint8_t>(6 + ecdhBackSig_.size()));
        appendU16(body, 1);
        appendU16(body, 0x0172);
        appendU16(body, static_cast<std::uint16_t>(ecdhBackSig_.size()));
        appendBytes(body, ecdhBackSig_);
    } else {
        appendU8(body, 0);
    }
    appendBytes(body, block);

    Bytes part;
    std::size_t total = 0;
    if (isECDH) {
        if (geneECDHTransBody(body, part) != 0) return kResultTooLarge;
        total = part.size() + kXloginTransferEcdhHead;
    } else {
        auto freshKey = xloginFreshKey();
        if (!freshKey) return kResultTooLarge;
        sKey_ = std::move(*freshKey);
        appendBytes(part, sKey_);
        Bytes cipher = teaEncryptBytes(body, sKey_);
        if (cipher.empty()) return kResultTooLarge;
        appendBytes(part, cipher);
        // The 45 includes the 16 key bytes that part already holds, so they are taken off. What
        // remains is 29, the same amount the key-agreement branch adds.
        total = part.size() + kXloginTransferBodyKeyOverhead - kXloginTeaKeySize;
    }
    // The frame's length field has two bytes; a larger total would be cut short by the cast below.
    if (total > 0xFFFF) return kResultTooLarge;
    packet.clear();
    appendU8(packet, kXloginStx);
    appendU16(packet, static_cast<std::uint16_t>(total));
    pkgHead_->encode(packet);
    appendBytes(packet, part);
    appendU8(packet, kXloginEtx);
    return 0;
}

int XloginTransport::sendToXyloginTran(std::uint32_t uin, std::uint32_t appid, std::uint32_t role, int tranType,
                                       const MemSig* st, const MemSig* a2, const Bytes& data, std::uint32_t svrTime,
                                       bool isECDH) {
    // A result of 0 can mean that the connection has merely been started. The write and the read
    // below are handed to the adapter without waiting for onSocketDidConnectToHost.
    if (!(socketAdapter_ && socketAdapter_->isConnected()) && connectToRemortServer() != 0) {
        XLOGIN_LOG(Warn, "Not connect yet");
        return kResultNoConnection;
    }
    Bytes packet;
    int packed = packTransfer(uin, appid, role, tranType, st, a2, data, svrTime, isECDH, packet);
    if (packed != 0) return packed;
    XLOGIN_LOG(Info, "Send tran pkg, cmd xylogin.trans_emp, len %zu", packet.size());
    socketAdapter_->writeData(packet, timeOut_, 1);
    // Tag 1 asks for the fixed reply head; onSocketDidReadData learns the full length from it and
    // asks for the remainder under tag 2.
    socketAdapter_->readDataToLength(kXloginReplyHeadRead, timeOut_, 1);
    cReplyCode_ = 0;
    return 0;
}

void XloginTransport::onSocketDidReadData(SocketNetworkAdapter&, const Bytes& data, long tag) {
    if (tag == 1) {
        std::uint16_t total = 0;
        if (!XloginPacket::readReplyHead(data, *pkgHead_, total)) return recvPkgError();
        XLOGIN_LOG(Info, "Tran Recv PkgHead seccess, pkglen = %d, recv body", total);
        // The total includes the head bytes already read, so they are subtracted.
        socketAdapter_->readDataToLength(total - kXloginReplyHeadRead, timeOut_, 2);
    } else if (tag == 2) {
        handleReplyRest(data);
    }
}

// Unwraps the reply in the reverse order of packing: frame end, body encryption, then the fields.
// A failure at any of these steps goes through recvPkgError and leaves cReplyCode_ at its earlier
// value.
void XloginTransport::handleReplyRest(const Bytes& rest) {
    Bytes cipher;
    if (!XloginPacket::readReplyRest(rest, cipher)) {
        XLOGIN_LOG(Error, "can not find ETX");
        return recvPkgError();
    }
    Bytes plain;
    bool usedShareKey = false;
    if (!XloginPacket::decryptReplyBody(cipher, sKey_, XyloginPlatformInfo::shared().ecdhShareKey, plain,
                                        &usedShareKey)) {
        XLOGIN_LOG(Error, "ECDH Key Decrypt error again!! content %zu bytes", cipher.size());
        return recvPkgError();
    }
    if (usedShareKey) XLOGIN_LOG(Info, "KC decrypt ERROR, try ECDHKey:%d.", 1);
    XloginTransferReply reply;
    if (!XloginTransferReply::decode(plain, A1_Key_, reply)) return recvPkgError();
    // Set before the delegate is called, so the callback can read the server's code from
    // cReplyCode().
    cReplyCode_ = reply.cReplyCode;
    if (!delegate_) return;
    if (reply.cReplyCode == XloginTransferReply::kReplyEcdhDisabled) {
        // A refusal without a signature leaves the earlier one in place.
        if (reply.ecdhBackSig) ecdhBackSig_ = *reply.ecdhBackSig;
        // A request the delegate sends from within this call goes out with
        // the body key and the back signature.
        isEcdhEnable_ = false;
        delegate_->tranSelfFailed(*this, 180, std::nullopt);
        // Requests sent after the callback use key agreement again. This write also means that the
        // delegate must not destroy the transport from within the call.
        isEcdhEnable_ = true;
        return;
    }
    isEcdhEnable_ = true;
    if (reply.cReplyCode != 0) {
        // The same result as a package error, but without a message; the text passed by
        // recvPkgError tells the two apart.
        delegate_->tranSelfFailed(*this, 16, std::nullopt);
        return;
    }
    delegate_->tranSelfSuccess(*this, reply.data);
}

void XloginTransport::recvPkgError() {
    if (delegate_) delegate_->tranSelfFailed(*this, 16, std::string("rsp pkg error"));
}

// The delegate gets result 1 with no message; the error's description goes to the log.
void XloginTransport::onSocketDidDisconnectWithError(SocketNetworkAdapter&, const Ref<NSError>& error) {
    XLOGIN_LOG(Info, "tag:network XLOGIN_TRAN_NETWORK_ERROR  called  error %s",
               error ? error->localizedDescription().c_str() : "");
    XLOGIN_LOG(Info, "XLOGIN_TRAN_NETWORK_ERROR  return");
    if (delegate_) delegate_->tranSelfFailed(*this, 1, std::nullopt);
}

// Logs the event and reports no outcome to the delegate.
void XloginTransport::onSocketDidDisconnect(SocketNetworkAdapter&) {
    XLOGIN_LOG(Info, "tag:network Tran Disconnect from Server");
}

void XloginTransport::onSocketDidConnectToHost(SocketNetworkAdapter&, const std::string& host, std::uint16_t port) {
    if (host.empty()) {
        XLOGIN_LOG(Info, "host nill.");
        return;
    }
    XLOGIN_LOG(Info, "tag:network Tran Connected to Server  %s : %u", host.c_str(), port);
}

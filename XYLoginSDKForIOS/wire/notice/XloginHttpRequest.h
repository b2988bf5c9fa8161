#pragma once
// The notice request of a failed sign-in: a packed, enciphered TLV list
// posted over HTTP to one of the notice endpoints (deployment settings,
// taken in turn); the reply's key block is signed with the notice server's
// RSA key (public half: a deployment setting), and its notice body gives the
// message and title shown instead of the library's own error text.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Bytes.h"

struct XloginNoticeReply {
    std::optional<std::string> msg;
    std::optional<std::string> title;
};

struct XloginNoticeResult {
    std::optional<long> rspCode;  // the connection error's code
    long timeUsed = 0;            // milliseconds
    std::optional<std::string> msg;
    std::optional<std::string> title;
};

class XloginHttpRequest {
public:
    // Item key text ("0x2", "0x8", "0x200") to bytes, in order.
    using NoticeItems = std::vector<std::pair<std::string, Bytes>>;
    static constexpr std::size_t kMaxPlainRequest = 1007;
    static constexpr std::size_t kMaxNoticeBody = 1024;
    // The longest wait for a notice, whatever the login server asks for.
    static constexpr int kMaxTimeoutSeconds = 5;

    // The next notice URL, round robin over the configured three.
    static std::string getDomainName();
    static void resetDomainCounter();

    // u16 16, the 16-byte key, u16 cipher length, the cipher of: u16 version
    // 2, u16 count, the items, the closing item 0x201 = 1. Nullopt for no
    // items or a plain text over 1,007 bytes.
    std::optional<Bytes> packRequestPackage(const NoticeItems& items) const;
    // The key block of a reply; nullopt when the signature does not open.
    std::optional<Bytes> decryptWithRSAPublicKey(const Bytes& block) const;
    // Nullopt when the reply is rejected.
    std::optional<XloginNoticeReply> unpackResponsePackage(const Bytes& body) const;
    // Posts and waits at most `timeoutSeconds`; never fails as a call.
    XloginNoticeResult startHttpRequestSync(const std::string& url, const NoticeItems& items, int timeoutSeconds) const;
};

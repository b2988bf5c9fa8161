#pragma once
// The notice service of the loopback login server: answers every POST to
// "/msg" on 127.0.0.1 (port 0 takes a free one) with one notice, its key
// block signed by the given RSA key (the public half is what the client's
// "xyloginNoticePublicKey" setting must hold).
#include <cstddef>
#include <memory>
#include <string>

#include "core/Bytes.h"

class XloginRsaKey;
namespace testsupport {
class HttpTestServer;
}

class LoginFakeNoticeFront {
public:
    LoginFakeNoticeFront(const XloginRsaKey& key, std::string message, std::string title, int port = 0);
    ~LoginFakeNoticeFront();
    LoginFakeNoticeFront(const LoginFakeNoticeFront&) = delete;
    LoginFakeNoticeFront& operator=(const LoginFakeNoticeFront&) = delete;

    // "http://127.0.0.1:PORT/msg"
    std::string url() const;
    std::size_t requestCount() const;
    // Requests that arrive while held wait for releaseReplies() (or the
    // front's end) before they are answered.
    void holdReplies();
    void releaseReplies();

    // A notice reply: the signed key block (TEA key, MD5 of the notice,
    // time), then the notice (version 2, item 0x501 result and message,
    // item 0x502 title) under that key. Empty when the key cannot sign.
    static Bytes signedNotice(const XloginRsaKey& key, const std::string& message, const std::string& title);

private:
    struct Gate;
    std::shared_ptr<Gate> gate_;
    std::unique_ptr<testsupport::HttpTestServer> http_;
};

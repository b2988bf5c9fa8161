#pragma once
// The chat platform's open-platform hosts on a free loopback port, over TLS
// under a CA made at start: the web sign-in's pages (the mobile check, whose
// link hands over to the app's "<app id>://wapoauth?...", and the
// authorization, whose "确认登录" goes to the redirect address with a code and
// the state it got), and the QR sign-in (the code's image, then long-poll
// answers from a script: by default "waiting", "scanned", then "confirmed"
// with kQrAuthCode). Poll answers can be held until the test releases them.
// install() points the deployment settings at it and trusts its CA.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/servers/TestCertificates.h"

namespace testsupport {

class BoundedHttpServer;

class FakeChatPlatform {
public:
    static constexpr const char* kWebAuthCode = "pxweb-7a1c";
    static constexpr const char* kQrAuthCode = "pxqr-51d0";

    FakeChatPlatform();
    // Serves TLS with the given certificate files (a CA shared with other
    // hosts) on the port (0: a free one); throws when it cannot bind.
    FakeChatPlatform(const TestCertificates& certificates, int port);
    ~FakeChatPlatform();
    FakeChatPlatform(const FakeChatPlatform&) = delete;
    FakeChatPlatform& operator=(const FakeChatPlatform&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:PORT"
    std::string host() const;
    const std::string& caFile() const { return caFile_; }
    void install() const;

    // The poll answers in order (JSON texts); after the last, "waiting" (408).
    void setPollScript(std::vector<std::string> bodies);
    // The first reply of the QR sign-in, instead of the code's id and image.
    void setQrReply(std::string body);
    // Poll answers wait at the server until released (one per call).
    void holdPolls(bool hold);
    void releasePoll();
    std::size_t heldPolls() const;

    // "GET /path?query" of the last kMaxRecorded requests, in order, each
    // cut at kMaxRecordedLength bytes: a flood of long queries keeps no more.
    static constexpr std::size_t kMaxRecorded = 64;
    static constexpr std::size_t kMaxRecordedLength = 1024;
    std::vector<std::string> requests() const;

    // The picture of the QR code the first reply carries (PNG).
    static std::string qrPictureBase64();

private:
    void start(const std::string& certFile, const std::string& keyFile, int port);

    std::unique_ptr<BoundedHttpServer> server_;
    std::thread thread_;
    int port_ = -1;
    std::string folder_;
    std::string caFile_;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::deque<std::string> pollScript_;
    std::string qrReply_;
    bool hold_ = false;
    std::size_t held_ = 0;
    std::size_t releases_ = 0;
    bool stopping_ = false;
    std::deque<std::string> requests_;
};

}  // namespace testsupport

/*
 * Runs a TLS server on a background thread that plays both sign-ins: two HTML pages whose links
 * lead into the app's own URL scheme, and a QR code followed by long polls. start() registers the
 * routes, binds the port, then starts the thread. Each route records its request first, then
 * builds the reply from the query or from what the test has set. The test's thread and the
 * handlers share the script, the QR reply, the records and the hold counters, all under mutex_.
 * Held polls wait on released_, which releasePoll(), holdPolls() and the destructor signal.
 */
#include "support/fakes/FakeChatPlatform.h"

#include <httplib.h>
// <arpa/nameser_compat.h>, which httplib pulls in, defines DELETE.
#undef DELETE

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/StringUtil.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "support/fakes/CollectorTlsCertificates.h"
#include "support/servers/BoundedHttpServer.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

void chatPlatformWrite(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// An app id is letters and digits only; anything else gets no page.
bool chatPlatformAppIdFits(const std::string& appId) {
    // The id becomes the scheme of the pages' links and goes in unencoded, so only lengths 1 to 64
    // of plain ASCII letters and digits pass.
    if (appId.empty() || appId.size() > 64) return false;
    for (const char c : appId)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Both texts go in as HTML, unescaped: a caller must escape whatever it takes from the request.
std::string chatPlatformPage(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h3>" +
           title + "</h3>" + body + "</body></html>";
}

}  // namespace

std::string FakeChatPlatform::qrPictureBase64() {
    return "iVBORw0KGgoAAAANSUhEUgAAABUAAAAVCAAAAACMfPpKAAAAcElEQVR4nGWQgRKAMAhC/f+fpmU8tGqdN5kiWFU65/6rozT5uXUCcGfr"
           "3Xe5rNMhgs2NQRuDCcwfdYCqTV2JFhFJdCsS25VM5aK4E/IYAJ1+tRqXe9Q8MoSFbU3CDJsxVa2WdAV8wstYvGf0p9NbuQDpAMs12pi6CQAA"
           "AABJRU5ErkJggg==";
}

FakeChatPlatform::FakeChatPlatform() {
    // The object's address keeps the folders of two live instances in one process apart.
    folder_ = (fs::temp_directory_path() / ("chat-platform-" + std::to_string(std::rand()) + "-" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this))))
                  .string();
    fs::create_directories(folder_);
    // Needed only until its files are written; start() reads them back by path, so they must exist
    // before it is called.
    const CollectorTlsCertificates certificates;
    caFile_ = folder_ + "/ca.pem";
    certificates.writeCaFile(caFile_);
    chatPlatformWrite(folder_ + "/server.pem", certificates.serverCertificatePem());
    chatPlatformWrite(folder_ + "/server-key.pem", certificates.serverKeyPem());
    start(folder_ + "/server.pem", folder_ + "/server-key.pem", 0);
}

FakeChatPlatform::FakeChatPlatform(const TestCertificates& certificates, int port) {
    // folder_ stays empty here, which tells the destructor that the certificate files belong to
    // the caller and must not be removed.
    caFile_ = certificates.caFile;
    start(certificates.certFile, certificates.keyFile, port);
}

void FakeChatPlatform::start(const std::string& certFile, const std::string& keyFile, int port) {
    server_ = std::make_unique<BoundedHttpServer>(certFile, keyFile);
    // This throw and the one after binding come before thread_ starts. A throwing constructor does
    // not run the destructor, and destroying a joinable std::thread would end the process.
    if (!server_->is_valid()) throw std::runtime_error("FakeChatPlatform: cannot read its certificate");
    pollScript_ = {R"({"px_errcode":408})", R"({"px_errcode":404})",
                   std::string(R"({"px_errcode":405,"px_code":")") + kQrAuthCode + "\"}"};

    // The handlers copy this lambda, since they outlive start(); it holds nothing but this.
    auto record = [this](const httplib::Request& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string query;
        // httplib keeps parameters decoded and sorted by name, so the line is not the raw query:
        // "?b=2&a=1" is recorded as "?a=1&b=2".
        for (const auto& [name, value] : request.params) query += (query.empty() ? "" : "&") + name + "=" + value;
        std::string line = request.method + " " + request.path + (query.empty() ? "" : "?" + query);
        line.resize(std::min(line.size(), kMaxRecordedLength));
        // Dropping the oldest before adding keeps the record at kMaxRecorded lines at most.
        if (requests_.size() >= kMaxRecorded) requests_.pop_front();
        requests_.push_back(std::move(line));
    };
    server_->Get("/connect/mobilecheck", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        const std::string appId = request.get_param_value("appid");
        if (!chatPlatformAppIdFits(appId)) {
            response.status = 400;
            return;
        }
        const std::string link = appId + "://wapoauth?ticket=t-" + str::percentEncode(request.get_param_value("uid")) +
                                 "&lang=zh_CN";
        response.set_content(chatPlatformPage("帕拉登录", "<p>已验证本机号码 138****0521</p><a href=\"" +
                                                              str::escapeHTML(link) + "\">下一步</a>"),
                             "text/html; charset=utf-8");
    });
    server_->Get("/connect/smsauthorize", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        const std::string appId = request.get_param_value("appid");
        if (!chatPlatformAppIdFits(appId) || request.get_param_value("redirect_uri") != appId + "://oauth" ||
            request.get_param_value("ticket").empty()) {
            response.status = 400;
            return;
        }
        // The state arrives decoded, so it is encoded again; otherwise an "&" in it would start a
        // new parameter.
        const std::string link = appId + "://oauth?code=" + kWebAuthCode +
                                 "&state=" + str::percentEncode(request.get_param_value("state"));
        response.set_content(
            chatPlatformPage("授权登录", "<p>随纪 申请使用你的帕拉头像和昵称（" +
                                             str::escapeHTML(request.get_param_value("scope")) + "）</p><a href=\"" +
                                             str::escapeHTML(link) + "\">确认登录</a>"),
            "text/html; charset=utf-8");
    });
    server_->Get("/connect/sdk/qrconnect", [this, record](const httplib::Request& request,
                                                          httplib::Response& response) {
        record(request);
        std::string body;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            body = qrReply_;
        }
        // An empty qrReply_ stands for the default reply, so setQrReply("") brings that back.
        if (body.empty()) {
            const std::string picture = qrPictureBase64();
            // The id follows the request's nonce: "abc" gives "qr-abc". The length sent is that of
            // the base64 text, not of the decoded picture.
            body = R"({"uuid":"qr-)" + str::percentEncode(request.get_param_value("noncestr")) +
                   R"(","qrcode":{"qrcodelength":)" + std::to_string(picture.size()) + R"(,"qrcodebase64":")" +
                   picture + "\"}}";
        }
        response.set_content(body, "application/json");
    });
    server_->Get("/connect/l/qrconnect", [this, record](const httplib::Request& request,
                                                        httplib::Response& response) {
        record(request);
        // Taken only after record() has returned, because record() locks the same non-recursive
        // mutex.
        std::unique_lock<std::mutex> lock(mutex_);
        if (hold_) {
            ++held_;
            // Tickets let held polls go in order of arrival. With two held (tickets 1 and 2), the
            // first releasePoll() makes releases_ 1: ticket 1 goes on and ticket 2 waits for the
            // next.
            const std::size_t ticket = held_;
            released_.wait(lock, [&] { return stopping_ || releases_ >= ticket; });
        }
        std::string body = R"({"px_errcode":408})";
        // The script is read after the wait, so a held poll gets the answer that is in front when
        // it is released, not when it arrived.
        if (!pollScript_.empty()) {
            body = pollScript_.front();
            pollScript_.pop_front();
        }
        response.set_content(body, "application/json");
    });
    // One request per connection: a client never waits on a kept-alive one.
    server_->set_keep_alive_max_count(1);
    // Binding here, not on the thread, makes the port known, and a failure throwable, before the
    // constructor returns.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) throw std::runtime_error("FakeChatPlatform: cannot bind port " + std::to_string(port));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already listening: wait for that.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeChatPlatform::~FakeChatPlatform() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Held polls must be woken before the server stops: their handlers would otherwise stay in the
    // wait and join() would never return.
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ignored;
    // The error_code form does not throw, as a destructor must not.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string FakeChatPlatform::host() const { return "127.0.0.1:" + std::to_string(port_); }

void FakeChatPlatform::install() const {
    auto& settings = DeploymentSettings::shared();
    // Both hosts are this one server, which tells the sign-ins apart by path.
    settings.setString(-1, "chatOpenWebHost", host());
    settings.setString(-1, "chatLongPollHost", host());
    HTTPOperationQueue::setTrustedCAFile(caFile_);
}

void FakeChatPlatform::setPollScript(std::vector<std::string> bodies) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces what is left of the earlier script; with an empty list each poll gets 408.
    pollScript_.assign(bodies.begin(), bodies.end());
}

void FakeChatPlatform::setQrReply(std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    qrReply_ = std::move(body);
}

void FakeChatPlatform::holdPolls(bool hold) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = hold;
        // Lets every waiting poll go and forgets releases made in advance: with 3 held so far and
        // 1 released, releases_ becomes 3.
        if (!hold) releases_ = held_;
    }
    released_.notify_all();
}

void FakeChatPlatform::releasePoll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A release with no poll waiting is kept: if 2 were held and releases_ becomes 3, the next
        // held poll has ticket 3 and passes at once.
        ++releases_;
    }
    released_.notify_all();
}

std::size_t FakeChatPlatform::heldPolls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Releases can run ahead of held polls, and the unsigned difference would then wrap round to a
    // huge number.
    return held_ > releases_ ? held_ - releases_ : 0;
}

std::vector<std::string> FakeChatPlatform::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

}  // namespace testsupport

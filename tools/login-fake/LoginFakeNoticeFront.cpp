/*
 * Serves one signed, encrypted notice over HTTP and can hold its replies back until told to let
 * go. The reply is built once, at construction, and every request gets the same bytes. Request
 * handlers and the owner meet at a shared gate, a flag under a mutex with a condition variable.
 */
#include "LoginFakeNoticeFront.h"

#include <condition_variable>
#include <mutex>

#include "crypto/XloginCodec.h"
#include "crypto/XloginRsaKey.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "support/servers/HttpTestServer.h"

namespace {
void fakeNoticeItem(Bytes& out, std::uint16_t tag, const Bytes& value) {
    appendU16(out, tag);
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
}
}  // namespace

Bytes LoginFakeNoticeFront::signedNotice(const XloginRsaKey& key, const std::string& message,
                                         const std::string& title) {
    Bytes result;
    appendU32(result, 0);
    appendU16(result, static_cast<std::uint16_t>(message.size()));
    appendBytes(result, message);
    Bytes notice;
    appendU16(notice, 2);
    appendU16(notice, 2);
    fakeNoticeItem(notice, 0x501, result);
    fakeNoticeItem(notice, 0x502, toBytes(title));
    Bytes teaKey(16, 0x3C);
    Bytes digest(16);
    // The digest covers the plain notice, so it has to be taken before encryption and after the
    // last item is added.
    md5Digest(digest.data(), notice.data(), notice.size());
    // The block is 2 + 16 + 2 + 16 + 4 = 40 bytes. The reply carries the TEA key nowhere else, so
    // a reader has to open the signed block before the notice.
    Bytes block;
    appendU16(block, 16);
    appendBytes(block, teaKey);
    appendU16(block, 16);
    appendBytes(block, digest);
    appendU32(block, 1700000000);
    auto signedBlock = key.privateSignPkcs1(block);
    // If signing fails the body is empty, and the front then serves an empty 200 reply.
    if (!signedBlock) return {};
    Bytes body;
    appendU16(body, static_cast<std::uint16_t>(signedBlock->size()));
    appendBytes(body, *signedBlock);
    appendBytes(body, teaEncryptBytes(notice, teaKey));
    return body;
}

// Held by shared pointer, with a copy in the handler, so a waiting handler does not depend on the
// front's own member.
struct LoginFakeNoticeFront::Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool held = false;
};

LoginFakeNoticeFront::LoginFakeNoticeFront(const XloginRsaKey& key, std::string message, std::string title, int port)
    : gate_(std::make_shared<Gate>()), http_(std::make_unique<testsupport::HttpTestServer>(port)) {
    Bytes reply = signedNotice(key, message, title);
    testsupport::CannedReply canned{200, "application/octet-stream", std::string(reply.begin(), reply.end())};
    http_->handle("POST", "/msg", [gate = gate_, canned](const testsupport::RecordedRequest&) {
        std::unique_lock lock(gate->mutex);
        // Passes at once while nothing is held, and looks at the flag again after each wake-up.
        gate->opened.wait(lock, [&] { return !gate->held; });
        return canned;
    });
}

LoginFakeNoticeFront::~LoginFakeNoticeFront() {
    // A handler waiting at the gate does not return by itself, so the gate opens before the server
    // is torn down.
    releaseReplies();
    http_.reset();
}

void LoginFakeNoticeFront::holdReplies() {
    std::lock_guard lock(gate_->mutex);
    gate_->held = true;
}

void LoginFakeNoticeFront::releaseReplies() {
    {
        // Changing the flag under the mutex means no handler can miss the wake-up between testing
        // the flag and going to sleep.
        std::lock_guard lock(gate_->mutex);
        gate_->held = false;
    }
    gate_->opened.notify_all();
}

std::string LoginFakeNoticeFront::url() const { return http_->url("/msg"); }

std::size_t LoginFakeNoticeFront::requestCount() const { return http_->requestCount(); }

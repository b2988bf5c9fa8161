/*
 * Fetches the text to show after a failed sign-in, blocking the caller until the server answers or
 * time runs out. The items are packed into a TLV list and enciphered under a fresh random key,
 * then posted; the reply is opened with the configured RSA public key, which yields a second key
 * and a digest for the notice body. Failures along the way end in a result without message or
 * title, with an error code only for a connection error or a timeout. The URL rotation is
 * separate: the caller picks an address first and passes it in.
 */
#include "notice/XloginHttpRequest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "core/DispatchQueue.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginRsaKey.h"
#include "crypto/XloginTea.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/http/NSURLRequest.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "storage/NSError.h"
#include "tlv/XloginTlvValueReader.h"
#include "util/XloginLog.h"

namespace {
// Shared by the whole process. Being atomic, it gives concurrent callers different turns.
std::atomic<std::int32_t> gXloginNoticeDomainCounter{0};

std::vector<std::string> xloginNoticeUrls() {
    std::vector<std::string> urls;
    std::string current;
    // The added comma closes the last entry, so no flush is needed after the loop. Empty entries
    // vanish and blanks are removed everywhere: "a, b,,c" gives a, b and c.
    for (char c : DeploymentSettings::shared().string("xyloginNoticeUrls") + ",") {
        if (c == ',') {
            if (!current.empty()) urls.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current.push_back(c);
        }
    }
    return urls;
}
}  // namespace

std::string XloginHttpRequest::getDomainName() {
    auto urls = xloginNoticeUrls();
    std::int32_t counter = gXloginNoticeDomainCounter.fetch_add(1);
    if (urls.empty()) return {};
    // If the counter wraps to a negative number, the cast turns it into a large unsigned one, so
    // the index stays in range.
    return urls[static_cast<std::size_t>(counter) % urls.size()];
}

void XloginHttpRequest::resetDomainCounter() { gXloginNoticeDomainCounter.store(0); }

std::optional<Bytes> XloginHttpRequest::packRequestPackage(const NoticeItems& items) const {
    if (items.empty()) return std::nullopt;
    Bytes plain;
    appendU16(plain, 2);
    // Placeholder for the item count, filled in at offset 2 once the closing item has been added.
    appendU16(plain, 0);
    std::uint16_t count = 0;
    for (const auto& [key, value] : items) {
        // Base 16 accepts the "0x" prefix, so "0x200" becomes tag 0x200. Text without a leading
        // hex number becomes tag 0.
        std::uint16_t tag = static_cast<std::uint16_t>(std::strtoul(key.c_str(), nullptr, 16) & 0xFFFF);
        if (value.size() > 0xFFFF) return std::nullopt;
        appendU16(plain, tag);
        appendU16(plain, static_cast<std::uint16_t>(value.size()));
        appendBytes(plain, value);
        ++count;
        XLOGIN_LOG(Info, "http req [%u]0x%x=[%zu]", count, tag, value.size());
    }
    appendU16(plain, 0x0201);
    appendU16(plain, 4);
    appendU32(plain, 1);
    ++count;
    patchU16(plain, 2, count);
    // At the limit of 1007 bytes the cipher has 1024, which fits the u16 length below. One 3-byte
    // item gives 4 + 7 + 8 = 19 plain bytes, 32 cipher bytes and a body of 52.
    if (plain.size() > kMaxPlainRequest) return std::nullopt;
    Bytes key(16);
    if (!secureRandomBytes(key.data(), key.size())) return std::nullopt;
    Bytes cipher = teaEncryptBytes(plain, key);
    Bytes body;
    appendU16(body, 16);
    appendBytes(body, key);
    appendU16(body, static_cast<std::uint16_t>(cipher.size()));
    appendBytes(body, cipher);
    return body;
}

std::optional<Bytes> XloginHttpRequest::decryptWithRSAPublicKey(const Bytes& block) const {
    std::string pem = DeploymentSettings::shared().string("xyloginNoticePublicKey");
    auto key = XloginRsaKey::fromPem(pem, false);
    if (!key) {
        XLOGIN_LOG(Info, "rsa public key read failed");
        return std::nullopt;
    }
    auto plain = key->publicRecoverPkcs1(block);
    if (!plain) XLOGIN_LOG(Info, "rsa decrypt failed");
    return plain;
}

std::optional<XloginNoticeReply> XloginHttpRequest::unpackResponsePackage(const Bytes& body) const {
    if (body.size() < 2) {
        XLOGIN_LOG(Info, "recv data=[%zu]", body.size());
        return std::nullopt;
    }
    std::uint16_t rsaLength = readU16At(body.data());
    // Compared with what follows the length field, so the iterators below stay inside the body.
    if (rsaLength > body.size() - 2) {
        XLOGIN_LOG(Info, "dataLeftLen=%zu wRsaLen=%u", body.size() - 2, rsaLength);
        return std::nullopt;
    }
    auto keyBlock = decryptWithRSAPublicKey(Bytes(body.begin() + 2, body.begin() + 2 + rsaLength));
    if (!keyBlock || keyBlock->size() < 8) {
        XLOGIN_LOG(Info, "rsa decry failed");
        return std::nullopt;
    }
    XloginTlvValueReader block(keyBlock->data(), static_cast<std::int32_t>(keyBlock->size()));
    std::uint16_t keyLength = 0, digestLength = 0;
    std::uint32_t timestamp = 0;
    Bytes key, digest;
    // The 8 fixed bytes are the two u16 lengths and the u32 timestamp. A 16-byte key with a
    // 16-byte digest thus needs a key block of at least 40 bytes.
    if (!block.u16(keyLength) || keyLength > 32 || keyBlock->size() < keyLength + 8u) {
        XLOGIN_LOG(Info, "wKeyLen=%u plain length=%zu", keyLength, keyBlock->size());
        return std::nullopt;
    }
    block.raw(keyLength, key);
    if (!block.u16(digestLength) || digestLength > 16 || keyBlock->size() < keyLength + digestLength + 8u) {
        XLOGIN_LOG(Info, "wMd5Len=%u plain length=%zu", digestLength, keyBlock->size());
        return std::nullopt;
    }
    block.raw(digestLength, digest);
    block.u32(timestamp);
    Bytes cipher(body.begin() + 2 + rsaLength, body.end());
    // The cipher reads 16 key bytes, so shorter keys stop here; of a longer key, up to 32 bytes,
    // only the first 16 count.
    if (cipher.empty() || key.size() < 16) {
        XLOGIN_LOG(Info, "dataLeftLen=%zu", cipher.size());
        return std::nullopt;
    }
    Bytes notice(kMaxNoticeBody);
    std::int32_t room = static_cast<std::int32_t>(notice.size());
    if (cipher.size() > 0x7fff0000u ||
        !teaDecrypt(cipher.data(), static_cast<std::int32_t>(cipher.size()), key.data(), notice.data(), &room)) {
        XLOGIN_LOG(Info, "decry failed.subData[%zu]", cipher.size());
        return std::nullopt;
    }
    // room now holds the plain length. Trimming matters because the version 2 digest covers the
    // whole notice buffer.
    notice.resize(static_cast<std::size_t>(room));
    XloginTlvValueReader reader(notice.data(), room);
    std::uint16_t version = 0, count = 0;
    if (!reader.u16(version)) return std::nullopt;
    Bytes computed(16);
    // The version has to be read before the digest is checked, since it decides what was hashed:
    // the plain notice for 2, the cipher text for 1.
    if (version == 2) md5Digest(computed.data(), notice.data(), notice.size());
    else if (version == 1) md5Digest(computed.data(), cipher.data(), cipher.size());
    else return std::nullopt;
    // Ties the notice to the signed key block. A digest shorter than 16 bytes passes the length
    // check above but fails here.
    if (digest != computed) {
        XLOGIN_LOG(Info, "ver=%u md5 check failed.", version);
        return std::nullopt;
    }
    if (!reader.u16(count)) return std::nullopt;
    XloginNoticeReply reply;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0, length = 0;
        if (!reader.u16(tag) || !reader.u16(length)) return std::nullopt;
        XLOGIN_LOG(Info, "notice tag=0x%x len=%u leftlen=%d", tag, length, reader.left());
        Bytes value;
        // The value is taken out whole before its tag is examined, so unknown tags are skipped
        // with the reader already at the next item. A truncated item discards the entire reply,
        // including texts already found.
        if (!reader.raw(length, value)) return std::nullopt;
        XloginTlvValueReader item(value.data(), static_cast<std::int32_t>(value.size()));
        if (tag == 0x501) {
            std::uint32_t result = 0;
            std::uint16_t messageLength = 0;
            if (!item.u32(result) || !item.u16(messageLength)) return std::nullopt;
            if (messageLength > item.left()) {
                XLOGIN_LOG(Info, "outBufLen=%d, wMsgLen=%u", item.left(), messageLength);
                return std::nullopt;
            }
            auto message = XloginTlvValueReader::utf8Text(item.position(), messageLength);
            // A nonzero result leaves msg as it was, yet does not reject the reply, so a title can
            // still be returned.
            if (result == 0 && messageLength > 0 && message) reply.msg = message;
        } else if (tag == 0x502) {
            reply.title = XloginTlvValueReader::utf8Text(value.data(), value.size());
        }
    }
    return reply;
}

XloginNoticeResult XloginHttpRequest::startHttpRequestSync(const std::string& url, const NoticeItems& items,
                                                           int timeoutSeconds) const {
    auto started = std::chrono::steady_clock::now();
    XloginNoticeResult result;
    // Each exit goes through here, so the elapsed time is set even when packing fails and nothing
    // is sent.
    auto finish = [&] {
        result.timeUsed = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
        return result;
    };
    auto body = packRequestPackage(items);
    if (!body) return finish();
    NSURLRequest request(url, "POST");
    request.setHTTPBody(*body);
    request.setTimeoutInterval(timeoutSeconds > 0 ? timeoutSeconds : 1);
    request.setHTTPShouldHandleCookies(false);
    XLOGIN_LOG(Trace, "url=%s timeout=%d", url.c_str(), timeoutSeconds);

    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<long> errorCode;
        Bytes data;
    };
    // Shared ownership, because the completion may run after a timeout has already returned from
    // this function; it then writes to the Outcome it keeps alive.
    auto outcome = std::make_shared<Outcome>();
    auto operation = New<HTTPRequestOperation>(request);
    operation->setCompletionQueue(DispatchQueue::global());
    auto complete = [outcome](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& error) {
        std::lock_guard lock(outcome->mutex);
        // An error that comes with a response, such as an HTTP error status, still has its body
        // tried as a notice. Only an error without a response sets the code.
        if (error && !op->response()) {
            outcome->errorCode = error->code();
            XLOGIN_LOG(Info, "Code:%ld,domain:%s", error->code(), error->domain().c_str());
        } else {
            outcome->data = op->responseData();
        }
        outcome->finished = true;
        outcome->done.notify_all();
    };
    operation->setCompletionBlockWithSuccess(
        [complete](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) { complete(op, nullptr); },
        [complete](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& error) { complete(op, error); });
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
    {
        std::unique_lock lock(outcome->mutex);
        // The extra half second lets the request's own timeout report first: a timeout of 3 waits
        // up to 3.5 seconds, and zero or less counts as 1. The predicate covers a completion that
        // came before the wait began.
        bool finished = outcome->done.wait_for(lock, std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 1) +
                                                         std::chrono::milliseconds(500),
                                               [&] { return outcome->finished; });
        if (!finished) {
            operation->cancel();
            result.rspCode = -1001;  // timed out
            return finish();
        }
        if (outcome->errorCode) {
            result.rspCode = outcome->errorCode;
            return finish();
        }
        if (!outcome->data.empty()) {
            // An empty or rejected reply leaves the code unset and both texts empty.
            if (auto reply = unpackResponsePackage(outcome->data)) {
                result.msg = reply->msg;
                result.title = reply->title;
            }
        }
    }
    return finish();
}

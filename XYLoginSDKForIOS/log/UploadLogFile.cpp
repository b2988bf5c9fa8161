/*
 * Builds encrypted log packages and posts them over HTTP. makeLogPkg picks the inner key, seals
 * head and payload with it, adds account, app id and ticket, and seals the result a second time
 * under a key drawn for that one package. uploadLogPkg takes finished bytes, posts them from a
 * serial queue and boils the answer down to one bool. The two share no state, so a caller has to
 * check for an empty package between them.
 */
#include "log/UploadLogFile.h"

#include <stdexcept>

#include "core/DispatchQueue.h"
#include "crypto/XloginTea.h"
#include "foundation/Crypto.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSHTTPURLResponse.h"
#include "network/http/NSURLRequest.h"
#include "network/settings/DeploymentSettings.h"
#include "packet/XloginByteCursor.h"
#include "storage/NSError.h"
#include "log/XyloginLogLine.h"

namespace {
std::shared_ptr<DispatchQueue> uploadLogQueue() {
    // The static local is created on the first call and then shared, so posting and completion
    // handling run one after another on the same serial queue.
    static auto queue = DispatchQueue::createSerial("com.xylogin.uploadlog");
    return queue;
}
}  // namespace

std::string UploadLogFile::uploadUrl() { return DeploymentSettings::shared().string("xyloginLogUploadUrl"); }

bool UploadLogFile::mayCarryTicket(const std::string& url) { return url.rfind("https://", 0) == 0; }

Bytes UploadLogFile::makeLogPkg(std::uint8_t type, const Bytes& payload, std::uint32_t uin, std::uint32_t appid,
                                const Ref<MemSig>& st, std::int64_t createTime) {
    // A ticket that is missing, empty, longer than 1024 bytes or has too short a session key does
    // not fail the package: it is built without a ticket, under the deployment's log key.
    bool withTicket = st && !st->sig.empty() && st->sig.size() <= kTicketMax && st->sigKey.size() >= kXloginTeaKeySize;
    Bytes key1;
    if (withTicket) {
        key1.assign(st->sigKey.begin(), st->sigKey.begin() + kXloginTeaKeySize);
    } else {
        std::string text = DeploymentSettings::shared().string("xyloginDefaultLogKey");
        if (text.size() < kXloginTeaKeySize) {
            XYLOGIN_LOG(Error, "no log key configured");
            return {};
        }
        key1.assign(text.begin(), text.begin() + kXloginTeaKeySize);
    }
    Bytes inner;
    appendBytes(inner, Bytes{0x67, 0x89, 0x23, 0x45});
    appendU32(inner, 0);
    // The head adds up to 33 bytes: five 4-byte fields after the 4 marker bytes, the type byte and
    // 8 zero bytes. A payload of 100 bytes therefore gives a length of 133.
    appendU32(inner, static_cast<std::uint32_t>(payload.size() + kInnerHeadSize));
    appendU32(inner, uin);
    appendU32(inner, appid);
    appendU32(inner, static_cast<std::uint32_t>(createTime));
    appendU8(inner, type);
    inner.insert(inner.end(), 8, 0);
    appendBytes(inner, payload);

    Bytes middle;
    appendU32(middle, uin);
    appendU32(middle, appid);
    // The length field is written in both cases, with 0 meaning that no ticket follows. The cast
    // loses nothing, because withTicket already limits the size to 1024.
    appendU16(middle, withTicket ? static_cast<std::uint16_t>(st->sig.size()) : 0);
    if (withTicket) appendBytes(middle, st->sig);
    appendBytes(middle, teaEncryptBytes(inner, key1));

    Bytes key2;
    try {
        key2 = Crypto::randomBytes(kXloginTeaKeySize);
    } catch (const std::exception&) {
        XYLOGIN_LOG(Error, "no secure random source for the log package");
        return {};
    }
    Bytes package = key2;
    appendBytes(package, teaEncryptBytes(middle, key2));
    return package;
}

void UploadLogFile::uploadLogPkg(const Bytes& package, std::function<void(bool)> done) {
    std::string url = uploadUrl();
    // The block keeps its own copies of package and URL, since it runs after this call has
    // returned.
    uploadLogQueue()->async([package, url, done = std::move(done)] {
        NSURLRequest request(url, "POST");
        request.setHTTPBody(package);
        request.setHTTPShouldHandleCookies(false);
        auto operation = New<HTTPRequestOperation>(request);
        operation->setCompletionQueue(uploadLogQueue());
        auto finish = [done](const Ref<HTTPRequestOperation>& op) {
            auto response = op->response();
            // Without a response the status counts as 0 and so as a failure. Both completion
            // blocks end here, so the status alone decides: 204 gives true, 302 gives false.
            long status = response ? response->statusCode() : 0;
            bool ok = status >= 200 && status <= 299;
            if (ok) XYLOGIN_LOG(Trace, "XyLoginSDK.UploadLogFile: upload success. http response.statusCode: %ld", status);
            else XYLOGIN_LOG(Trace, "XyLoginSDK.UploadLogFile: upload err!!! http response.statusCode: %ld", status);
            if (done) done(ok);
        };
        operation->setCompletionBlockWithSuccess(
            [finish](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) { finish(op); },
            [finish](const Ref<HTTPRequestOperation>& op, const Ref<NSError>&) { finish(op); });
        HTTPOperationQueue::sharedQueue()->addOperation(operation);
    });
}

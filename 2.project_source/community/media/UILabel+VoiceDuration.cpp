/*
 * Turns the media information of a voice clip into a label's duration text. A request is noted in
 * a map keyed by the label, then the cache is queried; on a miss the storage service is asked over
 * HTTP, and a usable answer is written back to the cache. Every late answer is checked against the
 * map before it touches the label, since a reused label may have moved on to another clip. The map
 * has no lock and relies on main-thread use.
 */
#include "community/media/UILabel+VoiceDuration.h"

#include <map>

#include "community/media/OVVoiceExinfoCache.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/WholeNumber.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/HTTPResponseSerializer.h"
#include "uikit/UILabel.h"

namespace {
struct VoiceLabelRequest {
    std::string url;
    std::shared_ptr<OVVoiceExinfoCache::Operation> operation;
};
// What each label waits for; labels are touched on the main thread only.
std::map<const UILabel*, VoiceLabelRequest>& voiceLabelRequests() {
    static std::map<const UILabel*, VoiceLabelRequest> requests;
    return requests;
}

// Both tests are needed: the URL catches a label that moved on to another clip, the operation
// catches an older request for the same URL. A null operation counts as not cancelled, as there
// was nothing to cancel.
bool voiceLabelStillWants(const UILabel* label, const std::string& url,
                          const std::shared_ptr<OVVoiceExinfoCache::Operation>& operation) {
    const auto found = voiceLabelRequests().find(label);
    if (found == voiceLabelRequests().end() || found->second.url != url) return false;
    return !(operation && operation->isCancelled());
}

bool isWebInfoURL(const std::string& text) {
    const auto url = NSURL::URLWithString(text);
    return url && (url->scheme() == "http" || url->scheme() == "https") && !url->host().empty();
}

// The raw key serves only as a map key and is not dereferenced; the label itself is reached
// through the weak pointer, which is empty once the label is gone.
void askStorageForVoiceInfo(const Weak<UILabel>& weakLabel, const UILabel* key, const std::string& url,
                            const std::shared_ptr<OVVoiceExinfoCache::Operation>& operation) {
    if (!isWebInfoURL(url)) {
        if (auto label = weakLabel.lock()) label->setText("");
        return;
    }
    auto client = HTTPRequestOperationManager::manager();
    // Raw bytes: the reply is read with the checked JSON reader.
    client->setResponseSerializer(HTTPResponseSerializer::serializer());
    client->GET(
        url, Value(),
        // The blocks keep the client (and its queue) until the reply is in.
        [weakLabel, key, url, operation, client](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            auto info = JsonReader::parse(op->responseString());
            auto label = weakLabel.lock();
            // Checked before drawing only. The answer is stored below even when the label no
            // longer wants it, so the next request can use it.
            if (label && voiceLabelStillWants(key, url, operation)) {
                UILabel_VoiceDuration::setTextWithResponeObject(label, info ? *info : Value());
            }
            // A reply that fails to parse or is not an object is not stored, so a later request
            // asks the service again.
            if (info && info->is_object()) {
                OVVoiceExinfoCache::sharedVoiceExinfoCache()->storeExinfo(
                    *info, OVVoiceExinfoCache::cacheKeyForURL(url), true);
            }
        },
        [weakLabel, key, url, operation, client](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto label = weakLabel.lock();
            if (label && voiceLabelStillWants(key, url, operation)) label->setText("");
        });
}
}  // namespace

namespace UILabel_VoiceDuration {

// Each level is checked before it is read, so an odd reply gives nullopt. For example
// {"streams":[{"duration":"12"}]} gives 12 followed by a double quote, while a duration sent as a
// JSON number gives nullopt.
std::optional<std::string> durationTextFromInfo(const Value& info) {
    if (!info.is_object()) return std::nullopt;
    const auto streams = info.find("streams");
    if (streams == info.end() || !streams->is_array() || streams->empty()) return std::nullopt;
    const Value& first = (*streams)[0];
    if (!first.is_object()) return std::nullopt;
    const auto duration = first.find("duration");
    if (duration == first.end() || !duration->is_string()) return std::nullopt;
    // The upper bound of 1e9 is below the largest 32-bit int (about 2.147e9), so the cast below
    // cannot overflow.
    const auto seconds = str::wholeNumber<float>(duration->get_ref<const std::string&>(), 0.0f, 1e9f);
    if (!seconds) return std::nullopt;
    return std::to_string(static_cast<int>(*seconds)) + "\"";
}

void setTextWithResponeObject(const Ref<UILabel>& label, const Value& info) {
    if (!label) return;
    label->setText(durationTextFromInfo(info).value_or(""));
}

void ov_setDurationWithVoiceURL(const Ref<UILabel>& label, const std::string& infoURL) {
    if (!label) return;
    const UILabel* key = label.get();
    ov_cancelCurrentOperation(key);
    // Set before the query, because an answer from memory runs the block at once and that block
    // looks the URL up here.
    voiceLabelRequests()[key] = VoiceLabelRequest{infoURL, nullptr};
    if (infoURL.empty()) {
        label->setText("");
        return;
    }
    Weak<UILabel> weakLabel = label;
    // A holder the block can read later: the operation exists only once the query returns. An
    // answer from memory finds it null; one from disk comes on the main queue, after this function
    // has filled it.
    auto pending = std::make_shared<std::shared_ptr<OVVoiceExinfoCache::Operation>>();
    auto operation = OVVoiceExinfoCache::sharedVoiceExinfoCache()->queryDiskCacheForKey(
        OVVoiceExinfoCache::cacheKeyForURL(infoURL),
        [weakLabel, key, infoURL, pending](const std::optional<Value>& info, OVVoiceExinfoCache::Source) {
            auto label = weakLabel.lock();
            if (!label || !voiceLabelStillWants(key, infoURL, *pending)) return;
            if (info) {
                setTextWithResponeObject(label, *info);
            } else {
                askStorageForVoiceInfo(weakLabel, key, infoURL, *pending);
            }
        });
    *pending = operation;
    // Lets a later request or cancel reach this lookup; the same operation also guards the HTTP
    // reply that may follow it.
    voiceLabelRequests()[key].operation = operation;
}

std::string ov_videoURL(const UILabel* label) {
    const auto found = voiceLabelRequests().find(label);
    return found == voiceLabelRequests().end() ? std::string() : found->second.url;
}

// Stops the text, not the transfer: an HTTP request already sent still fills the cache. The entry
// and its URL stay.
void ov_cancelCurrentOperation(const UILabel* label) {
    const auto found = voiceLabelRequests().find(label);
    if (found != voiceLabelRequests().end() && found->second.operation) found->second.operation->cancel();
}

void resetCacheForTesting() {
    voiceLabelRequests().clear();
    OVVoiceExinfoCache::resetForTesting();
}

}  // namespace UILabel_VoiceDuration

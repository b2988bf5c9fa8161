#include "community/neighbours/UILabel+VoiceDuration.h"

#include <map>
#include <mutex>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/HTTPResponseSerializer.h"
#include "uikit/UILabel.h"

namespace {
std::mutex gVoiceInfoMutex;
std::map<std::string, std::string>& voiceInfoCache() {
    static std::map<std::string, std::string> cache;
    return cache;
}
// The address each label waits for; an answer for another one is dropped.
std::map<const UILabel*, std::string>& voiceInfoWaiting() {
    static std::map<const UILabel*, std::string> waiting;
    return waiting;
}
}  // namespace

namespace UILabel_VoiceDuration {

std::optional<std::string> durationTextFromInfo(const Value& info) {
    const Value* streams = objectForKey(info, "streams");
    if (!streams || !streams->is_array() || streams->empty()) return std::nullopt;
    const Value* duration = objectForKey((*streams)[0], "duration");
    if (!duration) return std::nullopt;
    const double seconds = doubleValue(duration, -1);
    if (seconds < 0 || seconds > 1e9) return std::nullopt;
    return std::to_string(static_cast<int>(seconds)) + "\"";
}

void ov_setDurationWithVoiceURL(const Ref<UILabel>& label, const std::string& infoURL) {
    if (!label) return;
    voiceInfoWaiting()[label.get()] = infoURL;
    if (infoURL.empty()) {
        label->setText("");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(gVoiceInfoMutex);
        auto found = voiceInfoCache().find(infoURL);
        if (found != voiceInfoCache().end()) {
            label->setText(found->second);
            return;
        }
    }
    Weak<UILabel> weakLabel = label;
    const UILabel* key = label.get();
    auto client = HTTPRequestOperationManager::manager();
    // Raw bytes: the reply is read with the checked JSON reader below.
    client->setResponseSerializer(HTTPResponseSerializer::serializer());
    client->GET(
        infoURL, Value(),
        // The blocks keep the client (and its queue) until the reply is in.
        [weakLabel, key, infoURL, client](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>&) {
            auto target = weakLabel.lock();
            auto info = JsonReader::parse(operation->responseString());
            auto text = info ? durationTextFromInfo(*info) : std::nullopt;
            if (text) {
                std::lock_guard<std::mutex> lock(gVoiceInfoMutex);
                voiceInfoCache()[infoURL] = *text;
            }
            if (!target || voiceInfoWaiting()[key] != infoURL) return;
            if (text) target->setText(*text);
        },
        [client](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void resetCacheForTesting() {
    std::lock_guard<std::mutex> lock(gVoiceInfoMutex);
    voiceInfoCache().clear();
    voiceInfoWaiting().clear();
}

}  // namespace UILabel_VoiceDuration

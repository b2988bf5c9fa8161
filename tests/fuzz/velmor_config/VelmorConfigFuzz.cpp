// The IM library's configuration as read from outside, for any bytes: the
// configuration file ("KWSdkConfig.plist", XML or binary property list) and
// the two configuration answers (decoded as the request decodes them, then
// taken key by key). Whatever comes, only the known keys stay, each of its
// type and range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Util/ConfigManager.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorRequest.h"
#include "core/Value.h"
#include "storage/NSError.h"

namespace {

void velmorConfigCheck(const Value& config) {
    if (!config.is_object()) __builtin_trap();
    const Value defaults = ConfigManager::defaultConfig();
    for (const auto& [key, value] : config.items()) {
        if (!defaults.contains(key) && key != ConfigManager::kCommonUseWebLogin) __builtin_trap();
    }
    const Value& hours = config[ConfigManager::kConfigTimeFrequency];
    if (!hours.is_number() || !(hours.get<double>() > 0)) __builtin_trap();
    const Value& share = config[ConfigManager::kSDKWebViewZKShare];
    if (!share.is_number_integer() && !share.is_number_unsigned()) __builtin_trap();
    if (share.get<std::int64_t>() < 0 || share.get<std::int64_t>() > 2) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    if (const auto config = ConfigManager::decodeConfigFile(bytes)) velmorConfigCheck(*config);

    Ref<NSError> error;
    APIResponse response;
    response.jsonResponse = VelmorRequest::parseJsonResponse(bytes, &error);
    response.retCode = error ? 1 : 0;
    if (ConfigManager::replyAccepted(response)) {
        Value config = ConfigManager::defaultConfig();
        ConfigManager::mergePolicyReply(config, response.jsonResponse);
        velmorConfigCheck(config);
        const auto share = ConfigManager::webShareValue(response.jsonResponse);
        if (share && *share != 1 && *share != 2) __builtin_trap();
    }
    return 0;
}

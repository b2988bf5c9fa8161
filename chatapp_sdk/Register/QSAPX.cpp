/*
 * Turns the registered chat-app id into an analytics key, keeps it in one shared object and passes
 * it to the analytics engine. startWithAppkey has to come before onBackground, which reports under
 * the kept key.
 */
#include "Register/QSAPX.h"

#include <mutex>

#include "analytics/PXOQSA.h"
#include "analytics/PXOQSAConfig.h"
#include "core/Log.h"
#include "core/Value.h"

namespace {

constexpr const char* kQsapxLogTag = "QSAPX";

bool qsapxDebugging() { return PXOQSAConfig::getInstance().debugEnable(); }

}  // namespace

QSAPX& QSAPX::getInstance() {
    static std::mutex creation;
    static QSAPX* instance = nullptr;
    // The check and the creation share one lock, so two threads cannot both create the object. It
    // is not recursive: nothing called below may come back into getInstance.
    std::lock_guard<std::mutex> lock(creation);
    if (!instance) {
        instance = new QSAPX();
        if (qsapxDebugging()) Log::debug(kQsapxLogTag, "instance obj created");
    }
    return *instance;
}

std::optional<std::string> QSAPX::ConvertPXappkey(const std::optional<std::string>& appId) {
    if (!appId) {
        Log::warning(kQsapxLogTag, "[WARN]appkey is nil");
        return std::nullopt;
    }
    // The id "px12" gives "PXAPKpx12"; an empty id still counts as given and yields the bare
    // prefix.
    std::string key = std::string(kAppKeyPrefix) + *appId;
    if (qsapxDebugging()) Log::debug(kQsapxLogTag, "PXappkey:" + key);
    return key;
}

void QSAPX::startWithAppkey(const std::optional<std::string>& appId) {
    auto key = ConvertPXappkey(appId);
    // Stored even when it is nullopt, so a call without an id clears the earlier key and does not
    // start the engine.
    getInstance().setAppkey(key);
    if (qsapxDebugging()) Log::debug(kQsapxLogTag, "QSAPX appkey :" + key.value_or(""));
    if (key) PXOQSA::startWithAppkey(*key);
}

void QSAPX::onBackground() {
    const auto& key = getInstance().appkey();
    if (qsapxDebugging()) Log::debug(kQsapxLogTag, "onBackground appkey :" + key.value_or(""));
    PXOQSA::trackCustomKeyValueEvent(kBackgroundEvent, Value::object(), key, true);
}

/*
 * Keeps the current configuration records and puts new ones into effect. Stored records come in
 * through initSingleton() and remote ones through updateOnlineConfig(), which leads to
 * updateConfig() for the version check; both paths meet in setConfig(). Type 1 changes the shared
 * settings and the environment's event lists, while type 2 only becomes a property table for
 * lookups. One mutex guards the singleton pointer and another the records, and neither is held
 * while library settings are applied.
 */
#include "analytics/PXOQSADataConfigHolder.h"

#include <atomic>

#include "analytics/PXOQSA.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSAStore.h"
#include "core/JsonReader.h"
#include "core/Value.h"

namespace {
std::mutex gQsaHolderMutex;
PXOQSADataConfigHolder* gQsaHolder = nullptr;

// Splits at each semicolon and keeps empty parts: "a;b" gives two entries, "a;" gives "a" and an
// empty one. The result therefore has at least one entry.
std::vector<std::string> qsaHolderSplitList(const std::string& text) {
    std::vector<std::string> list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        list.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return list;
}
}  // namespace

PXOQSADataConfigHolder::PXOQSADataConfigHolder() = default;
// Defined here, where Value is complete; the header only forward-declares it, and destroying the
// unique_ptr needs the full type.
PXOQSADataConfigHolder::~PXOQSADataConfigHolder() = default;

// Only the call that creates the holder loads the store and runs the block; later calls return at
// once and ignore theirs.
PXOQSADataConfigHolder& PXOQSADataConfigHolder::initSingleton(const std::function<void()>& applied) {
    {
        std::lock_guard<std::mutex> lock(gQsaHolderMutex);
        if (gQsaHolder) return *gQsaHolder;
        gQsaHolder = new PXOQSADataConfigHolder();
    }
    // Runs after the lock is released, because code reached while a record is applied may call
    // getInstance(), which takes the same non-recursive mutex.
    PXOQSAStore::getInstance().loadConfig([](const PXOQSADataConfig& config) { gQsaHolder->setConfig(config); });
    if (applied) applied();
    return *gQsaHolder;
}

PXOQSADataConfigHolder* PXOQSADataConfigHolder::getInstance() {
    std::lock_guard<std::mutex> lock(gQsaHolderMutex);
    return gQsaHolder;
}

// Pointers and references handed out earlier become invalid here, so nothing may still be using
// the holder.
void PXOQSADataConfigHolder::resetForTesting() {
    std::lock_guard<std::mutex> lock(gQsaHolderMutex);
    delete gQsaHolder;
    gQsaHolder = nullptr;
}

// Returns a copy made under the lock, so it survives a later record replacing the whole table.
// Without a type 2 record there is nothing to find.
std::optional<Value> PXOQSADataConfigHolder::getAppProperty(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!appProperties_ || !appProperties_->is_object()) return std::nullopt;
    const auto it = appProperties_->find(key);
    if (it == appProperties_->end()) return std::nullopt;
    return *it;
}

std::optional<PXOQSADataConfig> PXOQSADataConfigHolder::getConfig(std::uint32_t type) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (type == 1) return sdkCfg_;
    if (type == 2) return appCfg_;
    return std::nullopt;
}

// Parses before storing, so content that isn't a JSON object leaves the held record in place and
// is reported as an error event. Types other than 1 and 2 pass without effect.
void PXOQSADataConfigHolder::setConfig(const PXOQSADataConfig& config) {
    PXOQSALog::debug("start set config");
    std::string problem;
    auto parsed = JsonReader::parse(config.content, &problem);
    if (!parsed) {
        const std::string text = "Decode response config JSON error :" + problem;
        PXOQSALog::debug(text);
        PXOQSA::trackError(text);
        return;
    }
    if (!parsed->is_object()) {
        const std::string text = std::string("Not NSDictionary for decoded response config object:") + parsed->type_name();
        PXOQSALog::debug(text);
        PXOQSA::trackError(text);
        return;
    }
    if (config.type == 1) {
        PXOQSALog::debug("sdk cfg start " + config.content);
        {
            // The inner block frees the mutex before the settings are applied, which calls into
            // the logger, the helper and the environment.
            std::lock_guard<std::mutex> lock(mutex_);
            sdkCfg_ = config;
        }
        applyLibrarySettings(*parsed);
    } else if (config.type == 2) {
        std::lock_guard<std::mutex> lock(mutex_);
        appCfg_ = config;
        // The table replaces the old one entirely; properties absent from the new record are gone.
        appProperties_ = std::make_unique<Value>(std::move(*parsed));
    }
}

// An absent key leaves its setting alone, so removing a key from the remote record doesn't undo
// what an earlier record did.
void PXOQSADataConfigHolder::applyLibrarySettings(const Value& settings) {
    auto& config = PXOQSAConfig::getInstance();
    // Values of another kind, or out of range, are passed over.
    if (auto rs = settings.find("rs"); rs != settings.end() && rs->is_number_integer()) {
        const std::int64_t strategy = rs->get<std::int64_t>();
        if (strategy >= 1 && strategy <= 7) config.setReportStrategy(static_cast<std::int32_t>(strategy));
    }
    if (auto hibernate = settings.find("__HIBERNATE__"); hibernate != settings.end() && hibernate->is_string()) {
        // Statistics stop when the remote version is equal to or above the library's own. With
        // 1.6.2 here, "1.6.2" and "1.7" switch them off, "1.6.1" doesn't.
        if (PXOQSAConfig::compareVersions(hibernate->get<std::string>(), PXOQSAConfig::kSdkVersion) >= 0)
            config.setStatEnable(false);
    }
    PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
    if (auto kill = settings.find("__QSA_KILL__"); kill != settings.end() && kill->is_object()) {
        const std::pair<const char*, const std::string*> checks[] = {
            {"sv", &env.sdk_version}, {"md", &env.modulename}, {"av", &env.app_version}};
        // One exact match among the three is enough to clear the enable flag; a mismatch never
        // sets it back to true.
        for (const auto& [key, own] : checks) {
            const auto value = kill->find(key);
            if (value != kill->end() && value->is_string() && value->get<std::string>() == *own)
                PXOQSAHelper::getInstance().setQSAEnableFlag(false);
        }
    }
    if (auto list = settings.find("__INSTANT_EI_LIST__"); list != settings.end() && list->is_string()) {
        PXOQSALog::debug("立即上传的自定义事件id列表:" + list->get<std::string>());
        // Replaces the previous list instead of adding to it, as does the ignore list below.
        env.setInstantEventList(qsaHolderSplitList(list->get<std::string>()));
    }
    if (auto list = settings.find("__DONT_REPORT_EI_LIST__"); list != settings.end() && list->is_string()) {
        PXOQSALog::debug("忽略的自定义事件id列表:" + list->get<std::string>());
        env.setIgnoreEventList(qsaHolderSplitList(list->get<std::string>()));
    }
}

void PXOQSADataConfigHolder::updateConfig(const Value& dictionary, std::uint32_t type) {
    PXOQSALog::debug("Start update configuration from QSA's reponse content");
    PXOQSADataConfig config;
    if (!config.decode(dictionary)) {
        // The replace handler keeps dump() from throwing on text that isn't valid UTF-8.
        PXOQSALog::debug("[ERROR]Failed to decode config for " + dictionary.dump(-1, ' ', false, Value::error_handler_t::replace));
        return;
    }
    // Must be set before setConfig(), which chooses its branch by type; a decoded record still has
    // type 0.
    config.type = type;
    const auto held = getConfig(type);
    // No held record counts as version 0, so a first record needs version 1 or higher. With
    // version 3 held, a remote 3 is logged and dropped, while 4 is applied and then stored.
    const std::uint32_t heldVersion = held ? held->version : 0;
    if (heldVersion < config.version) {
        setConfig(config);
        PXOQSAStore::getInstance().storeConfig(config);
    } else {
        PXOQSALog::debug("[WARN]Local has version:" + std::to_string(heldVersion) + " for config:" +
                         std::to_string(type) + ", while remote has version:" + std::to_string(config.version));
    }
}

void PXOQSADataConfigHolder::updateOnlineConfig(const Value& reply) {
    // A reply that carries "mid" is ignored, whatever its "cfg" holds.
    if (!reply.is_object() || reply.contains("mid")) return;
    const auto cfg = reply.find("cfg");
    if (cfg == reply.end() || !cfg->is_object()) return;
    // The two records are handled independently, so either may be missing or refused without
    // stopping the other.
    if (auto one = cfg->find("1"); one != cfg->end() && one->is_object()) updateConfig(*one, 1);
    if (auto two = cfg->find("2"); two != cfg->end() && two->is_object()) updateConfig(*two, 2);
}

// Reports held versions without content, for example {"1": {"v": 5}, "2": {}} when only type 1 is
// held. It takes no lock itself because getConfig() locks for each record.
void PXOQSADataConfigHolder::encode(Value& object) const {
    Value cfg = Value::object();
    const auto one = getConfig(1), two = getConfig(2);
    cfg["1"] = Value::object();
    cfg["2"] = Value::object();
    if (one) one->encodeWithNoContent(cfg["1"]);
    if (two) two->encodeWithNoContent(cfg["2"]);
    object["cfg"] = std::move(cfg);
}

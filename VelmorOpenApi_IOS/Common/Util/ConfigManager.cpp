/*
 * Holds a dictionary of feature switches that starts from built-in defaults, is overlaid by a
 * property list on disk and then by server answers. updateConfig compares the saved stamp with the
 * refresh period and starts two GET calls. Each call waits in apiRequests_ until its completion
 * passes through takeResponse, which removes it and judges the answer. Accepted values go into
 * config_, saveLocalConfig stamps and writes them, and the reporting switch is then pushed on to
 * KWDataReport. The mutex covers creating and dropping the instance, not the dictionary itself.
 */
#include "Common/Util/ConfigManager.h"

#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "Common/Tools/KwApiTool.h"
#include "Common/Util/KWDataReport.h"
#include "OpenApi/APIBase.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/KWAPIRequest.h"
#include "core/Log.h"
#include "core/Sandbox.h"
#include "foundation/NSDate.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"

namespace {

constexpr const char* kConfigManagerTag = "VelmorOpenApi";
// A refresh period beyond 30 days would keep a stale copy for good.
constexpr double kConfigMaxFrequencyHours = 24.0 * 30;
// Longest scheme or version text accepted, from the file as well as from a server.
constexpr std::size_t kConfigMaxText = 64;

std::mutex& configManagerMutex() {
    static std::mutex mutex;
    return mutex;
}

Ref<ConfigManager>& configManagerInstance() {
    static Ref<ConfigManager> instance;
    return instance;
}

// Integers count as flags because the policy answer carries its switches as numbers; a fractional
// number such as 1.0 is refused.
bool configIsFlag(const Value& v) { return v.is_boolean() || v.is_number_integer() || v.is_number_unsigned(); }

// A URL scheme's shape: a letter first, then letters, digits, "+", "-" or ".". So "mzk" passes,
// while "3mzk" fails on its first character and "mzk:" on its last.
bool configIsSchemeText(const std::string& text) {
    if (text.empty() || text.size() > kConfigMaxText) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || (i > 0 && (digit || c == '+' || c == '-' || c == '.')))) return false;
    }
    return true;
}

// Digits and dots, 1 to 64 characters: "3.5.0" passes, "3.5b" does not.
bool configIsVersionText(const std::string& text) {
    if (text.empty() || text.size() > kConfigMaxText) return false;
    for (const unsigned char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    }
    return true;
}

// Whether the value is acceptable for the key: its type and its range.
bool configValueFits(const std::string& key, const Value& v) {
    if (key == ConfigManager::kDataReportEnable || key == ConfigManager::kSafariEnable ||
        key == ConfigManager::kWebViewEnable || key == ConfigManager::kCommonUseWebLogin) {
        return configIsFlag(v);
    }
    if (key == ConfigManager::kConfigTimeStamp) {
        if (!v.is_number()) return false;
        // One day of slack allows for a clock that was set back after the save. With a 24-hour
        // period such a stamp delays the refresh to 48 hours at the latest.
        const double stamp = v.get<double>();
        // A stamp ahead of the clock would hold the refresh off indefinitely.
        return std::isfinite(stamp) && stamp >= 0 && stamp <= NSDate::now().timeIntervalSince1970() + 24 * 3600.0;
    }
    if (key == ConfigManager::kConfigTimeFrequency) {
        if (!v.is_number()) return false;
        const double hours = v.get<double>();
        // Zero is refused too, since it would make nearly every updateConfig call send requests.
        // The upper limit is 24 * 30 = 720 hours.
        return std::isfinite(hours) && hours > 0 && hours <= kConfigMaxFrequencyHours;
    }
    if (key == ConfigManager::kCommonSSo) {
        return (v.is_number_integer() || v.is_number_unsigned()) && v.get<std::int64_t>() >= INT32_MIN &&
               v.get<std::int64_t>() <= INT32_MAX;
    }
    if (key == ConfigManager::kCommonSSoLumioVersion) return v.is_string() && configIsVersionText(v.get<std::string>());
    if (key == ConfigManager::kCommonSSOLumioSchema) return v.is_string() && configIsSchemeText(v.get<std::string>());
    if (key == ConfigManager::kSDKWebViewZKShare) {
        return (v.is_number_integer() || v.is_number_unsigned()) && v.get<std::int64_t>() >= 0 &&
               v.get<std::int64_t>() <= 2;
    }
    // A key not listed above never fits, which is how unknown entries of a file are kept out of
    // the configuration.
    return false;
}

// Reads both forms configIsFlag admits: a boolean as it is, a number as true unless it is 0. Any
// other type reads as false.
bool configFlagValue(const Value& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return false;
}

// Trailing slashes go because the paths appended by the callers begin with one. A setting that is
// empty or holds nothing but slashes gives "", which the callers take as no server set.
std::string configHost(const char* setting) {
    std::string root = DeploymentSettings::shared().string(setting);
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

}  // namespace

// The lock is held through construction, so two first callers cannot build two instances. The
// returned reference is good until resetForTesting drops the instance.
ConfigManager& ConfigManager::GetInstance() {
    std::lock_guard lock(configManagerMutex());
    auto& instance = configManagerInstance();
    if (!instance) instance = New<ConfigManager>();
    return *instance;
}

void ConfigManager::resetForTesting() {
    Ref<ConfigManager> old;
    {
        // The instance is only moved out under the lock. Its destructor, which cancels pending
        // calls, runs when old leaves scope, after the mutex is released.
        std::lock_guard lock(configManagerMutex());
        old = std::move(configManagerInstance());
        configManagerInstance() = nullptr;
    }
}

// path_ is fixed here, so a later change of sandbox needs a new instance. The defaults must be in
// config_ before the load, because a missing or unreadable file leaves them untouched.
ConfigManager::ConfigManager()
    : config_(defaultConfig()), iosver_(KwApiTool::systemVersionString()), path_(configPath()) {
    loadLocalConfig();
}

// Calls are detached before they are cancelled. Their handlers hold the manager weakly, so an
// answer arriving after this finds lock() empty and does nothing.
ConfigManager::~ConfigManager() {
    for (auto& [key, call] : apiRequests_) {
        call->detachTarget();
        call->cancel();
    }
}

// A stamp of 0 makes the first updateConfig due at once when no file was loaded.
// kCommonUseWebLogin has no entry here, and its reader takes a missing entry as false.
Value ConfigManager::defaultConfig() {
    return Value{{kDataReportEnable, true},     {kSafariEnable, true},
                 {kWebViewEnable, true},        {kConfigTimeStamp, 0.0},
                 {kConfigTimeFrequency, 24.0},  {kCommonSSo, 1},
                 {kCommonSSoLumioVersion, "3.5.0"}, {kCommonSSOLumioSchema, "mzk"},
                 {kSDKWebViewZKShare, 0}};
}

std::string ConfigManager::configPath() { return (Sandbox::library() / "PreferencePanes" / kFileName).string(); }

std::optional<Value> ConfigManager::decodeConfigFile(const Bytes& data, std::string* problem) {
    Ref<NSError> error;
    const auto read = PropertyList::parse(data, &error);
    if (!read || !read->is_object()) {
        // The parser may succeed on a list or a plain value and set no error, hence the fixed
        // text.
        if (problem) *problem = error ? error->localizedDescription() : std::string("not a dictionary");
        return std::nullopt;
    }
    // Only the known keys, each of its type and range, over the defaults.
    Value config = defaultConfig();
    std::string ignored;
    for (const auto& [key, value] : read->items()) {
        if (configValueFits(key, value)) {
            // Reports a known key with an unfit value; unknown keys are dropped without a word.
            // kCommonUseWebLogin is named separately because the defaults lack it, so contains
            // would miss it.
            config[key] = value;
        } else if (config.contains(key) || key == kCommonUseWebLogin) {
            ignored += (ignored.empty() ? "" : ", ") + key;
        }
    }
    if (problem) *problem = ignored.empty() ? std::string() : "values ignored: " + ignored;
    return config;
}

// The saved stamp comes in with the other values, so the refresh period runs on across launches.
// Ignored single values are logged but don't fail the load.
bool ConfigManager::loadLocalConfig() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    const auto data = NSFileManager::defaultManager().contentsAtPath(path_);
    std::string problem;
    auto config = data ? decodeConfigFile(*data, &problem) : std::nullopt;
    if (!config) {
        Log::warning(kConfigManagerTag, "KWSdkConfig.plist unreadable, defaults kept: " +
                                            (data ? problem : std::string("cannot read the file")));
        return false;
    }
    if (!problem.empty()) Log::warning(kConfigManagerTag, "KWSdkConfig.plist: " + problem);
    config_ = std::move(*config);
    return true;
}

bool ConfigManager::saveLocalConfig() {
    // The stamp is set before the write and stays in memory even if the write fails, so the
    // refresh period restarts either way.
    config_[kConfigTimeStamp] = NSDate::now().timeIntervalSince1970();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    Ref<NSError> error;
    if (!PropertyList::write(path_, config_, PropertyList::Format::XML, true, &error)) {
        // The configuration still holds in memory.
        Log::warning(kConfigManagerTag, "KWSdkConfig.plist not written: " +
                                            (error ? error->localizedDescription() : std::string()));
        return false;
    }
    return true;
}

// With a period of 24 hours, an age of exactly 86400 seconds is not yet due. Sending leaves the
// stamp alone; it moves in saveLocalConfig once an answer has been taken. The result tells that
// the period had run out: what the two requests return is not looked at.
bool ConfigManager::updateConfig() {
    const Value& stamp = config_.contains(kConfigTimeStamp) ? config_[kConfigTimeStamp] : Value();
    const Value& frequency = config_.contains(kConfigTimeFrequency) ? config_[kConfigTimeFrequency] : Value();
    const double last = stamp.is_number() ? stamp.get<double>() : 0;
    const double hours = frequency.is_number() ? frequency.get<double>() : 24;
    if (NSDate::now().timeIntervalSince1970() - last <= hours * 3600) return false;
    requestConfig();
    requestSDKWebViewConfig();
    return true;
}

bool ConfigManager::requestConfig() {
    const std::string host = configHost("imOpenConfigRoot");
    if (host.empty()) {
        Log::warning(kConfigManagerTag, "no configuration server set");
        return false;
    }
    const std::string appid = appid_.value_or("");
    // A weak reference, so a pending call held in apiRequests_ does not in turn keep its manager
    // alive.
    const Weak<ConfigManager> weak = weakSelf<ConfigManager>();
    auto call = New<APIBase>(Weak<VelmorOAuth>(), [weak](const Ref<APIResponse>& response) {
        if (auto self = weak.lock()) self->requestConfigResponse(response);
    }, "GET");
    const std::string url = host + kPolicyPath;
    VelmorParams params{{"client_id", appid},           {"sdkv", std::string("1.3")},
                        {"sdkp", std::string("i")},     {"status_os", iosver_},
                        {"status_version", std::string("6.0")}, {"appid", appid}};
    Log::debug(kConfigManagerTag, "requestConfig " + url + " client_id=" + appid + " sdkv=1.3 sdkp=i status_os=" +
                                      iosver_ + " status_version=6.0 appid=" + appid);
    // Entered before openUrl, so that even an answer arriving at once finds its entry to remove.
    // The table also holds a reference to the call while it runs.
    apiRequests_[std::to_string(call->seq())] = call;
    call->openUrl(url, std::nullopt, std::nullopt, appid, std::move(params));
    return true;
}

// Same course as requestConfig, but against the share service, with the app id as the sole
// parameter and a needed-tries count of 3.
bool ConfigManager::requestSDKWebViewConfig() {
    const std::string host = configHost("imShareServiceRoot");
    if (host.empty()) {
        Log::warning(kConfigManagerTag, "no share-service server set");
        return false;
    }
    const std::string appid = appid_.value_or("");
    const Weak<ConfigManager> weak = weakSelf<ConfigManager>();
    auto call = New<APIBase>(Weak<VelmorOAuth>(), [weak](const Ref<APIResponse>& response) {
        if (auto self = weak.lock()) self->requestSDKWebViewConfigResponse(response);
    }, "GET");
    call->setNeedTriedCounts(3);
    apiRequests_[std::to_string(call->seq())] = call;
    call->openUrl(host + kWebSharePath, std::nullopt, std::nullopt, std::nullopt, {{"appid", appid}});
    return true;
}

// Two levels have to agree: the call's own result code and the service's "ret" in the body. A body
// {"ret": 100} is refused although retCode is 0; {} and {"ret": 0} pass.
bool ConfigManager::replyAccepted(const APIResponse& response) {
    if (response.retCode != 0) return false;
    const Value& json = response.jsonResponse;
    if (!json.is_object()) return false;
    return !(json.contains("ret") && json["ret"].is_number() && json["ret"].get<double>() != 0);
}

// Works entry by entry, so one bad value does not hold back the rest. {"Common_ta_enable": 0,
// "Common_frequency": 1000} switches reporting off, leaves the period alone because 1000 exceeds
// 720, and returns true. A value equal to the one held counts as taken too.
bool ConfigManager::mergePolicyReply(Value& config, const Value& reply) {
    if (!reply.is_object()) return false;
    static const std::pair<const char*, const char*> kServerKeys[] = {
        {"Common_ta_enable", kDataReportEnable},
        {"Common_frequency", kConfigTimeFrequency},
        {"Common_SSO", kCommonSSo},
        {"Common_SSO_LumioVersion", kCommonSSoLumioVersion},
        {"Common_SSO_LumioSchema", kCommonSSOLumioSchema},
        {"C_LoginWeb", kCommonUseWebLogin},
    };
    bool copied = false;
    for (const auto& [server, key] : kServerKeys) {
        if (!reply.contains(server)) continue;
        const Value& value = reply[server];
        // Numbers stay numbers on the wire: a flag as text or boolean is skipped.
        const bool text = std::string_view(key) == kCommonSSoLumioVersion || std::string_view(key) == kCommonSSOLumioSchema;
        if (!(text ? value.is_string() : value.is_number()) || !configValueFits(key, value)) continue;
        config[key] = value;
        copied = true;
    }
    return copied;
}

// Yields 1 or 2 but never 0, since 0 in the configuration stands for not answered yet.
std::optional<std::int32_t> ConfigManager::webShareValue(const Value& reply) {
    if (!reply.is_object() || !reply.contains("subcode") || !reply["subcode"].is_number()) return std::nullopt;
    return reply["subcode"].get<double>() == 0 ? 1 : 2;
}

bool ConfigManager::takeResponse(const Ref<APIResponse>& response) {
    if (!response) return false;
    // Removed before the answer is judged, so refused answers leave no entry behind. The
    // response's seq has to match the key under which the request was stored.
    deleteAPIRequestBySeq(std::to_string(response->seq));
    return replyAccepted(*response);
}

void ConfigManager::requestConfigResponse(const Ref<APIResponse>& response) {
    if (!takeResponse(response)) return;
    // Nothing taken: the stamp stays old, so the next refresh asks again.
    if (mergePolicyReply(config_, response->jsonResponse)) saveLocalConfig();
    // Runs for every accepted answer, even one that changed nothing, so the analytics component
    // follows the switch now in force.
    KWDataReport::qsaSetEnable(isDataReportEnable());
}

void ConfigManager::requestSDKWebViewConfigResponse(const Ref<APIResponse>& response) {
    if (!takeResponse(response)) return;
    if (const auto value = webShareValue(response->jsonResponse)) {
        config_[kSDKWebViewZKShare] = *value;
        saveLocalConfig();
    }
    KWDataReport::qsaSetEnable(isDataReportEnable());
}

void ConfigManager::deleteAPIRequestBySeq(const std::string& key) {
    auto it = apiRequests_.find(key);
    if (it == apiRequests_.end()) return;
    // This reference keeps the call alive through the reset and the erase, even if the table held
    // the last other one.
    const Ref<APIBase> call = it->second;
    if (const auto& attached = call->cgiRequest()) attached->reset();
    apiRequests_.erase(it);
}

bool ConfigManager::isDataReportEnable() const {
    return config_.contains(kDataReportEnable) && configFlagValue(config_[kDataReportEnable]);
}

// setConfig stores a dictionary unchecked, so the type is tested again here; a missing or
// non-numeric entry reads as not answered.
std::int32_t ConfigManager::getServerSDKWebZKShare() const {
    if (!config_.contains(kSDKWebViewZKShare) || !config_[kSDKWebViewZKShare].is_number()) return 0;
    return static_cast<std::int32_t>(config_[kSDKWebViewZKShare].get<std::int64_t>());
}

// The server's answer outranks the local setting: 2 refuses even if sdkWebViewConfigEnable_ is 1.
// The local value counts only while the server's is 0, and it starts as 2, so sharing is refused
// until something allows it.
bool ConfigManager::isAppWithinWhitelistForH5Share() const {
    const std::int32_t server = getServerSDKWebZKShare();
    return server == 1 || (server == 0 && sdkWebViewConfigEnable_ == 1);
}

bool ConfigManager::commonUseWebLogin() const {
    return config_.contains(kCommonUseWebLogin) && configFlagValue(config_[kCommonUseWebLogin]);
}

std::string ConfigManager::commonSSOLumioSchema() const {
    if (config_.contains(kCommonSSOLumioSchema) && config_[kCommonSSOLumioSchema].is_string()) {
        return config_[kCommonSSOLumioSchema].get<std::string>();
    }
    // Must match the scheme in defaultConfig; it serves when setConfig has installed a dictionary
    // without a usable one.
    return "mzk";
}

#pragma once
// The IM library's remote configuration: one process-wide dictionary of
// switches with built-in defaults, kept in "KWSdkConfig.plist" under
// Library/PreferencePanes (folder created on save) and refreshed from the
// platform's policy and web-share endpoints (settings "imOpenConfigRoot"
// and "imShareServiceRoot"). The file is read only for the known keys,
// each of its type and range; anything else keeps the default. Main thread,
// where the request completions arrive.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/Value.h"

class APIBase;
class APIResponse;

class ConfigManager : public NSObject {
public:
    static constexpr const char* kDataReportEnable = "DataReportEnable";
    static constexpr const char* kSafariEnable = "SafariEnable";
    static constexpr const char* kWebViewEnable = "WebViewEnable";
    static constexpr const char* kConfigTimeStamp = "ConfigTimeStamp";
    static constexpr const char* kConfigTimeFrequency = "ConfigTimeFrequency";
    static constexpr const char* kCommonSSo = "CommonSSo";
    static constexpr const char* kCommonSSoLumioVersion = "CommonSSoLumioVersion";
    static constexpr const char* kCommonSSOLumioSchema = "CommonSSOLumioSchema";
    static constexpr const char* kCommonUseWebLogin = "CommonUseWebLogin";
    static constexpr const char* kSDKWebViewZKShare = "SDKWebViewZKShare";
    static constexpr const char* kFileName = "KWSdkConfig.plist";
    static constexpr const char* kPolicyPath = "/zkconnectopen/openapi/policy_conf";
    static constexpr const char* kWebSharePath = "/cgi-bin/znconn_share/check_app_limit.cgi";

    // The single instance, created (and its file loaded) on first use.
    static ConfigManager& GetInstance();
    // Drops the instance, so the next GetInstance starts afresh (tests give
    // each test a new sandbox).
    static void resetForTesting();

    ConfigManager();
    ~ConfigManager() override;

    // The built-in switches.
    static Value defaultConfig();
    // Library/PreferencePanes/KWSdkConfig.plist of the current sandbox.
    static std::string configPath();

    // Replaces the configuration with the file's known keys when the file
    // exists and reads; false (defaults kept, reason logged) otherwise.
    bool loadLocalConfig();
    // Stamps the time and writes the file atomically, creating its folder.
    bool saveLocalConfig();
    // Sends both requests when the cached copy is older than its period;
    // true when it did.
    bool updateConfig();
    bool requestConfig();
    bool requestSDKWebViewConfig();
    void requestConfigResponse(const Ref<APIResponse>& response);
    void requestSDKWebViewConfigResponse(const Ref<APIResponse>& response);
    void deleteAPIRequestBySeq(const std::string& key);

    bool isDataReportEnable() const;
    // 0 not answered yet, 1 allowed, 2 refused.
    std::int32_t getServerSDKWebZKShare() const;
    std::int32_t getThirdAppSDKWebZKShare() const { return sdkWebViewConfigEnable_; }
    bool isAppWithinWhitelistForH5Share() const;
    // Readers of the sign-in road chooser.
    bool commonUseWebLogin() const;
    std::string commonSSOLumioSchema() const;

    const Value& config() const { return config_; }
    void setConfig(Value config) { config_ = std::move(config); }
    const std::optional<std::string>& appid() const { return appid_; }
    void setAppid(std::optional<std::string> appid) { appid_ = std::move(appid); }
    const std::string& iosver() const { return iosver_; }
    const std::string& path() const { return path_; }
    std::int32_t sdkWebViewConfigEnable() const { return sdkWebViewConfigEnable_; }
    void setSdkWebViewConfigEnable(std::int32_t value) { sdkWebViewConfigEnable_ = value; }
    const std::map<std::string, Ref<APIBase>>& apiRequests() const { return apiRequests_; }

    // The configuration in a file's bytes: the defaults with the file's
    // known keys of the right type and range; none (and the reason) for
    // bytes that are no property-list dictionary.
    static std::optional<Value> decodeConfigFile(const Bytes& data, std::string* problem = nullptr);
    // A usable answer: result code 0 and "ret" absent, not a number or 0.
    static bool replyAccepted(const APIResponse& response);
    // Copies the policy answer's known values into the configuration; true
    // when at least one was taken.
    static bool mergePolicyReply(Value& config, const Value& reply);
    // The web-share value of an answer's "subcode" (1 allowed, 2 refused), or none.
    static std::optional<std::int32_t> webShareValue(const Value& reply);

private:
    // Takes the call out of the table; true when the answer is usable.
    bool takeResponse(const Ref<APIResponse>& response);

    Value config_;
    std::optional<std::string> appid_;
    std::string iosver_;
    std::string path_;
    std::int32_t sdkWebViewConfigEnable_ = 2;
    std::map<std::string, Ref<APIBase>> apiRequests_;
};

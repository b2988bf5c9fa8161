/*
 * Builds usage, sign-in, share and monitoring reports as URLs and sends them without waiting for
 * an outcome, and drives an optional analytics component found by class name. The reports first
 * ask ConfigManager whether reporting is enabled, then look up their server's root in the
 * deployment settings. Sign-in, share and statistic reports share one endpoint and the common
 * device fields; action and check reports each have their own. The analytics component is looked
 * up once and kept in a mutex-guarded state. ConfigManager calls back into qsaSetEnable when a
 * server answer arrives.
 */
#include "Common/Util/KWDataReport.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "Common/Tools/KwApiTool.h"
#include "Common/Tools/OAURLEncodingAdditions.h"
#include "Common/Util/ConfigManager.h"
#include "Common/Util/KWQSAComponent.h"
#include "OpenApi/VelmorRequest.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"
#include "uikit/UIDevice.h"

namespace {

constexpr const char* kDataReportTag = "VelmorOpenApi";
constexpr const char* kDataReportQsaClass = "ZNQSA";
// Prefix of the analytics app key.
constexpr const char* kDataReportQsaKeyPrefix = "ZKC";

// checked tells "not looked up yet" from "looked up and absent", which a null component alone
// could not.
struct DataReportQsaState {
    std::mutex mutex;
    bool checked = false;
    Ref<KWQSAComponent> component;
};

DataReportQsaState& dataReportQsa() {
    static DataReportQsaState state;
    return state;
}

std::string dataReportEscape(std::string_view text) { return OAURLEncodingAdditions::URLEncodedString(text); }

// Trailing slashes are cut because the callers append paths that begin with one; "" means no
// server is set.
std::string dataReportRoot(const char* setting) {
    std::string root = DeploymentSettings::shared().string(setting);
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

// Asked anew for each report, so a switch changed by a server answer applies from the next report
// on.
bool dataReportEnabled() { return ConfigManager::GetInstance().isDataReportEnable(); }

// The share core's registration, or the given stand-ins when it holds none.
std::string dataReportOpenId(const char* standIn) {
    const auto& openId = ZKApiDatastore::instance().openId;
    return openId && !openId->empty() ? *openId : std::string(standIn);
}

std::string dataReportAppId(const char* standIn) {
    const auto& appId = ZKApiDatastore::instance().appId;
    return appId && !appId->empty() ? *appId : std::string(standIn);
}

void dataReportSend(const std::string& url, const VelmorParams& params, const std::string& method) {
    // Started and forgotten: the request runs on without anyone holding it.
    VelmorRequest::getRequestWithParams(params, method, {}, url)->connect();
}

// False means that no server is set. True covers both a report handed to the network and reporting
// switched off, so it is no sign of delivery.
bool dataReportAction(const std::string& action, const std::optional<std::string>& appid, std::optional<double> elapsed,
                      const std::optional<std::string>& ver) {
    if (!dataReportEnabled()) return true;
    const std::string root = dataReportRoot("imStatReportRoot");
    if (root.empty()) {
        Log::warning(kDataReportTag, "no statistics report server set");
        return false;
    }
    VelmorParams params{{"strValue", appid.value_or("")},
                        {"nValue", action},
                        {"qver", ver.value_or(KWDataReport::kDefaultVersion)},
                        {"tag", std::string("0")}};
    // "elt" is sent only when a time was given. Fractions are cut, not rounded, so 12.9 goes out
    // as "12"; NaN and infinity go out as "0".
    if (elapsed) {
        const double seconds = std::isfinite(*elapsed) ? std::trunc(*elapsed) : 0;
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", seconds);
        params["elt"] = std::string(text);
    }
    Log::debug(kDataReportTag, "action report " + action);
    dataReportSend(root + "/report/report", params, "GET");
    return true;
}

// The fields travel in the URL even though the method is POST, and the parameter list stays empty.
// query is joined in as it is, so its values must already be escaped; kind serves the log line
// alone.
void dataReportStats(const std::string& query, const char* kind) {
    if (!dataReportEnabled()) return;
    const std::string root = dataReportRoot("imAppSupportRoot");
    if (root.empty()) {
        Log::warning(kDataReportTag, "no app-support server set");
        return;
    }
    Log::debug(kDataReportTag, std::string(kind) + " report");
    dataReportSend(root + "/cgi-bin/appstage/mstats_report?" + query + "&" + KWDataReport::commParamValue(), {},
                   "POST");
}

}  // namespace

bool KWDataReport::reportData(std::int32_t type, const std::string& action, const std::optional<std::string>& appid,
                              const std::optional<std::string>& ver) {
    // Types other than 0 send nothing and still count as success.
    if (type != 0) return true;
    return dataReportAction(action, appid, std::nullopt, ver);
}

bool KWDataReport::reportDataWithTime(std::int32_t type, const std::string& action,
                                      const std::optional<std::string>& appid, double timeInterval,
                                      const std::optional<std::string>& ver) {
    if (type != 0) return true;
    return dataReportAction(action, appid, timeInterval, ver);
}

// Only a missing action gives false. The result of dataReportAction is dropped, so a missing
// server still returns true here, unlike in reportData.
bool KWDataReport::reportBonuliData(const std::optional<std::string>& action, const std::optional<std::string>& appid,
                                    const std::optional<std::string>& ver) {
    if (!action) return false;
    dataReportAction(*action, appid, std::nullopt, ver);
    return true;
}

bool KWDataReport::reportBonuliDataWithTime(const std::optional<std::string>& action,
                                            const std::optional<std::string>& appid, double timeInterval,
                                            const std::optional<std::string>& ver) {
    if (!action) return false;
    dataReportAction(*action, appid, timeInterval, ver);
    return true;
}

// The second argument is not used: report_type is fixed at 1. When the datastore holds no
// registration, the literal texts "appId" and "openid" are sent, so neither field is left empty.
void KWDataReport::cgiLoginReport(std::int32_t result, std::int32_t /*reporttype*/) {
    const std::string query = "platform=2&act_type=5&login_status=0&need_user_auth=0&via=2&uin=1000&app_id=" +
                              dataReportEscape(dataReportAppId("appId")) + "&result=" + std::to_string(result) +
                              "&openid=" + dataReportEscape(dataReportOpenId("openid")) + "&report_type=1";
    dataReportStats(query, "sign-in");
}

// The receiver's number is not passed on; to_uin goes out as 0 whatever the caller gives.
void KWDataReport::cgiShareReport(std::int32_t result, std::int32_t type, std::int32_t totype, std::int32_t acttype,
                                  std::int32_t /*touin*/, std::int32_t reporttype, std::int32_t callsource) {
    const std::string query = "platform=2&type=" + std::to_string(type) + "&to_type=" + std::to_string(totype) +
                              "&act_type=" + std::to_string(acttype) + "&via=2&uin=1000&to_uin=0&call_source=" +
                              std::to_string(callsource) + "&app_id=" + dataReportEscape(dataReportAppId("appId")) +
                              "&result=" + std::to_string(result) +
                              "&openid=" + dataReportEscape(dataReportOpenId("openid")) +
                              "&report_type=" + std::to_string(reporttype);
    dataReportStats(query, "share");
}

// Differs from the share report in its fixed act_type of 18 and in having no type, target or
// call-source fields.
void KWDataReport::cgiStatisticReport(std::int32_t result, std::int32_t reporttype) {
    const std::string query = "platform=2&act_type=18&via=2&uin=1000&to_uin=0&app_id=" +
                              dataReportEscape(dataReportAppId("appId")) + "&result=" + std::to_string(result) +
                              "&openid=" + dataReportEscape(dataReportOpenId("openid")) +
                              "&report_type=" + std::to_string(reporttype);
    dataReportStats(query, "statistic");
}

void KWDataReport::reportCheck(const std::string& cmd, std::int32_t ret, std::int32_t code,
                               const std::optional<std::string>& detail) {
    if (!dataReportEnabled()) return;
    const std::string root = dataReportRoot("imMonitorRoot");
    if (root.empty()) {
        Log::warning(kDataReportTag, "no monitoring server set");
        return;
    }
    // Each value escaped inside the record too, so none adds a field to it.
    std::string record = "result=" + std::to_string(ret) + "&code=" + std::to_string(code) +
                         "&openid=" + dataReportEscape(dataReportOpenId("")) +
                         "&appid=" + dataReportEscape(dataReportAppId(""));
    // Joined unescaped, so detail has to be finished "key=value" pairs whose values are already
    // escaped.
    if (detail && !detail->empty()) record += "&" + *detail;
    record += std::string("&platform=2&sdk_ver=") + kSdkVersion + "&cmd=" + dataReportEscape(cmd) +
              "&os_ver=" + dataReportEscape(KwApiTool::systemVersionString()) +
              "&model_Name=" + dataReportEscape(UIDevice::currentDevice()->model());
    // The whole record is escaped once more to fit into the single data parameter. An openid "a&b"
    // is "a%26b" in the record and "a%2526b" in the URL; the first decoding restores the record,
    // the second the value.
    const std::string url = root + "/code.cgi?domain=" +
                            dataReportEscape(DeploymentSettings::shared().string("imMonitorDomain")) +
                            "&cgi=opensdk&type=0&code=0&time=100&data=" + dataReportEscape(record);
    Log::debug(kDataReportTag, "check report " + cmd);
    dataReportSend(url, {}, "GET");
}

std::string KWDataReport::commParamValue() {
    const auto bundle = NSBundle::mainBundle();
    // A missing bundle, a missing key or a value that is no string reads as "", so every field
    // still appears in the query, if need be empty.
    auto info = [&](const char* key) {
        const Value value = bundle ? bundle->objectForInfoDictionaryKey(key) : Value();
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    return "os_ver=" + dataReportEscape(KwApiTool::systemVersionString()) + "&sdk_ver=" + kSdkVersion +
           "&boundid=" + dataReportEscape(bundle ? bundle->bundleIdentifier() : std::string()) +
           "&app_ver=" + dataReportEscape(info("CFBundleVersion")) +
           "&packagename=" + dataReportEscape(info("CFBundleName"));
}

// The first call does the lookup itself, so asking this also fixes the answer for later calls.
bool KWDataReport::checkHasQSA() { return getQSAConfigInstance() != nullptr; }

// The lookup runs once and a null result is kept as well: a class registered after the first call
// is not noticed until resetForTesting. The lock is held while the component is created, so its
// construction must not call back into this method, as the mutex is not recursive.
Ref<KWQSAComponent> KWDataReport::getQSAConfigInstance() {
    auto& state = dataReportQsa();
    std::lock_guard lock(state.mutex);
    if (!state.checked) {
        state.checked = true;
        // An object of another class registered under that name fails the cast and counts as
        // absent.
        state.component = std::dynamic_pointer_cast<KWQSAComponent>(ClassRegistry::create(kDataReportQsaClass));
    }
    return state.component;
}

void KWDataReport::resetForTesting() {
    auto& state = dataReportQsa();
    std::lock_guard lock(state.mutex);
    state.checked = false;
    state.component = nullptr;
}

// The switch is checked here; start4ZKConnect starts the component whatever the switch says.
void KWDataReport::qsaStart(const std::string& appId) {
    if (dataReportEnabled()) start4ZKConnect(appId);
}

void KWDataReport::start4ZKConnect(const std::string& appId) {
    const auto component = getQSAConfigInstance();
    if (!component) return;
    // 1440 minutes are 24 hours. Period, strategy and channel are set before the start below,
    // whose key for app id "100" is "ZKC100".
    component->setSendPeriodMinutes(1440);
    component->setReportStrategy(5);
    component->setQsaChannel("ZKConnect");
    component->startWithAppkey(std::string(kDataReportQsaKeyPrefix) + appId);
}

// Has no check of the switch, because switching off must reach the component too.
void KWDataReport::qsaSetEnable(bool enable) {
    if (const auto component = getQSAConfigInstance()) component->setStatEnable(enable);
}

void KWDataReport::qsaReportApi(const std::string& apiName) {
    // Comes before the check on purpose: the refresh is also tried while reporting is off, so a
    // server answer can switch it on again.
    ConfigManager::GetInstance().updateConfig();
    if (!dataReportEnabled()) return;
    if (const auto component = getQSAConfigInstance()) component->trackCustomEvent("requireApi", {apiName});
}

// Hands the open id to the component only while reporting is enabled; without a component nothing
// happens.
void KWDataReport::qsaSetAccount(const std::string& openId) {
    if (!dataReportEnabled()) return;
    if (const auto component = getQSAConfigInstance()) component->reportZK(openId);
}

#pragma once
// The IM library's usage reports: fire-and-forget requests telling the
// platform's statistics services which features an app uses and how sign-in
// and sharing ended. Four families: action reports ("imStatReportRoot"),
// sign-in/share/statistic reports ("imAppSupportRoot"), SDK check reports
// ("imMonitorRoot") and calls into an optional analytics component. Every
// value is escaped; nothing is stored or retried; with "DataReportEnable"
// off nothing at all is sent. Class operations only; main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class KWQSAComponent;

class KWDataReport {
public:
    static constexpr const char* kDefaultVersion = "ios.SDK.1.8";
    static constexpr const char* kSdkVersion = "3.1";
    static constexpr const char* kCheckCommandLogin = "LOGIN_CHECK_SDK";

    // Type 0 sends an action report; any other type sends nothing. True
    // unless the report could not be made.
    static bool reportData(std::int32_t type, const std::string& action, const std::optional<std::string>& appid,
                           const std::optional<std::string>& ver = std::nullopt);
    // The timed variant: "elt" carries the whole seconds.
    static bool reportDataWithTime(std::int32_t type, const std::string& action,
                                   const std::optional<std::string>& appid, double timeInterval,
                                   const std::optional<std::string>& ver = std::nullopt);
    // Straight action reports; false and nothing sent without an action code.
    static bool reportBonuliData(const std::optional<std::string>& action, const std::optional<std::string>& appid,
                                 const std::optional<std::string>& ver = std::nullopt);
    static bool reportBonuliDataWithTime(const std::optional<std::string>& action,
                                         const std::optional<std::string>& appid, double timeInterval,
                                         const std::optional<std::string>& ver = std::nullopt);

    static void cgiLoginReport(std::int32_t result, std::int32_t reporttype);
    static void cgiShareReport(std::int32_t result, std::int32_t type, std::int32_t totype, std::int32_t acttype,
                               std::int32_t touin, std::int32_t reporttype, std::int32_t callsource);
    static void cgiStatisticReport(std::int32_t result, std::int32_t reporttype);
    // A non-empty detail selects the layout with detail.
    static void reportCheck(const std::string& cmd, std::int32_t ret, std::int32_t code,
                            const std::optional<std::string>& detail = std::nullopt);
    // "os_ver=…&sdk_ver=…&boundid=…&app_ver=…&packagename=…", values escaped.
    static std::string commParamValue();

    // The optional analytics component (a class registered as "ZNQSA"
    // deriving from KWQSAComponent); absent in this app unless linked in.
    static bool checkHasQSA();
    static Ref<KWQSAComponent> getQSAConfigInstance();
    static void qsaStart(const std::string& appId);
    static void qsaSetEnable(bool enable);
    static void qsaReportApi(const std::string& apiName);
    static void qsaSetAccount(const std::string& openId);
    static void start4ZKConnect(const std::string& appId);
    // Forgets whether the component is present (tests register one).
    static void resetForTesting();
};

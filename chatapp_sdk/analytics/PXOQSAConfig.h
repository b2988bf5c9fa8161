/*
 * Keeps process-wide settings that event encoders read at the moment they write, so a change also
 * affects events created earlier but not yet encoded. Numbers and flags are independent atomics;
 * texts share one mutex and are copied in and out. The configuration holder writes some of them
 * from remote records, and getCustomProperty() leads back to that holder for host properties.
 */
#pragma once
// The analytics settings: fixed defaults, changed by the host and in part by
// the configuration the collector sends back. One shared instance; every
// setting is safe to read and write from any thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "core/ValueFwd.h"

class PXOQSAConfig {
public:
    // The remote "__HIBERNATE__" version is compared with this text, so changing it also changes
    // which remote values switch statistics off.
    static constexpr const char* kSdkVersion = "1.6.2";

    static PXOQSAConfig& getInstance();

    // These getters are single atomic loads. Two settings read one after the other may come from
    // before and after another thread's change.
    bool debugEnable() const { return debugEnable_; }
    void setDebugEnable(bool on) { debugEnable_ = on; }
    std::uint32_t sessionTimeoutSecs() const { return sessionTimeoutSecs_; }
    void setSessionTimeoutSecs(std::uint32_t value) { sessionTimeoutSecs_ = value; }
    std::int32_t reportStrategy() const { return reportStrategy_; }
    // Accepts any number; the range 1 to 7 is checked by the configuration holder for remote
    // values, not here.
    void setReportStrategy(std::int32_t strategy);
    std::uint32_t maxStoreEventCount() const { return maxStoreEventCount_; }
    void setMaxStoreEventCount(std::uint32_t value) { maxStoreEventCount_ = value; }
    std::uint32_t maxLoadEventCount() const { return maxLoadEventCount_; }
    void setMaxLoadEventCount(std::uint32_t value) { maxLoadEventCount_ = value; }
    std::uint32_t minBatchReportCount() const { return minBatchReportCount_; }
    void setMinBatchReportCount(std::uint32_t value) { minBatchReportCount_ = value; }
    std::uint32_t maxSendRetryCount() const { return maxSendRetryCount_; }
    void setMaxSendRetryCount(std::uint32_t value) { maxSendRetryCount_ = value; }
    std::uint32_t sendPeriodMinutes() const { return sendPeriodMinutes_; }
    void setSendPeriodMinutes(std::uint32_t value) { sendPeriodMinutes_ = value; }
    std::uint32_t maxParallelTimingEvents() const { return maxParallelTimingEvents_; }
    void setMaxParallelTimingEvents(std::uint32_t value) { maxParallelTimingEvents_ = value; }
    bool smartReporting() const { return smartReporting_; }
    void setSmartReporting(bool on) { smartReporting_ = on; }
    bool autoExceptionCaught() const { return autoExceptionCaught_; }
    void setAutoExceptionCaught(bool on) { autoExceptionCaught_ = on; }
    std::uint32_t maxReportEventLength() const { return maxReportEventLength_; }
    void setMaxReportEventLength(std::uint32_t value) { maxReportEventLength_ = value; }
    bool statEnable() const { return statEnable_; }
    // Remote settings can only turn this off; going back to true takes a call to this setter or a
    // reset.
    void setStatEnable(bool on) { statEnable_ = on; }
    // The account type keeps the host's full value.
    std::uint32_t accountType() const { return accountType_; }
    // The type, the account name and its extension are stored by separate calls and read
    // separately by PXOQSAAccountEvent::encode(). Set them before the event is encoded, or it can
    // mix old and new parts.
    void setAccountType(std::uint32_t type) { accountType_ = type; }
    // Signed, unlike the other counts, because its default is -1.
    std::int32_t maxSessionStatReportCount() const { return maxSessionStatReportCount_; }
    void setMaxSessionStatReportCount(std::int32_t value) { maxSessionStatReportCount_ = value; }

    // Texts: nullopt when not set.
    std::optional<std::string> appkey() const { return text(appkey_); }
    // As with the other text setters, nullopt clears the field. The value is taken by copy and
    // then moved in, so the caller's text isn't tied to the setting.
    void setAppkey(std::optional<std::string> value) { setText(appkey_, std::move(value)); }
    std::optional<std::string> qsaChannel() const { return text(qsaChannel_); }
    // Passing nullopt leaves the channel unset; it doesn't bring back the default "appstore".
    void setQsaChannel(std::optional<std::string> value) { setText(qsaChannel_, std::move(value)); }
    std::optional<std::string> zk() const { return text(zk_); }
    // Read by the addition event. The account event writes the account name under the same "zk"
    // output key instead, so the two fields are independent here.
    void setZk(std::optional<std::string> value) { setText(zk_, std::move(value)); }
    std::optional<std::string> qsaAccount() const { return text(qsaAccount_); }
    void setQsaAccount(std::optional<std::string> value) { setText(qsaAccount_, std::move(value)); }
    std::optional<std::string> accountExt() const { return text(accountExt_); }
    void setAccountExt(std::optional<std::string> value) { setText(accountExt_, std::move(value)); }
    std::optional<std::string> customerUserID() const { return text(customerUserID_); }
    void setCustomerUserID(std::optional<std::string> value) { setText(customerUserID_, std::move(value)); }
    std::optional<std::string> customerAppVersion() const { return text(customerAppVersion_); }
    void setCustomerAppVersion(std::optional<std::string> value) { setText(customerAppVersion_, std::move(value)); }
    std::optional<std::string> ifa() const { return text(ifa_); }
    void setIfa(std::optional<std::string> value) { setText(ifa_, std::move(value)); }
    std::optional<std::string> pushDeviceToken() const { return text(pushDeviceToken_); }
    void setPushDeviceToken(std::optional<std::string> value) { setText(pushDeviceToken_, std::move(value)); }
    std::optional<std::string> statReportURL() const { return text(statReportURL_); }
    void setStatReportURL(std::optional<std::string> value) { setText(statReportURL_, std::move(value)); }

    // The host-app property of the remote type-2 record, else `fallback`.
    Value getCustomProperty(const std::string& key, const Value& fallback) const;

    // Dotted versions compared number by number ("1.6.10" > "1.6.2"): -1, 0, 1.
    static int compareVersions(const std::string& a, const std::string& b);

    // Back to the defaults (tests).
    void resetForTesting();

private:
    // Private, so getInstance() is the way to the one object; it fills the fields through
    // resetForTesting().
    PXOQSAConfig();
    // Takes a reference to one of the text members below and copies it only once the lock is held.
    // Pass no other text, since textMutex_ guards just those members.
    std::optional<std::string> text(const std::optional<std::string>& field) const;
    void setText(std::optional<std::string>& field, std::optional<std::string> value);

    // These atomics have no initialisers. A new setting must also get its default in
    // resetForTesting(), which the constructor relies on.
    std::atomic<bool> debugEnable_;
    std::atomic<std::uint32_t> sessionTimeoutSecs_;
    std::atomic<std::int32_t> reportStrategy_;
    std::atomic<std::uint32_t> maxStoreEventCount_;
    std::atomic<std::uint32_t> maxLoadEventCount_;
    std::atomic<std::uint32_t> minBatchReportCount_;
    std::atomic<std::uint32_t> maxSendRetryCount_;
    std::atomic<std::uint32_t> sendPeriodMinutes_;
    std::atomic<std::uint32_t> maxParallelTimingEvents_;
    std::atomic<bool> smartReporting_;
    std::atomic<bool> autoExceptionCaught_;
    std::atomic<std::uint32_t> maxReportEventLength_;
    std::atomic<bool> statEnable_;
    std::atomic<std::uint32_t> accountType_;
    std::atomic<std::int32_t> maxSessionStatReportCount_;

    // Mutable for the const getters. It isn't recursive, so code that holds it must not call a
    // text getter or setter.
    mutable std::mutex textMutex_;
    std::optional<std::string> appkey_, qsaChannel_, zk_, qsaAccount_, accountExt_, customerUserID_,
        customerAppVersion_, ifa_, pushDeviceToken_, statReportURL_;
};

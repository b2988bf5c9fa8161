/*
 * Holds the defaults and the less trivial accessors of the shared settings. Construction and the
 * test reset run the same code, so there is one list of defaults. Text fields go through a pair of
 * locked helpers, while host properties are looked up in the configuration holder.
 */
#include "analytics/PXOQSAConfig.h"

#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSALog.h"
#include "core/Value.h"

PXOQSAConfig& PXOQSAConfig::getInstance() {
    static PXOQSAConfig config;
    return config;
}

PXOQSAConfig::PXOQSAConfig() { resetForTesting(); }

void PXOQSAConfig::resetForTesting() {
    debugEnable_ = false;
    sessionTimeoutSecs_ = 30;
    reportStrategy_ = 3;
    maxStoreEventCount_ = 1024;
    maxLoadEventCount_ = 30;
    minBatchReportCount_ = 30;
    maxSendRetryCount_ = 3;
    sendPeriodMinutes_ = 1440;
    maxParallelTimingEvents_ = 1024;
    smartReporting_ = true;
    autoExceptionCaught_ = true;
    maxReportEventLength_ = 4096;
    statEnable_ = true;
    accountType_ = 0;
    maxSessionStatReportCount_ = -1;
    // From here on the text fields change, which needs the lock; the numbers and flags above are
    // atomics.
    std::lock_guard<std::mutex> lock(textMutex_);
    appkey_ = zk_ = qsaAccount_ = accountExt_ = customerUserID_ = customerAppVersion_ = ifa_ = pushDeviceToken_ =
        statReportURL_ = std::nullopt;
    qsaChannel_ = "appstore";
}

void PXOQSAConfig::setReportStrategy(std::int32_t strategy) {
    reportStrategy_ = strategy;
    PXOQSALog::debug("current reportStrategy: " + std::to_string(strategy));
}

std::optional<std::string> PXOQSAConfig::text(const std::optional<std::string>& field) const {
    std::lock_guard<std::mutex> lock(textMutex_);
    return field;
}

void PXOQSAConfig::setText(std::optional<std::string>& field, std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(textMutex_);
    field = std::move(value);
}

// Falls back when the holder doesn't exist yet or lacks the key. A property that is present as
// JSON null counts as found and is returned as null.
Value PXOQSAConfig::getCustomProperty(const std::string& key, const Value& fallback) const {
    auto* holder = PXOQSADataConfigHolder::getInstance();
    if (!holder) return fallback;
    auto value = holder->getAppProperty(key);
    return value ? *value : fallback;
}

int PXOQSAConfig::compareVersions(const std::string& a, const std::string& b) {
    auto component = [](const std::string& text, std::size_t& at) {
        unsigned long value = 0;
        // Non-digits are skipped, so "6b2" reads as 62. Digits stop counting after nine
        // significant ones, which keeps the value within 32 bits.
        for (; at < text.size() && text[at] != '.'; ++at)
            if (text[at] >= '0' && text[at] <= '9' && value < 100000000ul) value = value * 10 + static_cast<unsigned long>(text[at] - '0');
        // Steps over the dot, or past the end, where later calls yield 0; "1.6" and "1.6.0"
        // therefore compare equal.
        ++at;
        return value;
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const unsigned long x = component(a, i), y = component(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

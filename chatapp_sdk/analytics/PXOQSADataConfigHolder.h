#pragma once
// The two remote configuration records: the library's own (type 1, applied
// to the settings) and the host app's properties (type 2). Newer records
// from the collector's replies replace them and are kept in the store.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/PXOQSADataConfig.h"
#include "core/ValueFwd.h"

class PXOQSADataConfigHolder {
public:
    // Made once: applies the stored records, then runs the block.
    static PXOQSADataConfigHolder& initSingleton(const std::function<void()>& applied);
    // Nothing before initSingleton.
    static PXOQSADataConfigHolder* getInstance();

    std::optional<Value> getAppProperty(const std::string& key) const;
    void setConfig(const PXOQSADataConfig& config);
    std::optional<PXOQSADataConfig> getConfig(std::uint32_t type) const;
    void updateConfig(const Value& dictionary, std::uint32_t type);
    // A reply to one of our own batches.
    void updateOnlineConfig(const Value& reply);
    // "cfg": {"1": {"v": …}, "2": {"v": …}}, each empty for a record not held.
    void encode(Value& object) const;

    static void resetForTesting();

private:
    PXOQSADataConfigHolder();
    ~PXOQSADataConfigHolder();
    void applyLibrarySettings(const Value& settings);

    mutable std::mutex mutex_;
    std::optional<PXOQSADataConfig> sdkCfg_;
    std::optional<PXOQSADataConfig> appCfg_;
    std::unique_ptr<Value> appProperties_;
};

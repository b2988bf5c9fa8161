// The configuration part of a collector reply: the records of "cfg" decoded
// and applied to the settings (strategy, hibernation, kill switch, id lists),
// whatever kinds the values have.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSADataConfig.h"
#include "analytics/PXOQSADataConfigHolder.h"
#include "analytics/PXOQSAHelper.h"
#include "core/JsonReader.h"
#include "core/Sandbox.h"
#include "core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PXOQSADataConfigHolder& holder = []() -> PXOQSADataConfigHolder& {
        Sandbox::setRoot(std::filesystem::temp_directory_path() / "analytics_remote_config_fuzz");
        return PXOQSADataConfigHolder::initSingleton(nullptr);
    }();
    auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply || !reply->is_object()) return 0;
    const auto cfg = reply->find("cfg");
    if (cfg == reply->end() || !cfg->is_object()) return 0;
    for (const char* type : {"1", "2"}) {
        const auto entry = cfg->find(type);
        if (entry == cfg->end()) continue;
        PXOQSADataConfig config;
        if (!config.decode(*entry)) continue;
        config.type = type[0] == '1' ? 1 : 2;
        holder.setConfig(config);
    }
    // Every run starts from the same settings.
    PXOQSAConfig::getInstance().resetForTesting();
    PXOQSAHelper::getInstance().setQSAEnableFlag(true);
    return 0;
}

#pragma once
// One timed call of an interface, as the statistic event reports it.
#include <cstdint>
#include <optional>
#include <string>

struct PXOQSAAppMonitorStat {
    std::optional<std::string> interface;  // required for the statistic to be reported
    std::uint32_t requestPackageSize = 0;
    std::uint32_t responsePackageSize = 0;
    std::uint64_t consumedMilliseconds = 0;
    std::int32_t returnCode = 0;
    std::int32_t resultType = 0;
    std::uint32_t sampling = 0;  // 0 means 1
};

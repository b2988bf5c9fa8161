// The presence service's reply as the presence task reads it: any bytes, for
// up to four asked numbers (the first byte says how many). Only asked numbers
// come back, each "YES" or "NO".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZKApi/Task/ZKApiTaskGetZKUinOnlineStatues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<std::string> all{"10001", "10002", "2207361418", "10001"};
    const std::vector<std::string> uins(all.begin(), all.begin() + (data[0] % 5));
    const Bytes reply(data + 1, data + size);
    const auto states = ZKApiTaskGetZKUinOnlineStatues::statesFromReply(reply, uins);
    if (states.size() > uins.size()) __builtin_trap();
    for (const auto& [uin, state] : states) {
        bool asked = false;
        for (const auto& u : uins) asked = asked || u == uin;
        if (!asked || (state != "YES" && state != "NO")) __builtin_trap();
    }
    return 0;
}

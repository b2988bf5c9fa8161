// The league server's ranking replies: any bytes give a ranking or nothing,
// never a crash, and every team of a ranking is there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "gamedata/OVClansRankModelRsp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto parsed = JsonReader::parse(text, &problem);
    if (!parsed) return 0;
    if (auto ranking = ModelMapper::modelOfClass<OVClansRankModelRsp>(*parsed)) {
        for (const auto& clan : ranking->data) {
            if (!clan) __builtin_trap();
            (void)clan->logoIdUrl();
        }
    }
    return 0;
}

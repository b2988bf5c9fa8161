// The scripted chat player's reading of what arrives on its broker topic.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Value.h"
#include "demo-server/DemoChatPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static demo::DemoChatPlayer* player = [] {
        demo::DemoChatPlayer::Config config;
        config.accountUid = 7001;
        config.playerUid = 7002;
        config.clock = [] { return 1.8e9; };
        return new demo::DemoChatPlayer(config);
    }();
    player->answerTo(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

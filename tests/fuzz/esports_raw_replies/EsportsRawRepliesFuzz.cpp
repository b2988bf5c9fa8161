// The esports decoders of raw replies, for any JSON: the sign-in, the store
// switch, the block list, the red-packet state and the status/message
// helpers. Each gives a result or refuses, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "esports/api/OVMatchApiClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    OVMatchApiClient::loginAcceptedFromReply(*reply);
    OVMatchApiClient::loginRefusedInReply(*reply);
    OVMatchApiClient::storeOpenFromReply(*reply);
    OVMatchApiClient::blockResultFromReply(*reply, "data.blockUser.status");
    OVMatchApiClient::blacklistFromReply(*reply);
    OVMatchApiClient::redPacketStatusFromReply(*reply);
    for (const char* key : {"data.SendRedPacket.status", "data.updateUserInformation.status", "status", ""}) {
        const auto decoded = OVEsportGraphQL::decodeStatusReply(*reply, key, OVEsportGraphQL::messageKeyOf(key));
        if (decoded && !reply->is_object()) __builtin_trap();
    }
    return 0;
}

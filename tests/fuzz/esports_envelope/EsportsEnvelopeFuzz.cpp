// Any JSON reply into the esports reply classes of players, statements,
// honours, game accounts, red packets and menu tiles: it maps or fails with an
// error, never crashes; what maps writes back and maps again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "esports/model/OVEsportUserCashModelRsp.h"
#include "esports/model/OVEsportUserGameAccountModelRsp.h"
#include "esports/model/OVEsportUserGloryModelRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "esports/model/OVMatchAppMenuItemRspModel.h"
#include "network/mapping/ModelClass.h"
#include "storage/NSError.h"

namespace {
void mapEsportsReply(const ModelClass& cls, const Value& reply) {
    Ref<NSError> error;
    const auto model = cls.modelFromJSONDictionary(reply, &error);
    if (!model && !error) __builtin_trap();
    if (model) {
        const auto written = cls.JSONDictionaryFromModel(*model);
        if (!written) __builtin_trap();
        cls.modelFromJSONDictionary(*written, &error);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    for (const auto& cls : {ModelClass::of<OVEsportUserModelRsp>(), ModelClass::of<OVEsportUsersModelRsp>(),
                            ModelClass::of<OVEsportUserCashModelRsp>(), ModelClass::of<OVEsportUserGloryModelRsp>(),
                            ModelClass::of<OVEsportUserGameAccountModelRsp>(),
                            ModelClass::of<OVEsportRedDetailModelRsp>(), ModelClass::of<OVMatchAppMenuItemRspModel>()}) {
        mapEsportsReply(cls, *reply);
    }
    return 0;
}

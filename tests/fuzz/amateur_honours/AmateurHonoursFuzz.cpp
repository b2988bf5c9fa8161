// A page of honours as the honours page shows it: any reply maps or fails
// cleanly, and an honour's sentence exists exactly when it names a match and
// starts with the wording of the page it is on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/amateur/OVEsportGloryCell.h"
#include "esports/model/OVEsportUserGloryModel.h"
#include "esports/model/OVEsportUserGloryModelDataRsp.h"
#include "esports/model/OVEsportUserGloryModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "uikit/NSAttributedString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    auto rsp = ModelMapper::modelOfClass<OVEsportUserGloryModelRsp>(*reply);
    if (!rsp || !rsp->data) return 0;
    for (const auto& glory : rsp->data->gloryUsers) {
        if (!glory) __builtin_trap();
        for (const bool mine : {true, false}) {
            const auto text = OVEsportGloryCell::gloryTextOf(*glory, mine);
            if (bool(text) != bool(glory->unprofessionalGame)) __builtin_trap();
            if (text && text->string().rfind(mine ? "我参与 " : "TA参与 ", 0) != 0) __builtin_trap();
        }
    }
    return 0;
}

// The chat-app library's reading of the records the chat app leaves on the
// pasteboards: any bytes as the property list, each entry read as a record
// and turned into the requests, responses and messages it may hold.
#include <cstddef>
#include <cstdint>

#include "Format/AppCommunicateData.h"
#include "Util/ParlaApiUtil.h"
#include "core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto list = ParlaApiUtil::propertyListFromData(Bytes(data, data + size));
    if (!list || !list->is_object()) return 0;
    for (const auto& entry : list->items()) {
        const auto record = New<AppCommunicateData>(entry.value());
        record->DataToReq();
        record->DataToResp();
        record->mediaMessage();
        record->mediaInternalMessage();
        record->authRequest();
        record->authResp();
        record->textMessage();
    }
    return 0;
}

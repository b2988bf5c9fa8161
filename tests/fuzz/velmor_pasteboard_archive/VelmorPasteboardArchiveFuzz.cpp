// The IM library's reading of archives from the shared boards: messages,
// share objects, the board lists, plugin records, version-1 messages and the
// app switch's answers (a dictionary, its archived response), each admitting
// only its own classes, for any bytes.
#include <cstddef>
#include <cstdint>

#include "core/Bytes.h"
#include "OpenApi/OpenApi.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIPasteboard.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiObjectCoderImpl.h"
#include "ZKApi/Store/ZKDataArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    ZKApiMessage::unarchive(bytes);
    ZKApiObjectCoderImpl::unarchive(bytes);
    if (auto list = NSKeyedUnarchiver::unarchivedObjectOfClasses<ZKDataArray>({"ZKDataArray"}, bytes)) {
        list->objectArray({"ZKPluginMetadata", "ZKApiAdItem"});
    }
    NSKeyedUnarchiver::unarchivedObjectOfClasses(
        {"VelmorApiReq", "VelmorApiResp", "VelmorBaseMessageObj", "VelmorTextMessageObjV1", "VelmorImageMessageObjV1",
         "VelmorAudioMessageObjV1", "VelmorVideoMessageV1", "VelmorImageAndVideoMessageObjV1"},
        bytes);
    auto general = UIPasteboard::generalPasteboard();
    general->setData(bytes, "com.velmor.fuzz");
    if (auto answer = OpenApi::getDictionaryFromGeneralPasteBoard("com.velmor.fuzz")) OpenApi::responseFromReply(*answer);
    return 0;
}

// A notice list's stored first page (a reply read back from the feed cache):
// any bytes, read as JSON, give rows of the list's row class or none, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "community/model/OVTweetMessageNoReadOfDynamicModel.h"
#include "community/model/OVTweetMessageOfAtMeBoardModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/mapping/ModelClass.h"
#include "userhome/message/OVMessageBaseVC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ModelClass classes[] = {ModelClass::of<OVTweetMessageOfAtMeBoardModel>(),
                                  ModelClass::of<OVTweetMessageNoReadOfDynamicModel>(),
                                  ModelClass::of<OVTweetMessageOfBoardCommentModel>()};
    const Value reply = JsonReader::parse(text).value_or(Value());
    for (const auto& rowClass : classes) {
        for (const auto& row : OVMessageBaseVC::rowsFromCachedReply(reply, rowClass)) {
            if (!row) __builtin_trap();
        }
    }
    return 0;
}

// Any bytes as a reply to the comment list: read as JSON, mapped onto the
// list's reply, written back and read again; every comment is turned into
// the texts its row and the comment bar show.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/comment/OVEsportGuessCommentToolbar.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "network/mapping/ModelMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto reply = JsonReader::parse(text, &problem);
    if (!reply) return 0;
    auto rsp = ModelMapper::modelOfClass<OVEsportGuessCommentModelRsp>(*reply);
    if (!rsp) return 0;
    ModelMapper::modelOfClass<OVEsportGuessCommentModelRsp>(ModelMapper::JSONDictionaryFromModel(*rsp));
    if (!rsp->data) return 0;
    for (const auto& comment : rsp->data->datas) {
        if (!comment) continue;
        OVEsportGuessCommCell::displayText(*comment);
        OVEsportGuessCommCell::likesTitle(comment->likes);
        OVEsportGuessCommentToolbar::commentNumText(comment->likes);
    }
    return 0;
}

/*
 * Supplies the request parameters, the row class and the notice contents for the system's gift
 * notices, and registers a builder that creates the screen for in-app jumps. Loaded models are
 * read back from dataArray() by row.
 */
#include "userhome/message/OVGiftSystemMessageVC.h"

#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"

OV_REGISTER_CLASS(OVGiftSystemMessageVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVGiftSystemMessageVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVGiftSystemMessageVC>());
});
}  // namespace

Value OVGiftSystemMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_8ParamsWithStart(start, limit);
}

ModelClass OVGiftSystemMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfSystemSendGiftModel>(); }

// A row outside the list or a model of another class gives nullopt. The range check runs on the
// signed row, before the cast to size_t could wrap a negative one.
std::optional<std::pair<std::string, std::int64_t>> OVGiftSystemMessageVC::noticeAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return std::nullopt;
    auto notice =
        std::dynamic_pointer_cast<OVTweetMessageOfSystemSendGiftModel>(dataArray()[static_cast<std::size_t>(row)]);
    if (!notice) return std::nullopt;
    return std::make_pair(notice->content, notice->time);
}

// Any reply read as the gift, charm and red-packet screens read theirs: the
// catalogue, the points, the charm lists and orders, the charm numbers, the
// packet detail and the bill; each maps or is refused with an error, and what
// maps can be shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/model/OVTweetGiftModelRsp.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModel.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModelRsp.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModelRsp.h"
#include "community/model/OVTweetGiftOtherSendOrderModelRsp.h"
#include "community/model/OVGiftUserPropertyModelRsp.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "esports/model/OVEsportUserCashModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "social/charm/OVCharmDetailHeaderView.h"
#include "social/gift/OVGiftTexts.h"
#include "storage/NSError.h"

namespace {

template <class Rsp>
Ref<Rsp> giftCharmRepliesMap(const Value& reply) {
    Ref<NSError> error;
    auto model = ModelMapper::modelOfClass<Rsp>(reply, &error);
    if (!model && !error) __builtin_trap();
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    if (const auto gifts = giftCharmRepliesMap<OVTweetGiftModelRsp>(*reply)) {
        for (const auto& gift : gifts->data) {
            if (!gift) continue;
            OVGiftTexts::priceBadge(*gift);
            OVGiftTexts::priceLine(*gift);
            OVGiftTexts::charmLine(*gift);
        }
    }
    giftCharmRepliesMap<OVGiftUserPropertyModelRsp>(*reply);
    giftCharmRepliesMap<OVTweetGiftOtherSendOrderModelRsp>(*reply);
    giftCharmRepliesMap<OVTweetGiftOtherSendOrderDetailModelRsp>(*reply);
    if (const auto charm = giftCharmRepliesMap<OVTweetGiftOtherSendCharmOrderModelRsp>(*reply); charm && charm->data) {
        OVCharmDetailHeaderView::charmText(charm->data->total_charm);
        OVCharmDetailHeaderView::rankText(charm->data->total_rank);
    }
    giftCharmRepliesMap<OVEsportRedDetailModelRsp>(*reply);
    giftCharmRepliesMap<OVEsportUserCashModelRsp>(*reply);
    return 0;
}

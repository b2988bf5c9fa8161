/*
 * Fills the signed-in player's own row in two stages. fillFromRanks looks for the player's uid
 * among the entries and, when it is found, shows that entry. Otherwise it shows the account's own
 * name and picture and returns false, and the caller passes a figure to showEarnings: setMyData
 * sums the orders, setMySepecialOrder takes the total of the history record.
 */
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessDetailMyOrderCell);

namespace {

constexpr const char* kMyOrderOwnColor = "0xee901c";
constexpr const char* kMyOrderLossColor = "0x4ba255";

}  // namespace

void OVEsportGuessDetailMyOrderCell::setupLayout() {
    // The base call comes first because it creates the labels recoloured below.
    OVEsportGuessListLittleCell::setupLayout();
    const auto own = UIColor_HexString::colorWithHexString(kMyOrderOwnColor);
    rank()->setTextColor(own);
    name()->setTextColor(own);
    income()->setTextColor(own);
}

bool OVEsportGuessDetailMyOrderCell::fillFromRanks(const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks) {
    auto me = OVPostApiData::sharedInstance()->userInfo();
    const std::int64_t myUid = me ? me->uid : 0;
    // With nobody signed in the loop is skipped, so the fallback uid of 0 can never match an
    // entry.
    for (std::size_t p = 0; me && p < ranks.size(); ++p) {
        const auto& entry = ranks[p];
        if (!entry || !entry->user || entry->user->uid != myUid) continue;
        // The place is the position in the list, so the entries must come best first: a match at
        // index 4 shows "5". Null entries passed over on the way still count.
        rank()->setText(std::to_string(p + 1));
        // No medal on the own row, even among the first three.
        setRankImageViewWithImage(nullptr);
        name()->setText(entry->user->name);
        UIImageView_WebCache::setImageWithURL(iconView(), entry->user->avatar,
                                              UIImage_Orvyn::ovImageNamed("personal_default_profile"));
        income()->setText(entry->earn);
        return true;
    }
    // The earnings label is left alone from here on; returning false tells the caller to fill it.
    rank()->setText("未上榜");
    setRankImageViewWithImage(nullptr);
    UIImageView_WebCache::setImageWithURL(iconView(), me ? me->photoUrl : std::string(),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    name()->setText(me ? me->userName : std::string());
    return false;
}

void OVEsportGuessDetailMyOrderCell::showEarnings(float earnings) {
    // A net loss shows as "0" in its own colour; the amount lost is not displayed.
    if (earnings < 0) {
        income()->setTextColor(UIColor_HexString::colorWithHexString(kMyOrderLossColor));
        income()->setText("0");
        return;
    }
    // Set again each time, since a reused row may last have shown a loss.
    income()->setTextColor(UIColor_HexString::colorWithHexString(kMyOrderOwnColor));
    // Rounded down to a whole number before formatting: 12.7 is passed on as 12.
    income()->setText(OVMatchGuessApi::oddsText(std::floor(earnings)));
}

// Touches no labels. An empty list gives 0, as does one with nothing but null orders or bets that
// have not ended.
float OVEsportGuessDetailMyOrderCell::earningsOfOrders(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    float total = 0;
    for (const auto& order : orders) {
        if (!order) continue;
        const float stake = order->odds * static_cast<float>(order->money);
        const std::string chosen = order->option ? order->option->betOptionId : std::string();
        bool correct = false;
        if (order->bet && order->bet->status != OVEsportBetModel::kStatusEnded) {
            // Not settled: neither won nor lost yet.
            continue;
        }
        if (order->bet) {
            // When the order has its bet, the mark in the bet's option list decides, and the one
            // on the order's own option is not read.
            for (const auto& option : order->bet->betOptions) {
                // Options without an id are skipped, or an order without a chosen option, whose id
                // is also empty, would match them.
                if (!option || option->betOptionId.empty()) continue;
                if (option->betOptionId == chosen) {
                    correct = option->isCorrect;
                    break;
                }
            }
        } else if (order->option) {
            // The player's history lists orders without their bet; the
            // chosen option carries its own mark there.
            correct = order->option->isCorrect;
        }
        // A correct order of 100 at odds 1.5 adds 150 and a wrong one of 30 at odds 2 takes away
        // 60, for a total of 90.
        total += correct ? stake : -stake;
    }
    return total;
}

void OVEsportGuessDetailMyOrderCell::setMyData(const std::vector<Ref<OVEsportOrderModel>>& orders,
                                               const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks) {
    // Worked out here, at once: a figure arriving later could land on a row
    // the table has handed to another entry meanwhile.
    if (!fillFromRanks(ranks)) showEarnings(earningsOfOrders(orders));
}

void OVEsportGuessDetailMyOrderCell::setMySepecialOrder(const Ref<OVEsportMyBetHistoryModelDataRsp>& record,
                                                        const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks) {
    // A missing record counts as 0, which is not below zero and so shows in the ordinary colour.
    if (!fillFromRanks(ranks)) showEarnings(record ? static_cast<float>(record->totalEarn) : 0.0f);
}

#pragma once
// The signed-in player's own row under a bet's rich list: the place, name,
// avatar and earnings of the player's entry when the player is ranked;
// otherwise "未上榜" with the player's own name and avatar and the earnings
// taken from the history record or worked out from the orders.
#include <vector>

#include "esports/betinfo/OVEsportGuessListLittleCell.h"

class OVEsportEarnestRanksModel;
class OVEsportMyBetHistoryModelDataRsp;
class OVEsportOrderModel;

class OVEsportGuessDetailMyOrderCell : public OVEsportGuessListLittleCell {
public:
    using OVEsportGuessListLittleCell::OVEsportGuessListLittleCell;

    void setupLayout() override;
    void setMyData(const std::vector<Ref<OVEsportOrderModel>>& orders,
                   const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks);
    void setMySepecialOrder(const Ref<OVEsportMyBetHistoryModelDataRsp>& record,
                            const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks);

    // Each order's odds × money, added when its option is marked correct in
    // the bet's option list and taken away otherwise; orders of a bet not
    // ended yet count nothing.
    static float earningsOfOrders(const std::vector<Ref<OVEsportOrderModel>>& orders);

private:
    // False when the player is not among the ranks (the row then shows
    // "未上榜" and waits for its earnings figure).
    bool fillFromRanks(const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks);
    void showEarnings(float earnings);
};

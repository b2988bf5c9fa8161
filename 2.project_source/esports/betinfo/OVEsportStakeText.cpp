/*
 * Turns an order, its bet and its option into the texts, icons and colours of a stake row. The
 * functions keep no state, and the ones taking a Ref to a bet or an option accept null.
 */
#include "esports/betinfo/OVEsportStakeText.h"

#include "6_util/OVStrUtil.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/NSAttributedString.h"

OVEsportStakeText::Currency OVEsportStakeText::currencyOf(std::int64_t cost) {
    // The icon size and the amount colour travel with the image name, so a row can't mix the two
    // currencies. A cost of 0 gives the 30 by 16 icon.
    if (cost != 0) return {"match_guess_hun_bi", {19, 18}, "ef7000"};
    return {"match_guess_support_money", {30, 16}, "36a6fa"};
}

std::string OVEsportStakeText::amountText(std::int64_t money) { return "x" + std::to_string(money); }

std::string OVEsportStakeText::optionPrefix(const Ref<OVEsportBetOptionModel>& option) {
    if (!option) return " | ";
    // The title wins over the team: title "Over" with team "A" gives "Over | ", and an empty title
    // gives "A | ".
    if (!option->title.empty()) return option->title + " | ";
    if (option->team) return option->team->name + " | ";
    return " | ";
}

Ref<NSAttributedString> OVEsportStakeText::optionWithOdds(const Ref<OVEsportBetOptionModel>& option, float odds) {
    // The three lists run in parallel: text, size and colour at one index belong together, so a
    // new piece needs an entry in each.
    return OVStrUtil::genAttributeStringWithStrs(std::vector<std::string>{optionPrefix(option),
                                                                          OVMatchGuessApi::oddsText(odds)},
                                                 std::vector<std::string>{"13", "13"},
                                                 std::vector<std::string>{"333333", "d82a0f"});
}

std::int64_t OVEsportStakeText::shownEarnings(const OVEsportOrderModel& order, const Ref<OVEsportBetModel>& bet) {
    return order.shownReturnWithBet(bet.get());
}

std::optional<std::string> OVEsportStakeText::earningsColor(const Ref<OVEsportBetModel>& bet, bool correct) {
    // A missing bet counts as not started, so it gets 0xd82a0f whatever the outcome flag says.
    const std::int64_t status = bet ? bet->status : OVEsportBetModel::kStatusNotStarted;
    switch (status) {
        case OVEsportBetModel::kStatusOpen:
        case OVEsportBetModel::kStatusNotStarted:
        case OVEsportBetModel::kStatusCancelled:
            return "0xd82a0f";
        case OVEsportBetModel::kStatusSettling:
        case OVEsportBetModel::kStatusEnded:
            // The option's outcome matters only in these two states; the states above use one
            // colour for both outcomes.
            return correct ? "0xd82a0f" : "0x4ba255";
        default:
            return std::nullopt;
    }
}

#pragma once
// What the rows of a player's stakes show, shared by the bet detail's
// "竞猜历史" rows and the guess record's stake rows: the option with its
// odds, the currency icon and amount colour, and the earnings with their
// colour by the bet's state and the option's outcome.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class NSAttributedString;
class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportOrderModel;

class OVEsportStakeText {
public:
    struct Currency {
        const char* image;
        CGSize iconSize;
        const char* amountColor;
    };
    // Any cost other than 0 is soul coins.
    static Currency currencyOf(std::int64_t cost);
    // "x100" for a stake of 100.
    static std::string amountText(std::int64_t money);
    // The option's title, else its team's name, then " | "; just " | " for
    // an option with neither.
    static std::string optionPrefix(const Ref<OVEsportBetOptionModel>& option);
    // The prefix in 0x333333 and the odds in 0xd82a0f, both 13 points.
    static Ref<NSAttributedString> optionWithOdds(const Ref<OVEsportBetOptionModel>& option, float odds);
    // The figure shown: the estimate, or 0 for a losing option of a settled bet.
    static std::int64_t shownEarnings(const OVEsportOrderModel& order, const Ref<OVEsportBetModel>& bet);
    // The earnings colour for the bet's state; none leaves it as it was.
    static std::optional<std::string> earningsColor(const Ref<OVEsportBetModel>& bet, bool correct);
};

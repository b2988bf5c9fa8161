#pragma once
// The earnings ranking's own figures: the player's total earnings in soul
// coins and their place ("未上榜" until filled); the rate header's two lines
// without its explanation.
#include <optional>
#include <string>

#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"

class OVEsportGuessListHeaderView : public OVEsportGuessRateListHeaderView {
public:
    explicit OVEsportGuessListHeaderView(const CGRect& frame = CGRect()) : OVEsportGuessRateListHeaderView(frame) {}

    // "%@ 魂币" with the earnings; "%@ 名" with the place, or "暂无排名".
    void setIncome(const std::string& income, const std::optional<std::string>& rank);

protected:
    void didInit() override;
};

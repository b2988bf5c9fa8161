#pragma once
// The earnings ranking's own figures: the player's total earnings in soul
// coins and their place ("未上榜" until filled).
#include <optional>
#include <string>

#include "base/OVView.h"

class UILabel;

class OVEsportGuessListHeaderView : public OVView {
public:
    explicit OVEsportGuessListHeaderView(const CGRect& frame = CGRect()) : OVView(frame) {}

    // "%@ 魂币" with the earnings; "%@ 名" with the place, or "暂无排名".
    void setIncome(const std::string& income, const std::optional<std::string>& rank);

    const Ref<UILabel>& topTitle() const { return topTitle_; }
    const Ref<UILabel>& topText() const { return topText_; }
    const Ref<UILabel>& bottomTitle() const { return bottomTitle_; }
    const Ref<UILabel>& bottomText() const { return bottomText_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> topTitle_;
    Ref<UILabel> topText_;
    Ref<UILabel> bottomTitle_;
    Ref<UILabel> bottomText_;
};

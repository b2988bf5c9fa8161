#pragma once
// The table header of a ranking page: the player's own value and place and
// the explanation of the ranking kind.
#include <optional>
#include <string>

#include "base/OVView.h"

class UILabel;

class OVEsportGuessRateListHeaderView : public OVView {
public:
    explicit OVEsportGuessRateListHeaderView(const CGRect& frame = CGRect()) : OVView(frame) {}

    // Titles and explanation of the kind; another kind keeps the titles and
    // empties the explanation.
    void setRankType(int type);
    // The value text, and the place ("%@ 名") or "暂无排名".
    void setRankInfo(const std::string& value, const std::optional<std::string>& rank);
    // The rate as "%.1f%%" of rate × 100, and the place as above.
    void setRateIncome(float rate, const std::optional<std::string>& rank);

    // rate × 100 as "%.1f%%".
    static std::string rateText(float rate);
    static std::string getDescForType(int type);
    // The explanation's height at the screen's width less 30; 0 when empty.
    static float getHeightWithType(int type);
    static float getHeight();

    const Ref<UILabel>& topTitle() const { return topTitle_; }
    const Ref<UILabel>& topText() const { return topText_; }
    const Ref<UILabel>& bottomTitle() const { return bottomTitle_; }
    const Ref<UILabel>& bottomText() const { return bottomText_; }
    const Ref<UILabel>& descText() const { return descText_; }

protected:
    void didInit() override;

private:
    Ref<UILabel> topTitle_;
    Ref<UILabel> topText_;
    Ref<UILabel> bottomTitle_;
    Ref<UILabel> bottomText_;
    Ref<UILabel> descText_;
};

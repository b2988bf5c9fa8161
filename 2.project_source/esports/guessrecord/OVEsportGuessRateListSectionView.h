#pragma once
// The column titles over the rate-of-return ranking: place, nickname, and
// from the right edge rate of return, win rate and number of guesses.
#include "base/OVView.h"

class UILabel;

class OVEsportGuessRateListSectionView : public OVView {
public:
    explicit OVEsportGuessRateListSectionView(const CGRect& frame = CGRect()) : OVView(frame) {}

    const Ref<OVView>& bottomView() const { return bottomView_; }
    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& count() const { return count_; }
    const Ref<UILabel>& guessRate() const { return guessRate_; }
    const Ref<UILabel>& incomeRate() const { return incomeRate_; }
    const Ref<UIView>& topView() const { return topView_; }

protected:
    void didInit() override;

private:
    void setupLayout();

    Ref<OVView> bottomView_;
    Ref<UILabel> rank_;
    Ref<UILabel> name_;
    Ref<UILabel> count_;
    Ref<UILabel> guessRate_;
    Ref<UILabel> incomeRate_;
    Ref<UIView> topView_;
};

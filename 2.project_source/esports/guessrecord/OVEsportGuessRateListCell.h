#pragma once
// One player of the rate-of-return ranking: the ranking row's avatar, badge
// or medal and name, then three 60-point columns from the right: number of
// guesses, win rate and rate of return.
#include <cstdint>
#include <string>

#include "esports/guessrecord/OVEsportGuessListNewCell.h"

class OVEsportGuessRateListCell : public OVEsportGuessListNewCell {
public:
    explicit OVEsportGuessRateListCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                       std::string reuseIdentifier = "");

    static float getHeight() { return 55; }
    // A fraction sent as text, shown as "%.1f%%" of it × 100; a text that is
    // no number reads 0.
    static std::string percentText(const std::string& fraction);
    // The fraction a text holds; 0 for a text that is no finite number.
    static float fractionOf(const std::string& text);

    void setupLayout() override;
    void setIncomeRate(const std::string& incomeRate, std::int64_t betTime, const std::string& guessRate,
                       const std::string& name, const std::string& icon, const std::string& rank);

    const Ref<UILabel>& count() const { return count_; }
    const Ref<UILabel>& guessRate() const { return guessRate_; }

private:
    Ref<UILabel> count_;
    Ref<UILabel> guessRate_;
};

#pragma once
// One team of the overview of a bet without a match: its name, how many
// backed the option, its three-month win rate and its average kills, in the
// columns of the title row.
#include <string>

#include "esports/betcells/OVEsportBetDetailTeamHeaderCell.h"

class OVEsportBetOptionModel;

class OVEsportBetDetailTeamInfoCell : public OVEsportBetDetailTeamHeaderCell {
public:
    using OVEsportBetDetailTeamHeaderCell::OVEsportBetDetailTeamHeaderCell;

    static float getHeight() { return 55; }

    void setupLayout() override;
    void setBetOption(const Ref<OVEsportBetOptionModel>& option);
    const Ref<OVEsportBetOptionModel>& betOption() const { return betOption_; }

    // "50.00%" for 0.5; "0.00%" for none, zero or below.
    static std::string winRateText(float winRate);
    // The number's shortest text (12.5, 7); "0" for zero or below.
    static std::string avgKillText(float avgKill);

private:
    Ref<OVEsportBetOptionModel> betOption_;
};

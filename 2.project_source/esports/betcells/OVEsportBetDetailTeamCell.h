#pragma once
// The team-overview row without the supporters column: the heading's
// columns, with the team name reaching up to the win rate.
#include "esports/betcells/OVEsportBetDetailTeamHeaderCell.h"

class OVEsportBetDetailTeamCell : public OVEsportBetDetailTeamHeaderCell {
public:
    using OVEsportBetDetailTeamHeaderCell::OVEsportBetDetailTeamHeaderCell;

    // Runs the heading's layout first: without it the win rate, which the
    // name column ends against, would have no place.
    void setupLayout() override;
};

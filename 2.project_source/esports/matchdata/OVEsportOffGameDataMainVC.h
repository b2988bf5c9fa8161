#pragma once
// The statistics of a finished professional match, one game ("round") at a
// time: a round picker in the navigation bar, the score header, and the
// member and team data pages under a segment bar. Each round is asked of the
// esports server once and kept for the page's lifetime; a reply is filed
// under the round it was asked for, so late replies never land on another
// round. Opened by the bet detail with init, setMatchId and setRounds.
#include <cstdint>
#include <string>

#include "base/OVBaseViewController.h"

class OVEsportOffGameDataMainVC : public OVBaseViewController {
public:
    OVEsportOffGameDataMainVC();
    ~OVEsportOffGameDataMainVC() override;

    // Set by the opener before the view loads.
    const std::string& matchId() const { return matchId_; }
    void setMatchId(const std::string& matchId) { matchId_ = matchId; }
    std::int64_t rounds() const { return rounds_; }
    void setRounds(std::int64_t rounds) { rounds_ = rounds; }

private:
    std::string matchId_;
    std::int64_t rounds_ = 0;
};

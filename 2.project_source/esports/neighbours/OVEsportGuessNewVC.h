#pragma once
// The guessing home. Stand-in until guessing is built: titled, with an empty
// list. Given isEsportMatchGuess and a league's game id it is that league's
// guessing page inside a league page, and answers the page protocol there.
#include <string>

#include "base/OVStandInListViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"

class OVEsportGuessNewVC : public OVStandInListViewController, public OVSegmentPageViewControllerDelegate {
public:
    bool isEsportMatchGuess() const { return isEsportMatchGuess_; }
    void setIsEsportMatchGuess(bool on) { isEsportMatchGuess_ = on; }
    const std::string& gameId() const { return gameId_; }
    void setGameId(const std::string& id) { gameId_ = id; }

    std::string segmentTitle() override { return "赛事竞猜"; }
    std::optional<std::string> segmentImage() override { return "esport_match_guess_icon_nor"; }
    std::optional<std::string> segmentSelectedImage() override { return "esport_match_guess_icon_sel"; }
    Ref<UIScrollView> streachScrollView() override;

private:
    bool isEsportMatchGuess_ = false;
    std::string gameId_;
};

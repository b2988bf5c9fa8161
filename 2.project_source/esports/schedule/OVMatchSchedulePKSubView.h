#pragma once
// One pairing of a knock-out bracket: the two team marks, the score between
// them and the guessing button below. Filled from a professional match or a
// league-server match, it decides the win mark, the dimmed loser, whether
// the digits show and (for league matches) whether the guessing button
// shows. Its owner gives it its size.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVView.h"

class OVEsportMatchModel;
class OVMatchScheduleClanSubView;
class OVRplMatchGroupInGameRoundModel;
class UIButton;
class UIImageView;
class UILabel;

class OVMatchSchedulePKSubView : public OVView {
public:
    std::function<void()> matchGuessBlock;
    std::function<void(std::int64_t uid)> jumpToTeamHome;

    // The professional match last applied; league data leaves it.
    const Ref<OVEsportMatchModel>& match() const { return match_; }

    // League matches, each with its fixed winner picture.
    void setMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match);
    void setHalfFinalMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match);
    void setQuarzFinalMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match);
    void setWinTipImage(const Ref<OVRplMatchGroupInGameRoundModel>& match, const std::string& winImage);

    // Professional matches; the three plain forms are one operation.
    void setEsportMatchData(const Ref<OVEsportMatchModel>& match, bool isFinal);
    void setEsportMatchData(const Ref<OVEsportMatchModel>& match) { setEsportMatchData(match, false); }
    void setEsportHalfFinalMatchData(const Ref<OVEsportMatchModel>& match) { setEsportMatchData(match, false); }
    void setEsportQuarzFinalMatchData(const Ref<OVEsportMatchModel>& match) { setEsportMatchData(match, false); }
    void setEsportWinTipImage(const Ref<OVEsportMatchModel>& match, const std::string& winImage, bool isFinal);

    void matchClick();
    void leftTeamIconTap();
    void rightTeamIconTap();

    const Ref<OVMatchScheduleClanSubView>& clan1SubView() const { return clan1SubView_; }
    const Ref<OVMatchScheduleClanSubView>& clan2SubView() const { return clan2SubView_; }
    const Ref<UIImageView>& score1bg() const { return score1bg_; }
    const Ref<UIImageView>& scoreDot() const { return scoreDot_; }
    const Ref<UIImageView>& score2bg() const { return score2bg_; }
    const Ref<UIButton>& matchButton() const { return matchButton_; }
    const Ref<UILabel>& score1Lab() const { return score1Lab_; }
    const Ref<UILabel>& score2Lab() const { return score2Lab_; }
    const Ref<UILabel>& dotLabel() const { return dotLabel_; }

    // The guessing button's frame in this view's coordinates (owners that
    // move the button out of the pairing place it by this).
    CGRect guessButtonFrame() const;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    // Marks, digits and dimming shared by both kinds of match; `winner` is
    // -1 for none, 0 left, 1 right.
    void applyScores(std::int64_t left, std::int64_t right);
    void showScoreArea(bool digits);

    Ref<OVEsportMatchModel> match_;
    Ref<OVMatchScheduleClanSubView> clan1SubView_;
    Ref<OVMatchScheduleClanSubView> clan2SubView_;
    Ref<UIImageView> score1bg_;
    Ref<UIImageView> scoreDot_;
    Ref<UIImageView> score2bg_;
    Ref<UILabel> score1Lab_;
    Ref<UILabel> score2Lab_;
    Ref<UILabel> dotLabel_;
    Ref<UIButton> matchButton_;
};

#pragma once
// What the bracket match cell and the two-team match cell share: the white
// card with the state badge and time line, the pairing, the watch buttons
// ("观看直播" / "观看视频") under it and the pairing's guessing button, which
// the cell takes into its own content to place it under or in the watch
// slot. A professional match decides the buttons from its state and links;
// a league-server match has no live or recorded pages, so it shows no watch
// button. Taps go to the owner through the four blocks.
#include <cstdint>
#include <functional>
#include <string>

#include "esports/schedule/OVMatchScheduleCardCell.h"

class OVEsportMatchModel;
class OVMatchSchedulePKSubView;
class OVRplMatchGroupInGameRoundModel;
class UIButton;
class UIImageView;
class UILabel;

class OVMatchScheduleMatchCell : public OVMatchScheduleCardCell {
public:
    using OVMatchScheduleCardCell::OVMatchScheduleCardCell;

    // Given the league-server match when one is shown, else the professional one.
    std::function<void(const Ref<NSObject>& match)> matchGuessBlock;
    std::function<void(const std::string& url)> liveBlock;
    std::function<void(const std::string& url)> videoBlock;
    std::function<void(std::int64_t uid)> jumpToTeamHome;

    const Ref<OVRplMatchGroupInGameRoundModel>& model() const { return model_; }
    const Ref<OVEsportMatchModel>& esportModel() const { return esportModel_; }

    const Ref<UIImageView>& matchStatu() const { return matchStatu_; }
    const Ref<UILabel>& matchtTimeLabel() const { return matchtTimeLabel_; }
    const Ref<OVMatchSchedulePKSubView>& pkSubView() const { return pkSubView_; }
    const Ref<UIButton>& liveButton() const { return liveButton_; }
    const Ref<UIButton>& videoButton() const { return videoButton_; }
    const Ref<UIButton>& guessButton() const;

    void liveAction();
    void videoAction();

    // Row height of a professional match: `base` with neither a watch button
    // nor a guessing link, +10 with one of them, +45 with both.
    static double heightFor(const OVEsportMatchModel& match, double base);

    void setupLayout() override;
    void layoutSubviews() override;

protected:
    // Badge, buttons and guess place of a professional match (the pairing
    // and the texts are the subclass's).
    void applyEsportState(const Ref<OVEsportMatchModel>& match);
    // Badge of a league-server match; no watch button, the guessing button
    // in the watch slot.
    void applyLeagueState(const Ref<OVRplMatchGroupInGameRoundModel>& match);
    void setBadge(const std::string& image);
    // Places the badge and the buttons around the pairing, whose frame the
    // subclass has set.
    void layoutAroundPairing(const CGRect& card);
    // Subclasses add their own views between the card and the pairing.
    virtual void addOwnViews() {}

private:
    Ref<OVRplMatchGroupInGameRoundModel> model_;
    Ref<OVEsportMatchModel> esportModel_;
    Ref<UIImageView> matchStatu_;
    Ref<UILabel> matchtTimeLabel_;
    Ref<OVMatchSchedulePKSubView> pkSubView_;
    Ref<UIButton> liveButton_;
    Ref<UIButton> videoButton_;
    bool guessUnderWatch_ = true;
};

#pragma once
// The row of one amateur match wherever matches are listed: poster with a
// school or city badge, title, prize, dates, place, state badge and arrow.
// Passive: the owner fills it, takes its height from cellHeightWithMatch and
// handles taps. Style 0 is the only style drawn.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class OVEsportMatchDetailModel;
class UIImageView;
class UILabel;

class OVEsportFoundMatchListCell : public OVBaseCell {
public:
    // The table style is ignored: the same as type 0.
    explicit OVEsportFoundMatchListCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                        std::string reuseIdentifier = "");
    OVEsportFoundMatchListCell(std::int64_t type, std::string reuseIdentifier);

    static std::string cellReuseIdentifier();
    // The class name followed by the style number.
    static std::string cellReuseIdentifierWithType(std::int64_t type);
    static double cellHeightWithMatch(const Ref<OVEsportMatchDetailModel>& match);
    static double cellHeightWithMatch(const Ref<OVEsportMatchDetailModel>& match, std::int64_t type);

    // The state badge of a match state; "" outside 0–4. In a player's own
    // list open and closed enrolment both read as enrolled.
    static std::string statusImageName(std::int64_t state, bool isMyMatch);
    // The kind badge: 2 school, 3 city, else "".
    static std::string kindImageName(std::int64_t type);
    // The place text of a match: "address" when it is a non-empty text.
    static std::string placeAddress(const Ref<OVEsportMatchDetailModel>& match);
    // "M月d日-M月d日" in the device's time zone.
    static std::string dateRangeText(double startTime, double endTime);

    void showMatchInfo(const Ref<OVEsportMatchDetailModel>& match);
    void showMatchInfo(const Ref<OVEsportMatchDetailModel>& match, bool isMyMatch);

    std::int64_t type() const { return type_; }
    const Ref<UIImageView>& matchImageView() const { return matchImageView_; }
    const Ref<UIImageView>& matchIcon() const { return matchIcon_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& rewardLabel() const { return rewardLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIImageView>& statusImgaeView() const { return statusImgaeView_; }
    const Ref<UIImageView>& localImageView() const { return localImageView_; }
    const Ref<UILabel>& localLabel() const { return localLabel_; }
    const Ref<UIImageView>& arrowImageView() const { return arrowImageView_; }

protected:
    void didInit() override;

private:
    void addSubViewWithAutoLayout();

    std::int64_t type_ = 0;
    Ref<UIView> card_;
    Ref<UIImageView> matchImageView_;
    Ref<UIImageView> matchIcon_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> rewardLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UIImageView> statusImgaeView_;
    Ref<UIImageView> localImageView_;
    Ref<UILabel> localLabel_;
    Ref<UIImageView> arrowImageView_;
};

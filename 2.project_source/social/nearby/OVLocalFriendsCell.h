#pragma once
// One esports player in a list card: round avatar with its badge, the name in
// its medal colour, medals, realm, distance and last sign-in, the follow icon
// (type -1: none) and, for a player entered in an amateur match, the match
// and the team with its member count. Taps go to the delegate. Every fill
// starts from a clean row: badge, name colour, medals and follow icon of an
// earlier player never stay behind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportMatchDetailModel;
class OVEsportUserModel;
class OVLocalFriendsCell;
class OVUserMedalsView;
class UIImageView;
class UILabel;

class OVLocalFriendsCellDelegate {
public:
    virtual ~OVLocalFriendsCellDelegate() = default;
    virtual void tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& /*cell*/, std::int32_t /*followType*/) {}
    virtual void tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell& /*cell*/,
                                                     const Ref<OVEsportMatchDetailModel>& /*detail*/) {}
};

class OVLocalFriendsCell : public OVBaseCell {
public:
    static constexpr std::int32_t kFollowTypeUnknown = -1;
    static constexpr std::int64_t kTeamSize = 7;

    OVLocalFriendsCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    static double cellHeightWithModel(const Ref<OVEsportUserModel>& user, bool isJoinMatch);
    // The distance text: "100KM以外 /" beyond 100 km, else "%.2lf KM /".
    static std::string distanceText(double metres);
    // Metres from the device's last fix to the player; none while there is
    // no fix or the player has no position (the row then shows no distance).
    static std::optional<double> distanceToUser(const Ref<OVEsportUserModel>& user);

    const Ref<OVEsportUserModel>& user() const { return user_; }
    const Ref<OVEsportMatchDetailModel>& matchDetail() const { return matchDetail_; }
    std::int32_t type() const { return type_; }
    void setDelegate(const Weak<OVLocalFriendsCellDelegate>& delegate) { delegate_ = delegate; }

    void showFollTypeWithType(std::int32_t type);
    void showInfoWithUserModel(const Ref<OVEsportUserModel>& user, bool isJoinMatch);
    void showInfoWithUserModel(const Ref<OVEsportUserModel>& user, bool isOther, bool isJoinMatch);
    void showMetaInfo(const std::vector<std::int64_t>& medalIds);
    void setIsFromCollegs(bool on);

    void tapEachImg();
    void tapGameLabel();

    const Ref<UIView>& bgView() const { return bgView_; }
    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UIImageView>& vImageView() const { return vImageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<OVUserMedalsView>& medalsView() const { return medalsView_; }
    const Ref<UILabel>& detailMsg() const { return detailMsg_; }
    const Ref<UIImageView>& eachImg() const { return eachImg_; }
    const Ref<UILabel>& distanceLabel() const { return distanceLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIView>& dottedLine() const { return dottedLine_; }
    const Ref<UILabel>& gameLabel() const { return gameLabel_; }
    const Ref<UILabel>& teamLabel() const { return teamLabel_; }
    const Ref<UILabel>& teamCountLabel() const { return teamCountLabel_; }

protected:
    void setupLayout() override;

private:
    void layoutAvatar(bool withAttendance);
    void layoutDetail(bool iconShown);

    Ref<OVEsportUserModel> user_;
    Ref<OVEsportMatchDetailModel> matchDetail_;
    std::int32_t type_ = 0;
    Weak<OVLocalFriendsCellDelegate> delegate_;
    Ref<UIView> bgView_;
    Ref<UIImageView> imgView_;
    Ref<UIImageView> vImageView_;
    Ref<UILabel> titleLabel_;
    Ref<OVUserMedalsView> medalsView_;
    Ref<UILabel> detailMsg_;
    Ref<UIImageView> eachImg_;
    Ref<UILabel> distanceLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UIView> dottedLine_;
    Ref<UILabel> gameLabel_;
    Ref<UILabel> teamLabel_;
    Ref<UILabel> teamCountLabel_;
    bool gameTappable_ = false;
    // Whether the list gave this fill a follow type: one it did not give is
    // not known for this player.
    bool followTypeGiven_ = false;
    std::string timeText_;
};

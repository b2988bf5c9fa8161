#pragma once
// "附近玩家": the esports server's players near the device in the chosen
// city, twenty a page, narrowed by sex; each row with the signed-in user's
// follow type ("1-9") and the player's medals ("25-4"). Replies to a filter
// that has changed since are dropped; with no city chosen the city id sent
// is empty.
#include <cstdint>
#include <string>

#include "social/nearby/OVLocalHeaderView.h"
#include "social/nearby/OVPlayerListVC.h"
#include "uikit/UISearchBarDelegate.h"

class NSNotification;
class OVPersonalNoneReplyView;
class UISearchBar;

class OVLocalCommunityVC : public OVPlayerListVC, public LocalHeaderViewDelegate, public UISearchBarDelegate {
public:
    static constexpr std::int64_t kNearbyPageLimit = 20;
    static constexpr const char* kNearbyEmptyTip = "当前条件下暂无骨灰级玩家，切换条件找找看吧~";

    ~OVLocalCommunityVC() override;

    static std::int32_t getFollowType(std::int64_t type);

    std::uint64_t sexType() const { return sexType_; }
    const std::string& cityId() const { return cityId_; }
    const Ref<OVLocalHeaderView>& headerView();
    const Ref<UISearchBar>& searchBar();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;
    void refreshPlayersWithCityId(const std::string& cityId, std::uint64_t sex);
    void loadMorePlayersWithCityId(const std::string& cityId, std::uint64_t sex);
    void requestForNearbyPlayers(bool refresh, const std::string& cityId, std::uint64_t sex);
    void followtypeChangeNotice(const NSNotification& notification);
    void selectedCityChangeNotice(const NSNotification& notification);

    void localHeaderViewTapForAllPeople(OVLocalHeaderView& header) override;
    void localHeaderViewTapForHandsome(OVLocalHeaderView& header) override;
    void localHeaderViewTapForBeuty(OVLocalHeaderView& header) override;
    void tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) override;
    void tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell& cell,
                                             const Ref<OVEsportMatchDetailModel>& detail) override;
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

protected:
    void didInit() override;

private:
    void changeSex(std::uint64_t sex);
    void restartRefresh();

    std::uint64_t sexType_ = 0;
    std::string cityId_;
    // Every request of the list counts up; a reply whose number is no longer
    // the last one asked was for another filter or page.
    std::uint64_t playersAsk_ = 0;
    Ref<OVLocalHeaderView> headerView_;
    Ref<UISearchBar> searchBar_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};

#pragma once
// Finds players by their full name or uid: a search field in the navigation
// bar, twenty players a page from the esports server's user query, each row
// with medals and follow state; a row's icon follows or unfollows, a row
// opens the player's home page. "取消" dismisses the page.
#include <cstdint>
#include <string>
#include <vector>

#include "social/nearby/OVPlayerListVC.h"
#include "uikit/UISearchBarDelegate.h"

class OVPersonalNoneReplyView;
class UISearchBar;

class OVPlayersSearchVC : public OVPlayerListVC, public UISearchBarDelegate {
public:
    static constexpr std::int64_t kSearchPageLimit = 20;
    static constexpr const char* kPlaceholder = "请搜索随纪全称/随纪UID";
    static constexpr const char* kNoResultTip = "没有找到相关结果";
    static constexpr const char* kFollowChangeNotification = "OVMessageTypeOfChangeFollowTypeSuccess";

    const std::string& keyWord() const { return keyWord_; }
    const Ref<UISearchBar>& mySearchBar() const { return mySearchBar_; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    // The opener's own players; the search does not use them.
    const std::vector<Ref<NSObject>>& playersArray() const { return playersArray_; }
    void setPlayersArray(std::vector<Ref<NSObject>> players) { playersArray_ = std::move(players); }

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void configSearchUI();
    void popToMainVCAction();

    void refreshSearchWithKeyWord(const std::string& keyWord) { searchIsRefresh(true, keyWord); }
    void loadMoreSearchWithKeyWord(const std::string& keyWord) { searchIsRefresh(false, keyWord); }
    void searchIsRefresh(bool isRefresh, const std::string& keyWord);

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    void tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) override;
    void tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell&, const Ref<OVEsportMatchDetailModel>&) override {}

protected:
    // Rows of the search show their bottom line.
    void configurePlayerCell(OVLocalFriendsCell& cell) override;

private:
    std::string keyWord_;
    Ref<UISearchBar> mySearchBar_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    std::vector<Ref<NSObject>> playersArray_;
};

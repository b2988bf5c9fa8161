#pragma once
// "邀请用户": the people a user follows with "邀请组队" on every row, and a
// keyword search inside the follow list with a search history.
#include "social/corps/OVCorpsFollowListVC.h"

class OVCropsInviteSearchVC;

class OVCropsInviteListVC : public OVCorpsFollowListVC {
public:
    const Ref<OVCropsInviteSearchVC>& searchDisplayVC() const { return searchDisplayVC_; }

    void viewDidLoad() override;
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

protected:
    std::string searchPlaceholder() const override { return "搜索"; }

private:
    Ref<OVCropsInviteSearchVC> searchDisplayVC_;
};

/*
 * Puts an invite search on top of the follow list. viewDidLoad creates the search controller and
 * hands it the search bar, user id and team, so uid and team must be set before the view loads.
 */
#include "social/corps/OVCropsInviteListVC.h"

#include "core/ClassRegistry.h"
#include "social/corps/OVCorpsScreens.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "social/corps/OVCropsInviteSearchVC.h"
#include "uikit/UINavigationController.h"

OV_REGISTER_CLASS(OVCropsInviteListVC);

void OVCropsInviteListVC::viewDidLoad() {
    OVCorpsFollowListVC::viewDidLoad();
    setTitle("邀请用户");
    searchDisplayVC_ = New<OVCropsInviteSearchVC>();
    searchDisplayVC_->setSearchBar(mSearchBar());
    // The screen owns the search controller, so it gives itself back only as weak references.
    searchDisplayVC_->setParentVC(weakSelf<OVCropsInviteListVC>());
    searchDisplayVC_->setListDelegate(weakSelf<OVCropsInviteListVC>());
    searchDisplayVC_->setUid(uid());
    searchDisplayVC_->setTeamModel(teamModel());
    const Weak<OVCropsInviteListVC> weak = weakSelf<OVCropsInviteListVC>();
    searchDisplayVC_->setSelectSearchResultUser([weak](const Ref<OVTweetUserAttentionModel>& user) {
        auto self = weak.lock();
        if (self && user) OVCorpsScreens::pushUserHome(self->navigationController(), user->uid);
    });
}

bool OVCropsInviteListVC::searchBarShouldBeginEditing(UISearchBar&) {
    // Needs the controller made in viewDidLoad. Returning true lets the bar take the keyboard as
    // well.
    searchDisplayVC_->setActive(true, true);
    return true;
}

/*
 * Lists players near the device or in the chosen city, filtered by sex, page by page. A filter
 * change first stores cityId_ or sexType_ and then calls restartRefresh, which ends in
 * requestForNearbyPlayers either through the table's refresh header or directly. playersAsk_
 * numbers the requests so that just the newest may fill the list. Follow states live in
 * relations_->followTypeDic, keyed by the uid as text, and are changed by a tap on a row or by a
 * notification from elsewhere.
 */
#include "social/nearby/OVLocalCommunityVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVLocateTool.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UISearchBar+Common.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "device/location/CLLocation.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUsersModelDataRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/city/OVCitySelectedVC.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVLocalCommunityVC);

namespace {
// The largest finite float, so the range passed with a request sets no practical limit on the
// distance.
constexpr float kNearbyRange = 3.4028235e38F;
}  // namespace

// The observers were added under this pointer, so they are removed before it goes stale.
OVLocalCommunityVC::~OVLocalCommunityVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVLocalCommunityVC::didInit() {
    OVPlayerListVC::didInit();
    // The centre outlives the screen, and a strong reference in its blocks would keep the screen
    // from ever reaching the destructor that removes them.
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(this, "OVMessageTypeOfChangeFollowTypeSuccess", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->followtypeChangeNotice(note);
    });
    centre.addObserver(this, OVCitySelectedVC::kCityChangeNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->selectedCityChangeNotice(note);
    });
}

std::int32_t OVLocalCommunityVC::getFollowType(std::int64_t type) { return OVPlayerRelations::getFollowType(type); }

const Ref<OVLocalHeaderView>& OVLocalCommunityVC::headerView() {
    if (!headerView_) {
        headerView_ = New<OVLocalHeaderView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 53});
        headerView_->setDelegate(weakSelf<OVLocalCommunityVC>());
    }
    return headerView_;
}

const Ref<UISearchBar>& OVLocalCommunityVC::searchBar() {
    if (!searchBar_) {
        searchBar_ = New<UISearchBar>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 44});
        searchBar_->setPlaceholder("请搜索随纪全称／随纪UID");
        searchBar_->setAccessibilityIdentifier("nearbySearch");
        searchBar_->setTintColor(UIColor_HexString::colorWithHexString("0x666666"));
        searchBar_->setBackgroundColor(UIColor::whiteColor());
        searchBar_->setDelegate(weakSelf<OVLocalCommunityVC>());
        if (auto field = searchBar_->searchField()) {
            field->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
            field->layer()->setCornerRadius(5);
            field->layer()->setBorderWidth(1);
            field->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        }
    }
    return searchBar_;
}

const Ref<OVPersonalNoneReplyView>& OVLocalCommunityVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->stackTipUnderImage(kNearbyEmptyTip, 20);
    }
    return noneDataView_;
}

void OVLocalCommunityVC::viewDidLoad() {
    OVPlayerListVC::viewDidLoad();
    setTitle("附近玩家");
    auto root = view();
    // The search bar must be in the view before it is constrained, and before the table, whose top
    // hangs on its bottom edge.
    root->addSubview(searchBar());
    makeConstraints(searchBar_, [&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(5);
        make.left().right().equalTo(root);
        make.height().equalTo(44);
    });
    // The table comes from the base class and may already have a parent and constraints, so it is
    // added just when needed and its constraints are made anew.
    if (tableView()->superview() != root) root->addSubview(tableView());
    remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().equalTo(searchBar_->layoutBottom());
        make.left().right().bottom().equalTo(root);
    });
    tableView()->setTableHeaderView(headerView());
    // Sex and city must be set before beginingRefresh, because the refresh block reads them. It
    // reads them when it runs, not when it is made, so one block serves later filters too.
    sexType_ = 0;
    cityId_ = OVCitySelectedVC::selectedCityId();
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshPlayersWithCityId(self->cityId_, self->sexType_);
    });
    beginingRefresh();
}

void OVLocalCommunityVC::refreshPlayersWithCityId(const std::string& cityId, std::uint64_t sex) {
    requestForNearbyPlayers(true, cityId, sex);
}

void OVLocalCommunityVC::loadMorePlayersWithCityId(const std::string& cityId, std::uint64_t sex) {
    requestForNearbyPlayers(false, cityId, sex);
}

// Asks for one page: a refresh starts at offset 0, a further page at the number of rows held, so
// 40 rows ask from offset 40. Without a network it ends the round and shows a text; playersAsk_
// stays the same then, so a request already under way may still answer.
void OVLocalCommunityVC::requestForNearbyPlayers(bool refresh, const std::string& cityId, std::uint64_t sex) {
    if (!Reachability::shared()->isReachable()) {
        afterRequstBeforeReloadData();
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    const std::int64_t offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    // Without a fix the request carries 0, 0 as its position.
    const auto& fix = OVLocateTool::instance()->location();
    const double latitude = fix ? fix->coordinate().latitude : 0;
    const double longitude = fix ? fix->coordinate().longitude : 0;
    ProgressHUD::showHUDAddedTo(view(), true);
    // Each request takes the next number and its reply compares it: if request 1 is still open
    // when a tap on another sex starts request 2, reply 1 finds 2 in playersAsk_ and is dropped,
    // whether it succeeded or failed.
    const std::uint64_t ask = ++playersAsk_;
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    OVMatchApiClient::queryEsportUserInTheSameCity(
        cityId, "", latitude, longitude, kNearbyRange, static_cast<std::int64_t>(sex), offset, kNearbyPageLimit,
        [weak, refresh, cityId, sex, ask](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // A newer request (another sex, city or page) owns the list and
            // its spinners now.
            if (!self || ask != self->playersAsk_) return;
            self->applyPlayersReply(
                reply, refresh, kNearbyPageLimit,
                [weak, cityId, sex] {
                    if (auto page = weak.lock()) page->loadMorePlayersWithCityId(cityId, sex);
                },
                self->noneDataView());
        },
        [weak, ask](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (self && ask == self->playersAsk_) self->applyPlayersFailure();
        });
}

// Follows or unfollows the row's player through tapFollow and stores the new type it reports. The
// uid is copied first, since the cell may show another player by then, and the block holds the
// screen strongly until the call is done with it.
void OVLocalCommunityVC::tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) {
    const auto player = cell.user();
    if (!player) return;
    auto self = selfRef<OVLocalCommunityVC>();
    const std::int64_t uid = player->uid;
    OVPlayerRelations::tapFollow(uid, followType, view(), [self, uid](std::int32_t next) {
        // The row's type is set whether or not the batch had answered for it.
        self->relations_->followTypeDic[std::to_string(uid)] = next;
        self->tableView()->reloadData();
    });
}

void OVLocalCommunityVC::tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell&,
                                                             const Ref<OVEsportMatchDetailModel>& detail) {
    if (detail) OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(detail->id_, navigationController());
}

// The filter is stored first because the refresh block reads sexType_ when it runs.
void OVLocalCommunityVC::changeSex(std::uint64_t sex) {
    sexType_ = sex;
    restartRefresh();
}

void OVLocalCommunityVC::restartRefresh() {
    // A header already spinning runs no block again: ask for the new filter
    // directly, and the reply of the old one is dropped when it comes.
    if (isRefreshing()) {
        refreshPlayersWithCityId(cityId_, sexType_);
    } else {
        beginingRefresh();
    }
}

// The three taps stand for the filter values 0, 1 and 2; 0 is also what viewDidLoad starts with.
void OVLocalCommunityVC::localHeaderViewTapForAllPeople(OVLocalHeaderView&) { changeSex(0); }
void OVLocalCommunityVC::localHeaderViewTapForHandsome(OVLocalHeaderView&) { changeSex(1); }
void OVLocalCommunityVC::localHeaderViewTapForBeuty(OVLocalHeaderView&) { changeSex(2); }

// The bar serves as a button: returning false keeps the keyboard away, and the search screen is
// presented in a navigation controller of its own. If the router gives no screen, nothing is
// presented.
bool OVLocalCommunityVC::searchBarShouldBeginEditing(UISearchBar&) {
    OVBaseViewController::event("event_esport_found_nearuser_search");
    UISearchBar_Common::insertBGColor(searchBar(), UIColor_HexString::colorWithHexString("0x28303b"));
    auto search = OVAppInnerJumpHelper::screenFor({"OVPlayersSearchVC", {}, {}, {}});
    if (search) presentViewController(New<UINavigationController>(search), false);
    return false;
}

// Takes over a follow change made elsewhere. Unlike the tap on a row, it updates just a uid that
// followTypeDic already holds and adds no entry for others. The raw type goes through
// getFollowType before it is stored.
void OVLocalCommunityVC::followtypeChangeNotice(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    const std::string uid = stringForKey(info, "userId");
    auto found = relations_->followTypeDic.find(uid);
    if (found != relations_->followTypeDic.end()) found->second = getFollowType(integerForKey(info, "followType"));
    tableView()->reloadData();
}

// The notification serves as a signal; the city itself is read from OVCitySelectedVC, as in
// viewDidLoad, and must be stored before the refresh starts.
void OVLocalCommunityVC::selectedCityChangeNotice(const NSNotification&) {
    cityId_ = OVCitySelectedVC::selectedCityId();
    restartRefresh();
}

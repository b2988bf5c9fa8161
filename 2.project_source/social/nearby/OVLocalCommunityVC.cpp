#include "social/nearby/OVLocalCommunityVC.h"

#include <set>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVLocateTool.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UISearchBar+Common.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserFollowTypeModel.h"
#include "community/model/OVUserMedalModelBatchApi.h"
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
#include "medal/OVUserMedalsView.h"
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
constexpr const char* kNearbyCellId = "OVLocalFriendsCell";
constexpr float kNearbyRange = 3.4028235e38F;

std::int64_t nearbySignedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}

std::vector<std::string> nearbyUidTexts(const std::vector<Ref<OVEsportUserModel>>& users) {
    std::set<std::string> uids;
    for (const auto& user : users) {
        if (user) uids.insert(std::to_string(user->uid));
    }
    return {uids.begin(), uids.end()};
}
}  // namespace

OVLocalCommunityVC::~OVLocalCommunityVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVLocalCommunityVC::didInit() {
    OVBaseMoreViewController::didInit();
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(this, "OVMessageTypeOfChangeFollowTypeSuccess", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->followtypeChangeNotice(note);
    });
    centre.addObserver(this, OVCitySelectedVC::kCityChangeNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->selectedCityChangeNotice(note);
    });
}

std::int32_t OVLocalCommunityVC::getFollowType(std::int64_t type) {
    return type >= 0 && type <= 3 ? static_cast<std::int32_t>(type) : -1;
}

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
        auto tip = noneDataView_->tip1();
        tip->setText(kNearbyEmptyTip);
        tip->setNumberOfLines(0);
        tip->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        auto image = noneDataView_->img();
        auto root = noneDataView_;
        remakeConstraints(image, [&](ConstraintMaker& make) {
            make.centerX().equalTo(root);
            make.top().equalTo(root).offset(20);
        });
        remakeConstraints(tip, [&](ConstraintMaker& make) {
            make.centerX().equalTo(root);
            make.top().equalTo(image->layoutBottom()).offset(10);
            make.width().equalTo(200);
        });
    }
    return noneDataView_;
}

std::vector<Ref<OVEsportUserModel>> OVLocalCommunityVC::players() {
    std::vector<Ref<OVEsportUserModel>> list;
    for (const auto& row : dataArray()) {
        if (auto user = std::dynamic_pointer_cast<OVEsportUserModel>(row)) list.push_back(user);
    }
    return list;
}

void OVLocalCommunityVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("附近玩家");
    auto root = view();
    root->addSubview(searchBar());
    makeConstraints(searchBar_, [&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(5);
        make.left().right().equalTo(root);
        make.height().equalTo(44);
    });
    if (tableView()->superview() != root) root->addSubview(tableView());
    remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().equalTo(searchBar_->layoutBottom());
        make.left().right().bottom().equalTo(root);
    });
    tableView()->setTableHeaderView(headerView());
    sexType_ = 0;
    cityId_ = OVCitySelectedVC::selectedCityId();
    tableView()->registerClass<OVLocalFriendsCell>(kNearbyCellId);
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

void OVLocalCommunityVC::requestForNearbyPlayers(bool refresh, const std::string& cityId, std::uint64_t sex) {
    if (!Reachability::shared()->isReachable()) {
        afterRequstBeforeReloadData();
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    const std::int64_t offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const auto& fix = OVLocateTool::instance()->location();
    const double latitude = fix ? fix->coordinate().latitude : 0;
    const double longitude = fix ? fix->coordinate().longitude : 0;
    ProgressHUD::showHUDAddedTo(view(), true);
    const std::uint64_t ask = ++playersAsk_;
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    OVMatchApiClient::queryEsportUserInTheSameCity(
        cityId, "", latitude, longitude, kNearbyRange, static_cast<std::int64_t>(sex), offset, kNearbyPageLimit,
        [weak, refresh, cityId, sex, ask](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // A newer request (another sex, city or page) owns the list and
            // its spinners now.
            if (!self || ask != self->playersAsk_) return;
            self->afterRequstBeforeReloadData();
            ProgressHUD::hideHUDForView(self->view(), true);
            auto rsp = std::dynamic_pointer_cast<OVEsportUsersModelRsp>(reply);
            if (!rsp || rsp->esport_error != 0) return;
            std::vector<Ref<OVEsportUserModel>> users;
            if (rsp->data) users = rsp->data->users;
            auto& rows = self->dataArray();
            if (refresh) rows.clear();
            rows.insert(rows.end(), users.begin(), users.end());
            if (users.size() < static_cast<std::size_t>(kNearbyPageLimit)) {
                self->removeFooterView();
            } else {
                self->addFooterRefreshBlock([weak, cityId, sex] {
                    if (auto page = weak.lock()) page->loadMorePlayersWithCityId(cityId, sex);
                });
            }
            self->tableView()->setBackgroundView(rows.empty() ? std::static_pointer_cast<UIView>(self->noneDataView())
                                                              : nullptr);
            if (!users.empty()) {
                self->loadMetaWithArray(users);
                self->loadFollowTypeWithArray(users);
            }
            self->tableView()->reloadData();
        },
        [weak, ask](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self || ask != self->playersAsk_) return;
            self->afterRequstBeforeReloadData();
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showText("请求失败");
        });
}

void OVLocalCommunityVC::loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users) {
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    OVPostApiClient::batchGetUserMetaListWithUids(
        nearbyUidTexts(users),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVUserMedalModelBatchApi>(reply);
            if (!self || !rsp) return;
            for (const auto& item : rsp->data) {
                const Value* uid = objectForKey(item, "uid");
                const Value* medal = objectForKey(item, "medal");
                if (!uid || !medal) continue;
                self->metaDic_[stringValue(uid)] = OVUserMedalsView::medalIdsOf(*medal);
            }
            self->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVLocalCommunityVC::loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users) {
    Weak<OVLocalCommunityVC> weak = weakSelf<OVLocalCommunityVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_9ParamsWithuids(nearbyUidTexts(users)), "1-9",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVTweetUserFollowTypeModel>(reply);
            if (!self || !rsp) return;
            for (const auto& item : rsp->data) {
                const Value* uid = objectForKey(item, "uid");
                if (!uid) continue;
                if (const Value* type = objectForKey(item, "followtype")) {
                    self->followTypeDic_[std::to_string(integerValue(uid))] = getFollowType(integerValue(type));
                }
            }
            self->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

Ref<OVEsportUserModel> OVLocalCommunityVC::playerAt(std::size_t row) {
    return row < dataArray().size() ? std::dynamic_pointer_cast<OVEsportUserModel>(dataArray()[row]) : nullptr;
}

NSInteger OVLocalCommunityVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVLocalCommunityVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVLocalFriendsCell>(tableView.dequeueReusableCellWithIdentifier(kNearbyCellId));
    if (!cell) cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, kNearbyCellId);
    const auto player = playerAt(static_cast<std::size_t>(indexPath.row()));
    if (!player) return cell;
    const std::string uid = std::to_string(player->uid);
    if (!followTypeDic_.empty()) {
        const auto found = followTypeDic_.find(uid);
        cell->showFollTypeWithType(found == followTypeDic_.end() ? OVLocalFriendsCell::kFollowTypeUnknown : found->second);
    }
    cell->showInfoWithUserModel(player, player->uid == nearbySignedInUid(), false);
    const auto medals = metaDic_.find(uid);
    if (medals != metaDic_.end()) cell->showMetaInfo(medals->second);
    cell->setDelegate(weakSelf<OVLocalCommunityVC>());
    return cell;
}

std::optional<CGFloat> OVLocalCommunityVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return OVLocalFriendsCell::cellHeightWithModel(playerAt(static_cast<std::size_t>(indexPath.row())), false);
}

void OVLocalCommunityVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto nav = navigationController();
    const auto player = playerAt(static_cast<std::size_t>(indexPath.row()));
    if (!nav || !player) return;
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(player->uid);
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}

void OVLocalCommunityVC::tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) {
    const auto player = cell.user();
    if (!player) return;
    const bool unfollow = followType == 1 || followType == 2;
    ProgressHUD::showHUDAddedTo(view(), true);
    auto self = selfRef<OVLocalCommunityVC>();
    const std::int64_t uid = player->uid;
    OVTweetApiClient::basePostWithParam(
        unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(uid) : OVTweetApiClient::buildV2_1_1ParamsWithuid(uid),
        unfollow ? "1-3" : "1-1", ModelClass::of<OVPostBaseModel>(),
        [self, uid, unfollow, followType](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            auto rsp = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!rsp || rsp->code != 0) return;
            const std::int32_t next = unfollow ? (followType == 2 ? 3 : 0) : (followType == 3 ? 2 : 1);
            // The row's type is set whether or not the batch had answered for it.
            self->followTypeDic_[std::to_string(uid)] = next;
            self->tableView()->reloadData();
        },
        [self, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            OVHudUtil::showText(unfollow ? "取消关注失败" : "关注失败");
        });
}

void OVLocalCommunityVC::tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell&,
                                                             const Ref<OVEsportMatchDetailModel>& detail) {
    if (detail) OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(detail->id_, navigationController());
}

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

void OVLocalCommunityVC::localHeaderViewTapForAllPeople(OVLocalHeaderView&) { changeSex(0); }
void OVLocalCommunityVC::localHeaderViewTapForHandsome(OVLocalHeaderView&) { changeSex(1); }
void OVLocalCommunityVC::localHeaderViewTapForBeuty(OVLocalHeaderView&) { changeSex(2); }

bool OVLocalCommunityVC::searchBarShouldBeginEditing(UISearchBar&) {
    OVBaseViewController::event("event_esport_found_nearuser_search");
    UISearchBar_Common::insertBGColor(searchBar(), UIColor_HexString::colorWithHexString("0x28303b"));
    auto search = OVAppInnerJumpHelper::screenFor({"OVPlayersSearchVC", {}, {}, {}});
    if (search) presentViewController(New<UINavigationController>(search), false);
    return false;
}

void OVLocalCommunityVC::followtypeChangeNotice(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    const std::string uid = stringForKey(info, "userId");
    auto found = followTypeDic_.find(uid);
    if (found != followTypeDic_.end()) found->second = getFollowType(integerForKey(info, "followType"));
    tableView()->reloadData();
}

void OVLocalCommunityVC::selectedCityChangeNotice(const NSNotification&) {
    cityId_ = OVCitySelectedVC::selectedCityId();
    restartRefresh();
}

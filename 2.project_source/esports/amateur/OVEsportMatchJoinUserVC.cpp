/*
 * Fills a paged table with the players of one match and lets the viewer follow them or ask to join
 * their teams. Each page of entries comes from getJionUser, which then starts two batch lookups,
 * one for medals and one for follow types. Those answers arrive on their own time, land in
 * metaDic_ and followTypeDic_ under the decimal uid, and reload the table, so a row may first be
 * drawn without them. The row builder joins entry, team and both maps again on every pass. The
 * match id has to be set before the view loads, because loading the view starts the first refresh.
 */
#include "6_util/UIImage+Orvyn.h"
#include "esports/amateur/OVEsportMatchJoinUserVC.h"

#include <set>

#include "6_util/BlockButton.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserFollowTypeModel.h"
#include "community/model/OVUserMedalModelBatchApi.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "esports/amateur/OVEsportAmateurListSupport.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchJoinUserModelDataRsp.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserAttendingGameModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "medal/OVUserMedalsView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportMatchJoinUserVC);

namespace {

constexpr const char* kJoinUserFollowChangedNotification = "OVMessageTypeOfChangeFollowTypeSuccess";

// Collects the uids as decimal text for the batch lookups. The set drops a player who is listed
// twice, and entries that are null or have no user are skipped. The result is in text order, so
// "10" comes before "9" and the list order is lost.
std::vector<std::string> joinUserUidTexts(const std::vector<Ref<OVEsportMatchJoinUserModel>>& entries) {
    std::set<std::string> uids;
    for (const auto& entry : entries) {
        if (entry && entry->user) uids.insert(std::to_string(entry->user->uid));
    }
    return {uids.begin(), uids.end()};
}

// Gives 0 when nobody is signed in, so the row builder can compare uids without a null check.
std::int64_t joinUserSignedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}

}  // namespace

OVEsportMatchJoinUserVC::OVEsportMatchJoinUserVC() = default;

// The observer is registered under the raw this pointer in viewDidLoad, so it must be taken out
// before the object goes away.
OVEsportMatchJoinUserVC::~OVEsportMatchJoinUserVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Built on first use and kept, so each later empty-state check gets the same view.
const Ref<OVPersonalNoneReplyView>& OVEsportMatchJoinUserVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂时没有人参与哦~");
    }
    return noneDataView_;
}

// Returns a filtered copy: rows of another type are left out, so an index here need not match the
// table row. Use entryAt to go from a row to its entry.
std::vector<Ref<OVEsportMatchJoinUserModel>> OVEsportMatchJoinUserVC::joinUsers() {
    std::vector<Ref<OVEsportMatchJoinUserModel>> out;
    for (const auto& row : dataArray()) {
        if (auto entry = std::dynamic_pointer_cast<OVEsportMatchJoinUserModel>(row)) out.push_back(entry);
    }
    return out;
}

// Null for a row past the end or a row of another type, and callers have to check. A negative row
// cast to size_t becomes a huge number and fails the same bound test.
Ref<OVEsportMatchJoinUserModel> OVEsportMatchJoinUserVC::entryAt(std::size_t row) {
    return row < dataArray().size() ? std::dynamic_pointer_cast<OVEsportMatchJoinUserModel>(dataArray()[row])
                                    : nullptr;
}

// The observer, the cell class and the refresh block are in place before beginingRefresh is
// called, as the first load and the rows it produces depend on them.
void OVEsportMatchJoinUserVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("参与的人");
    // The blocks below are kept by the notification centre and the page's own refresh header. A
    // strong reference in them would keep the page alive and its destructor would not run.
    const Weak<OVEsportMatchJoinUserVC> weak = weakSelf<OVEsportMatchJoinUserVC>();
    NSNotificationCenter::defaultCenter().addObserver(this, kJoinUserFollowChangedNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto page = weak.lock()) page->followtypeChangeNotice(note);
                                                      });
    tableView()->registerClass<OVLocalFriendsCell>(kCellIdentifier);
    addHeaderRefreshBlock([weak] {
        if (auto page = weak.lock()) page->getJionUser(true);
    });
    // No footer until a page has come in; takePage is handed the loadMore block for the pages
    // after it.
    removeFooterView();
    beginingRefresh();
}

// Loads one page. A refresh starts at 0; otherwise the offset is the number of rows held, so with
// 40 rows loaded the next request asks for 20 entries from offset 40.
void OVEsportMatchJoinUserVC::getJionUser(bool isRefresh) {
    if (!OVEsportAmateurListSupport::canLoad(*this)) return;
    const std::int64_t offset = isRefresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Weak<OVEsportMatchJoinUserVC> weak = weakSelf<OVEsportMatchJoinUserVC>();
    const auto loadMore = [weak] {
        if (auto self = weak.lock()) self->getJionUser(false);
    };
    OVMatchApiClient::queryJoinUserWithMatchId(
        matchId_, offset, kPageSize,
        [weak, isRefresh, loadMore](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            // Runs first in both the success and the failure block, before the rows or the empty
            // state are touched.
            page->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportMatchJoinUserModelRsp>(reply);
            if (rsp && rsp->isGood()) {
                // Without data the rows stay and the list ends.
                if (rsp->data) {
                    // A copy of the page just received. The lookups below ask for these players
                    // and not for the whole list, since earlier pages have already been asked for.
                    const auto received = rsp->data->joinUsers;
                    OVEsportAmateurListSupport::takePage(*page, received, isRefresh, kPageSize, loadMore);
                    if (!received.empty()) {
                        page->loadMetaWithArray(received);
                        page->loadFollowTypeWithArray(received);
                    }
                } else {
                    page->removeFooterView();
                }
            }
            // Reached for a bad reply and for a reply without data too, so the empty state is
            // checked again after every answer that finds the page alive.
            OVEsportAmateurListSupport::showEmptyState(*page, page->noneDataView());
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            page->afterRequstBeforeReloadData();
            OVEsportAmateurListSupport::showEmptyState(*page, page->noneDataView());
        });
}

// Asks for the medals of the given entries and merges them into metaDic_. A failure is silent: the
// rows stay as they are, without new medals.
void OVEsportMatchJoinUserVC::loadMetaWithArray(const std::vector<Ref<OVEsportMatchJoinUserModel>>& entries) {
    const Weak<OVEsportMatchJoinUserVC> weak = weakSelf<OVEsportMatchJoinUserVC>();
    OVPostApiClient::batchGetUserMetaListWithUids(
        joinUserUidTexts(entries),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVUserMedalModelBatchApi>(reply);
            if (!page || !rsp) return;
            for (const auto& item : rsp->data) {
                const Value* uid = objectForKey(item, "uid");
                const Value* medal = objectForKey(item, "medal");
                // An item lacking either field is skipped, and what the map already holds for that
                // player is kept.
                if (!uid || !medal) continue;
                // The uid text is the key, and the row builder looks it up with the decimal text
                // of the user's uid. A later answer for the same player replaces the earlier one.
                page->metaDic_[stringValue(uid)] = OVUserMedalsView::medalIdsOf(*medal);
            }
            page->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// The counterpart of loadMetaWithArray for follow types, with the same merging and the same silent
// failure.
void OVEsportMatchJoinUserVC::loadFollowTypeWithArray(const std::vector<Ref<OVEsportMatchJoinUserModel>>& entries) {
    const Weak<OVEsportMatchJoinUserVC> weak = weakSelf<OVEsportMatchJoinUserVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_9ParamsWithuids(joinUserUidTexts(entries)), "1-9",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVTweetUserFollowTypeModel>(reply);
            if (!page || !rsp) return;
            for (const auto& item : rsp->data) {
                const Value* uid = objectForKey(item, "uid");
                const Value* type = objectForKey(item, "followtype");
                if (!uid || !type) continue;
                // Passing the uid through an integer gives the plain decimal key that the row
                // builder, the star tap and the change notice all search for, whether the reply
                // held a number or a text.
                page->followTypeDic_[std::to_string(integerValue(uid))] =
                    static_cast<std::int32_t>(OVTweetUserFollowTypeModel::getFollowType(integerValue(type)));
            }
            page->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Takes over a follow change announced through the notification centre, so the list stays in step
// without a new request.
void OVEsportMatchJoinUserVC::followtypeChangeNotice(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    // Players not in the list yet are not added.
    const auto found = followTypeDic_.find(stringForKey(info, "userId"));
    if (found != followTypeDic_.end()) {
        found->second =
            static_cast<std::int32_t>(OVTweetUserFollowTypeModel::getFollowType(integerForKey(info, "followType")));
    }
    tableView()->reloadData();
}

// Translates the entry's team into the clan and user models that the player row reads. Both the
// height and the cell method call it, for the same row and repeatedly. That does no harm, because
// the user's list is replaced by a single new element instead of being added to. An entry without
// a team gets a clan with no name and no members, and an entry without a user is left alone.
void OVEsportMatchJoinUserVC::attachTeamToUser(const OVEsportMatchJoinUserModel& entry) {
    if (!entry.user) return;
    auto clan = New<OVEsportClanModel>();
    if (entry.team) {
        clan->name = entry.team->name;
        for (const auto& member : entry.team->members) {
            if (!member) continue;
            auto user = New<OVEsportUserModel>();
            user->uid = static_cast<std::int64_t>(member->uid);
            user->name = member->name;
            user->avatar = member->avatar;
            clan->members.push_back(user);
        }
    }
    auto attending = New<OVEsportUserAttendingGameModel>();
    attending->team = clan;
    entry.user->attendingUnprofessionalGame = {attending};
}

// Sends the application for the entry's team; for an entry without a team nothing is sent.
void OVEsportMatchJoinUserVC::joinTeamOf(const Ref<OVEsportMatchJoinUserModel>& entry) {
    if (entry && entry->team) OVEsportAmateurListSupport::applyToJoinTeam(selfRef<UIViewController>(), entry->team->teamId);
}

// Toggles the follow state of the tapped player. The request is chosen from the type the cell
// passes in, not from followTypeDic_, and the map changes only after the server has accepted.
void OVEsportMatchJoinUserVC::tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) {
    const auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath) return;
    auto entry = entryAt(static_cast<std::size_t>(indexPath->row()));
    if (!entry || !entry->user) return;
    const std::int64_t uid = entry->user->uid;
    const bool unfollow = followType == 1 || followType == 2;
    // Types 1 and 2 count as followed. Unfollowing turns 2 into 3 and 1 into 0; following turns 3
    // into 2 and 0, or any other value, into 1. So 2 and 3 differ only in the viewer's own half of
    // the relation, and a follow and an unfollow in turn lead back to the start.
    const std::int32_t next = unfollow ? (followType == 2 ? 3 : 0) : (followType == 3 ? 2 : 1);
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVEsportMatchJoinUserVC> weak = weakSelf<OVEsportMatchJoinUserVC>();
    const NSIndexPath tapped = *indexPath;
    OVTweetApiClient::basePostWithParam(
        unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(uid) : OVTweetApiClient::buildV2_1_1ParamsWithuid(uid),
        unfollow ? "1-3" : "1-1", ModelClass::of<OVPostBaseModel>(),
        [weak, uid, next, tapped](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            auto rsp = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            // A reply with a code other than 0 leaves the stored type and the row unchanged.
            if (!rsp || rsp->code != 0) return;
            const auto found = page->followTypeDic_.find(std::to_string(uid));
            // As in the change notice, a player whose type was never loaded gets no new map entry
            // here.
            if (found != page->followTypeDic_.end()) found->second = next;
            page->tableView()->reloadRowsAtIndexPaths({tapped}, UITableViewRowAnimation::None);
        },
        [weak, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            OVHudUtil::showText(unfollow ? "取消关注失败" : "关注失败");
        });
}

void OVEsportMatchJoinUserVC::tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell&,
                                                                  const Ref<OVEsportMatchDetailModel>& detail) {
    if (detail) OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(detail->id_, navigationController());
}

NSInteger OVEsportMatchJoinUserVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportMatchJoinUserVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportMatchJoinUserVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVLocalFriendsCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    auto entry = entryAt(static_cast<std::size_t>(indexPath.row()));
    // An entry that can't be shown still returns the dequeued cell, before any of its content is
    // set.
    if (!cell || !entry || !entry->user) return cell;
    const auto& user = entry->user;
    const std::string key = std::to_string(user->uid);
    // An empty map means no lookup has delivered yet, so the follow state is not touched. Once the
    // map holds anything, a player missing from it is shown as unknown.
    if (!followTypeDic_.empty()) {
        const auto found = followTypeDic_.find(key);
        cell->showFollTypeWithType(found == followTypeDic_.end() ? OVLocalFriendsCell::kFollowTypeUnknown
                                                                 : found->second);
    }
    // Must come before showInfoWithUserModel, which is handed only the user and has no other way
    // to reach the team.
    attachTeamToUser(*entry);
    // The viewer's own row is drawn with an extra flag. A signed-in uid of 0 stands for no user.
    if (user->uid == joinUserSignedInUid()) {
        cell->showInfoWithUserModel(user, true, true);
    } else {
        cell->showInfoWithUserModel(user, true);
    }
    const auto medals = metaDic_.find(key);
    if (medals != metaDic_.end()) cell->showMetaInfo(medals->second);

    auto content = cell->contentView();
    Ref<BlockButton> join;
    // Cells are reused, so a join button from an earlier row may already be there. Finding it by
    // its tag keeps a second one from being stacked on top.
    for (const auto& sub : content->subviews()) {
        if (sub->tag() == kJoinButtonTag) join = std::dynamic_pointer_cast<BlockButton>(sub);
    }
    // With the limit of 6, a team of 6 still offers the button and a team of 7 does not. An entry
    // without a team doesn't count as full.
    const bool full = entry->team && entry->team->members.size() > kMaxTeamMembers;
    if (hadJoinMatch_ || full) {
        if (join) join->setHidden(true);
    } else {
        cell->eachImg()->setHidden(true);
        if (!join) {
            // Sizes are drawn for a screen 375 points wide. At 414 points the scale is 1.104, so
            // the button is about 98 by 33 instead of 89 by 30.
            const CGFloat scale = UIScreen::mainScreen()->bounds().width() / 375.0;
            join = New<BlockButton>();
            join->setTitle("加入战队", UIControlStateNormal);
            join->setTitleColor(UIColor_HexString::colorWithHexString("0x663300"), UIControlStateNormal);
            join->setBackgroundImage(UIImage_Orvyn::ovImageNamed("esport_join_guess_back_a"), UIControlStateNormal);
            join->titleLabel()->setFont(UIFont::systemFontOfSize(scale * 14));
            join->setTag(kJoinButtonTag);
            content->addSubview(join);
            makeConstraints(join, [&](ConstraintMaker& make) {
                make.top().equalTo(content->layoutTop()).offset(5);
                make.right().equalTo(content->layoutRight()).offset(-15);
                make.width().equalTo(scale * 89);
                make.height().equalTo(scale * 30);
            });
        }
        join->setHidden(false);
        const Weak<OVEsportMatchJoinUserVC> weak = weakSelf<OVEsportMatchJoinUserVC>();
        const Weak<OVEsportMatchJoinUserModel> weakEntry = entry;
        // Set on every pass, not just at creation, because a reused button would otherwise still
        // act for the row it served before. Both captures are weak, so the button keeps neither
        // the page nor the entry alive.
        join->setTouchUpInsideActionBlock([weak, weakEntry] {
            auto page = weak.lock();
            auto held = weakEntry.lock();
            if (page && held) page->joinTeamOf(held);
        });
    }
    cell->setDelegate(weakSelf<OVEsportMatchJoinUserVC>());
    return cell;
}

std::optional<CGFloat> OVEsportMatchJoinUserVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                const NSIndexPath& indexPath) {
    auto entry = entryAt(static_cast<std::size_t>(indexPath.row()));
    // The team is hung on the user before measuring, so that the first
    // measure already counts the team line.
    if (entry) attachTeamToUser(*entry);
    // A row without an entry is measured with a null user.
    return OVLocalFriendsCell::cellHeightWithModel(entry ? entry->user : nullptr, true);
}

void OVEsportMatchJoinUserVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto entry = entryAt(static_cast<std::size_t>(indexPath.row()));
    auto nav = navigationController();
    if (!entry || !entry->user || !nav) return;
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(entry->user->uid);
    if (!home) return;
    // Has to be set before the push, since UIKit reads it while pushing.
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}

/*
 * Shows a strip of clubs as the table's header above a timeline of posts. Clubs and posts come
 * from separate requests, and the refresh block starts both along with a reload of the followed
 * clubs. An accepted club list goes to arrayClan_, to the header and to the shared
 * OVClanFollowCache, while post replies are handed to the base class. Taps on a club and on an
 * author both end in pushClanHome.
 */
#include "esports/discovery/OVESportClubVC.h"

#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "community/model/OVBattleModel.h"
#include "community/model/OVBattleModelRsp.h"
#include "esports/discovery/OVInfoClanHeaderView.h"
#include "social/clan/OVClanContainerViewController.h"
#include "social/clan/OVClanFollowCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

void OVESportClubVC::didInit() {
    OVTweetBaseVC::didInit();
    // This request can be answered before the view loads, which is why loadClan's reply handler
    // checks for the header and for a loaded view.
    if (OVClanFollowCache::sharedInstance()->clanHosterUids().empty()) loadClan();
}

void OVESportClubVC::viewDidLoad() {
    OVTweetBaseVC::viewDidLoad();
    // The header must be in place before the refresh below, because loadClan's reply fills it only
    // if it exists.
    setupLayout();
    Weak<OVESportClubVC> weak = weakSelf<OVESportClubVC>();
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->loadClan();
        OVClanFollowCache::sharedInstance()->getFollowClanUids();
        self->refreshTweet();
    });
    beginingRefresh();
}

void OVESportClubVC::setupLayout() {
    initClanView();
    auto root = view();
    // The edge constraints need the table inside root, so it is added first unless it is already
    // there.
    if (tableView()->superview() != root) root->addSubview(tableView());
    remakeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    tableView()->setTableHeaderView(clanHeaderView_);
}

void OVESportClubVC::initClanView() {
    clanHeaderView_ = New<OVInfoClanHeaderView>();
    // A table header view takes its height from its frame, so the 90 points are set here and not
    // by constraints.
    clanHeaderView_->setFrame({0, 0, tableView()->bounds().width(), 90});
    Weak<OVESportClubVC> weak = weakSelf<OVESportClubVC>();
    clanHeaderView_->clanClickBlock = [weak](const Ref<OVBattleModel>& club) {
        auto self = weak.lock();
        if (!self || !club) return;
        OVBaseViewController::eventMatchTeamClick(club->name);
        self->pushClanHome(club);
    };
}

void OVESportClubVC::pushClanHome(const Ref<OVBattleModel>& club) {
    auto nav = navigationController();
    if (!nav) return;
    auto home = OVClanContainerViewController::initWithTeamModel(club);
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}

void OVESportClubVC::jumpToUserHomePage(std::int64_t uid) {
    // Authors here are club accounts.
    auto club = New<OVBattleModel>();
    // Only the uid is known here, so the other fields of the model keep their defaults.
    club->uid = uid;
    pushClanHome(club);
}

// Asks once for up to 100 clubs from position 0; there is no request for a further page.
void OVESportClubVC::loadClan() {
    Weak<OVESportClubVC> weak = weakSelf<OVESportClubVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_1ParamWithStart(0, kClanListLimit, 0), "12-1",
        ModelClass::of<OVBattleModelRsp>(), false,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVBattleModelRsp>(reply);
            // An error code, a reply of another type or an empty list leaves the old strip and the
            // stored uids as they were.
            if (!self || !rsp || rsp->code != 0 || rsp->dataModel.empty()) return;
            self->arrayClan_ = rsp->dataModel;
            if (self->clanHeaderView_) self->clanHeaderView_->setTeamData(self->arrayClan_);
            if (self->isViewLoaded()) self->tableView()->reloadData();
            std::vector<std::int64_t> uids;
            for (const auto& club : self->arrayClan_) {
                // Null entries are skipped, so uids can be shorter than arrayClan_ and their
                // positions need not match.
                if (club) uids.push_back(club->uid);
            }
            OVClanFollowCache::sharedInstance()->setClanHosterUids(uids);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVESportClubVC::loadTweet(bool firstPage) {
    // The next page starts after the rows already held: with 20 posts loaded, start is 20. A first
    // page starts at 0.
    const std::int64_t start = firstPage ? 0 : static_cast<std::int64_t>(dataArray().size());
    // Taken before the request goes out and given back with the reply or the failure, so the base
    // class can tell which request is being answered.
    const TweetPageAsk ask = askTweetPage(firstPage);
    Weak<OVESportClubVC> weak = weakSelf<OVESportClubVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_10ParamsWithStart(start, kTweetPageLimit), "12-10",
        ModelClass::of<OVTweetUserDynamicModelRsp>(),
        [weak, ask](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->applyTweetReply(reply, ask);
        },
        [weak, ask](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->applyTweetFailure(ask);
        });
}

/*
 * Shows one team's timeline by steering the timeline base: it supplies the uid, the request for
 * each page and the pull-to-refresh block, and works on the rows the base hands out. Each request
 * ends in applyTweetReply or applyTweetFailure, together with the ask taken when it was sent. Two
 * notifications change the list outside the normal paging, but only while the signed-in account is
 * the team's own. The team has to be set before the view loads, because the uid is taken from it
 * there.
 */
#include "social/clan/OVClanDynamicsViewController.h"

#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "community/model/OVBattleModel.h"
#include "core/NSNotificationCenter.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"

OVClanDynamicsViewController::~OVClanDynamicsViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVClanDynamicsViewController::didInit() {
    OVTweetBaseVC::didInit();
    // The notification centre keeps these blocks, so they hold the page weakly; the destructor
    // takes both registrations out again.
    Weak<OVClanDynamicsViewController> weak = weakSelf<OVClanDynamicsViewController>();
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(this, "TweetMessageTypeOfCreateSucc", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->tweetMessageTypeOfCreateSucc(note);
    });
    centre.addObserver(this, "TweetMessageTypeOfDeleteSucc", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->tweetMessageTypeOfDeleteSucc(note);
    });
}

Ref<UIScrollView> OVClanDynamicsViewController::streachScrollView() { return tableView(); }

void OVClanDynamicsViewController::viewDidLoad() {
    OVTweetBaseVC::viewDidLoad();
    setUid(teamModel_ ? teamModel_->uid : 0);
    auto root = view();
    // The table must be inside the root before its edges are tied to it, and is not added twice if
    // it already sits there.
    if (tableView()->superview() != root) root->addSubview(tableView());
    remakeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    Weak<OVClanDynamicsViewController> weak = weakSelf<OVClanDynamicsViewController>();
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->pullRefresh_) self->pullRefresh_();
        self->refreshTweet();
    });
    refreshTweet();
    setNoneDataBgColor(UIColor::clearColor());
}

void OVClanDynamicsViewController::loadTweet(bool firstPage) {
    // The next page starts at the number of rows held: with 20 rows it asks from 20, and after one
    // local delete from 19.
    const std::int64_t start = firstPage ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Value params =
        OVTweetApiClient::buildV2_12_2ParamWithUid(teamModel_ ? teamModel_->uid : 0, start, kClanTweetPageLimit, 0);
    // Both callbacks hold the page strongly, so it lives at least until the request has answered.
    auto self = std::static_pointer_cast<OVClanDynamicsViewController>(selfRef());
    const TweetPageAsk ask = askTweetPage(firstPage);
    OVTweetApiClient::basePostWithParam(
        params, "12-2", ModelClass::of<OVTweetUserDynamicModelRsp>(),
        [self, ask](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // A refused page (non-zero code) is not the team's timeline: it
            // changes no rows, like a failure.
            auto rsp = std::dynamic_pointer_cast<OVTweetUserDynamicModelRsp>(reply);
            // A reply of another type leaves rsp null and goes on to applyTweetReply, so only a
            // parsed refusal is turned away here.
            if (rsp && rsp->code != 0) {
                self->applyTweetFailure(ask);
                self->tableView()->reloadData();
                return;
            }
            self->applyTweetReply(reply, ask);
        },
        [self, ask](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            self->applyTweetFailure(ask);
            // The list has answered: an empty one shows its no-data row now.
            self->tableView()->reloadData();
        });
}

bool OVClanDynamicsViewController::isSignedInTeam() const {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user && teamModel_ && user->uid == uid();
}

void OVClanDynamicsViewController::tweetMessageTypeOfCreateSucc(const NSNotification&) {
    // The notification's content is not read; the new entry arrives through a full refresh.
    if (isSignedInTeam()) beginingRefresh();
}

void OVClanDynamicsViewController::tweetMessageTypeOfDeleteSucc(const NSNotification& notification) {
    if (!isSignedInTeam()) return;
    auto deleted = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(notification.object());
    if (!deleted) return;
    auto& rows = dataArray();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(*it);
        // Matched by id, since the notification may carry a different object for the same entry.
        // The erase invalidates the iterator, so the walk must end here.
        if (tweet && tweet->id == deleted->id) {
            rows.erase(it);
            tableView()->reloadData();
            return;
        }
    }
}

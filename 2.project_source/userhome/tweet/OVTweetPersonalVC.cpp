/*
 * Shows one user's entries on top of the base timeline, with extras when that user is the
 * signed-in one. The jump builder sets the uid before the page is shown, and viewDidLoad uses it
 * to decide on the title and the compose bar, then starts the first refresh. Observers added in
 * didInit react to entries created or deleted elsewhere: a creation reloads the list, a deletion
 * removes the single row in place.
 */
#include "userhome/tweet/OVTweetPersonalVC.h"

#include <cstdlib>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "foundation/WholeNumber.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetSendView.h"

OV_REGISTER_CLASS(OVTweetPersonalVC);

namespace {

// The home page's module list opens the timeline by class name with the uid.
OV_JUMP_SCREEN_BUILDER(OVTweetPersonalVC, [](const OVJumpScreenRequest& request) {
    auto page = New<OVTweetPersonalVC>();
    // A uid that is missing or not a whole number becomes 0.
    page->setUid(str::wholeNumber<std::int64_t>(request.text("uid")).value_or(0));
    return Ref<UIViewController>(page);
});

}  // namespace

namespace {

constexpr CGFloat kTweetPersonalSendBarHeight = 44;

}  // namespace

// The observers are registered under the raw this pointer, so they must be removed before the
// object goes away.
OVTweetPersonalVC::~OVTweetPersonalVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVTweetPersonalVC::didInit() {
    OVTweetBaseVC::didInit();
    Weak<OVTweetPersonalVC> weakSelf = std::static_pointer_cast<OVTweetPersonalVC>(selfRef());
    auto& centre = NSNotificationCenter::defaultCenter();
    // Observing starts before the view is loaded, so the handlers must cope with a page that has
    // no table yet.
    centre.addObserver(this, "TweetMessageTypeOfCreateSucc", [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock()) self->tweetMessageTypeOfCreateSucc();
    });
    centre.addObserver(this, "TweetMessageTypeOfDeleteSucc", [weakSelf](const NSNotification& note) {
        if (auto self = weakSelf.lock()) self->tweetMessageTypeOfDeleteSucc(note.object());
    });
}

// With nobody signed in, the page's uid is compared with 0.
bool OVTweetPersonalVC::isMineHome() const {
    auto user = OVPostApiData::sharedInstance()->userInfo();
    return uid() == (user ? user->uid : 0);
}

// Creates the compose bar on first use and returns the same one afterwards. It does not add the
// bar to the page; viewDidLoad does that, on the user's own page.
const Ref<OVTweetSendView>& OVTweetPersonalVC::sendView() {
    if (!sendView_) {
        sendView_ = New<OVTweetSendView>(CGRect());
        sendView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        Weak<OVTweetPersonalVC> weakSelf = std::static_pointer_cast<OVTweetPersonalVC>(selfRef());
        sendView_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->jumpToAddTweet();
        }));
    }
    return sendView_;
}

void OVTweetPersonalVC::viewDidLoad() {
    OVTweetBaseVC::viewDidLoad();
    // Read once, so the title, the bar and the empty tip agree within this load. They are not
    // rebuilt if the signed-in user changes later.
    const bool mine = isMineHome();
    if (mine) {
        setTitle(NSBundle_Orvyn::ovLocalizedString("Home_myTweet"));
        const CGRect bounds = view()->bounds();
        sendView()->setFrame(CGRect{0, bounds.height() - kTweetPersonalSendBarHeight, bounds.width(),
                                    kTweetPersonalSendBarHeight});
        // The flexible top margin keeps the bar at the bottom edge when the view changes height.
        sendView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        view()->addSubview(sendView());
        // The table ends where the bar begins: in a view 600 high the bar starts at 556 and the
        // table is 556 high.
        tableView()->setFrame(CGRect{0, 0, bounds.width(), bounds.height() - kTweetPersonalSendBarHeight});
    }
    setNoneDataTipIsOther(!mine);
    Weak<OVTweetPersonalVC> weakSelf = std::static_pointer_cast<OVTweetPersonalVC>(selfRef());
    // The refresh block is set before beginingRefresh, so the first refresh already has something
    // to run.
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->refreshTweet();
    });
    beginingRefresh();
}

// Gives 0 until a load has finished, so no empty tip takes up space before the result is known. On
// a screen 667 high it is then 559 on the user's own page and 603 on another's.
CGFloat OVTweetPersonalVC::emptyRowHeight() {
    if (!hasLoadTweet()) return 0;
    return UIScreen::mainScreen()->bounds().height() - 64 - (isMineHome() ? kTweetPersonalSendBarHeight : 0);
}

void OVTweetPersonalVC::jumpToAddTweet() {
    auto nav = navigationController();
    auto editor = OVAppInnerJumpHelper::screenFor({"OVTweetCreateVC", {}, {}, {}});
    if (!nav || !editor) return;
    // UIKit reads this flag during the push, so it has to be set first.
    editor->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(editor, true);
}

void OVTweetPersonalVC::tweetMessageTypeOfCreateSucc() {
    if (isMineHome() && tableView()) beginingRefresh();
}

// Matches by id, since the notification may carry a different object for the same entry. Other
// object types and other users' pages are ignored.
void OVTweetPersonalVC::tweetMessageTypeOfDeleteSucc(const Ref<NSObject>& object) {
    auto deleted = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(object);
    if (!deleted || !isMineHome()) return;
    auto& rows = dataArray();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(*it);
        if (tweet && tweet->id == deleted->id) {
            // erase invalidates the iterator, so the loop must end here. The row leaves the data
            // even when there is no table to reload.
            rows.erase(it);
            if (tableView()) tableView()->reloadData();
            return;
        }
    }
}

/*
 * Searches players by keyword and shows them in the list inherited from OVPlayerListVC. Typing
 * only updates keyWord_; the search button starts a query from the first row through
 * searchIsRefresh, and loading more comes back through the same method with the keyword of the
 * running search. Replies and failures go to the base class. A follow tap updates the follow types
 * in relations_, reloads the table and posts a notification for other pages.
 */
#include "esports/discovery/OVPlayersSearchVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UISearchBar+Common.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportUserModel.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/CALayer.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVPlayersSearchVC);

namespace {
// The builder ignores the request, so a page opened this way starts without a keyword.
OV_JUMP_SCREEN_BUILDER(OVPlayersSearchVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVPlayersSearchVC>());
});
}  // namespace

const Ref<OVPersonalNoneReplyView>& OVPlayersSearchVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setNumberOfLines(2);
        noneDataView_->tip1()->setText(kNoResultTip);
    }
    return noneDataView_;
}

void OVPlayersSearchVC::viewDidLoad() {
    OVPlayerListVC::viewDidLoad();
    const Weak<OVPlayersSearchVC> weak = weakSelf<OVPlayersSearchVC>();
    navigationItem()->setRightBarButtonItem(
        New<UIBarButtonItem>("取消", UIBarButtonItemStyle::Plain, Weak<NSObject>(), [weak](UIBarButtonItem&) {
            if (auto page = weak.lock()) page->popToMainVCAction();
        }));
    // Has to run before the next line, because it is what creates mySearchBar_; the title view
    // would otherwise be null.
    configSearchUI();
    navigationItem()->setTitleView(mySearchBar_);
}

void OVPlayersSearchVC::configSearchUI() {
    // The width leaves 120 points for the rest of the navigation bar: a 375-point screen gives 255
    // before sizeToFit adjusts the size.
    auto bar = New<UISearchBar>(CGRect{50, 7, UIScreen::mainScreen()->bounds().width() - 120, 31});
    bar->sizeToFit();
    bar->layer()->setCornerRadius(15);
    // Without masking, the corner radius would not clip the bar's contents.
    bar->layer()->setMasksToBounds(true);
    bar->setPlaceholder(kPlaceholder);
    bar->setTintColor(UIColor::blueColor());
    UISearchBar_Common::insertBGColor(bar, UIColor_HexString::colorWithHexString("0xffffff"));
    bar->setDelegate(weakSelf<OVPlayersSearchVC>());
    mySearchBar_ = bar;
}

// Dismisses rather than pops, so the page is expected to be presented, not pushed.
void OVPlayersSearchVC::popToMainVCAction() { dismissViewControllerAnimated(false); }

void OVPlayersSearchVC::viewWillAppearOnce(bool animated) {
    OVPlayerListVC::viewWillAppearOnce(animated);
    if (mySearchBar_) mySearchBar_->becomeFirstResponder();
}

// Also runs when another page covers this one, so the keyboard does not stay up over a player's
// home page.
void OVPlayersSearchVC::viewWillDisappear(bool animated) {
    OVPlayerListVC::viewWillDisappear(animated);
    if (mySearchBar_) mySearchBar_->resignFirstResponder();
}

void OVPlayersSearchVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    // Clearing the field keeps the last keyword.
    if (!searchText.empty()) keyWord_ = searchText;
}

// Searches the stored keyword, not the field's current text. Before anything is typed it is empty,
// and searchIsRefresh sends no query.
void OVPlayersSearchVC::searchBarSearchButtonClicked(UISearchBar&) { refreshSearchWithKeyWord(keyWord_); }

void OVPlayersSearchVC::searchIsRefresh(bool isRefresh, const std::string& keyWord) {
    // Checked before the keyword, so a search without a connection shows the message even when
    // nothing was typed.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    // Must come before the overlay is shown: with no request sent, neither callback would run
    // afterwards.
    if (keyWord.empty()) return;
    // The offset counts rows, not pages: with 40 players loaded, loading more asks from 40, while
    // a refresh asks from 0.
    const std::int64_t offset = isRefresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVPlayersSearchVC> weak = weakSelf<OVPlayersSearchVC>();
    OVMatchApiClient::queryEsportUsersWithKey(
        keyWord, offset, kSearchPageLimit,
        [weak, isRefresh, keyWord](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The keyword is captured by value, so loading more continues the search that gave
            // these rows even if the user has since typed something else. A page closed during the
            // request drops the reply at the check above.
            self->applyPlayersReply(
                reply, isRefresh, kSearchPageLimit,
                [weak, keyWord] {
                    if (auto page = weak.lock()) page->loadMoreSearchWithKeyWord(keyWord);
                },
                self->noneDataView());
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->applyPlayersFailure();
        });
}

void OVPlayersSearchVC::tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) {
    const auto player = cell.user();
    if (!player) return;
    // Copied out now, because by the time the follow request answers the cell may have been reused
    // for another player.
    const std::int64_t uid = player->uid;
    const Weak<OVPlayersSearchVC> weak = weakSelf<OVPlayersSearchVC>();
    OVPlayerRelations::tapFollow(uid, followType, view(), [weak, uid](std::int32_t next) {
        auto self = weak.lock();
        if (!self) return;
        auto& types = self->relations_->followTypeDic;
        // The map is keyed by the uid as text, such as "42". Using find changes an existing entry
        // and adds none for a player the map does not hold.
        if (auto found = types.find(std::to_string(uid)); found != types.end()) found->second = next;
        self->tableView()->reloadData();
        // Posted whether or not the map had an entry. Listeners receive userId as text and
        // followType as a number.
        NSNotificationCenter::defaultCenter().post(kFollowChangeNotification, nullptr,
                                                   Value{{"userId", std::to_string(uid)}, {"followType", next}});
    });
}

void OVPlayersSearchVC::configurePlayerCell(OVLocalFriendsCell& cell) {
    cell.hidenBottomLine(false);
    cell.setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}

#include "esports/tab/OVESportMatchVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelDataRsp.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "esports/tab/OVESportMatchMainCell.h"
#include "forum/OVPostMainNoDataView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVSession.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "web/OVHostHtmlVC.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVESportMatchVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVESportMatchVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVESportMatchVC>();
    screen->setTitle(request.text("title"));
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

void OVESportMatchVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    if (!OVSession::sharedInstance()->isLogin()) {
        view()->setBackgroundColor(UIColor::whiteColor());
        // With no app account the set-up ends here: no refresh block is set and no load starts.
        createNoLoginView();
        return;
    }
    tableView()->setTableFooterView(New<UIView>(CGRect{0, 0, 0, 10}));
    Weak<OVESportMatchVC> weak = weakSelf<OVESportMatchVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->infoRefresh();
    });
    removeFooterView();
    // Without the esports sign-in no load starts here; viewWillAppear then puts up the tap view,
    // whose tap loads the list after a successful sign-in.
    if (OVPostApiData::sharedInstance()->isEsportPossLogin()) beginingRefresh();
}

void OVESportMatchVC::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    auto session = OVPostApiData::sharedInstance();
    // Three cases follow: with no user info nothing changes, with the esports sign-in a leftover
    // tap view is removed and the list loaded, and without it the tap view is shown.
    if (!session->userInfo()) return;
    if (session->isEsportPossLogin()) {
        // The superview test ties this reload to the moment the tap view goes away, so a plain
        // return to the screen does not load again.
        if (noDataView_ && noDataView_->superview()) {
            noDataView_->removeFromSuperview();
            beginingRefresh();
        }
        return;
    }
    // The getter makes the view on first use, so it has to run before noDataView_ is used on the
    // next line.
    view()->addSubview(noDataView());
    noDataView_->setTipText("点击获取赛事竞猜~");
}

const Ref<OVPostMainNoDataView>& OVESportMatchVC::noDataView() {
    if (noDataView_) return noDataView_;
    noDataView_ = New<OVPostMainNoDataView>(view()->bounds());
    noDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    Weak<OVESportMatchVC> weak = weakSelf<OVESportMatchVC>();
    noDataView_->tapLoadPostMain = [weak] {
        // Both blocks hold the screen weakly: the screen owns this view and the view keeps the tap
        // block, so a strong hold would be a cycle, and the sign-in may finish after the screen is
        // gone. A failed sign-in leaves the view up for another tap.
        OVPostApiData::sharedInstance()->esportPossLoginWithBlock([weak](bool success, const auto&) {
            auto self = weak.lock();
            if (!self || !success) return;
            self->noDataView_->removeFromSuperview();
            self->beginingRefresh();
        });
    };
    return noDataView_;
}

const Ref<OVPostMainNoDataView>& OVESportMatchVC::emptyView() {
    if (emptyView_) return emptyView_;
    emptyView_ = New<OVPostMainNoDataView>(view()->bounds());
    emptyView_->setTipText(kEmptyTip);
    Weak<OVESportMatchVC> weak = weakSelf<OVESportMatchVC>();
    emptyView_->tapLoadPostMain = [weak] {
        if (auto self = weak.lock()) self->beginingRefresh();
    };
    return emptyView_;
}

void OVESportMatchVC::createNoLoginView() {
    noLoginView_ = New<OVPersonalNoLoginView>(OVPersonalNoLoginView::kProfessionalMatch);
    view()->addSubview(noLoginView_);
    makeConstraints(noLoginView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.centerY().equalTo(view());
    });
}

void OVESportMatchVC::infoRefresh() {
    Weak<OVESportMatchVC> weak = weakSelf<OVESportMatchVC>();
    OVMatchApiClient::queryEsportGameListSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->takeReply(reply);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failed request takes the same path with a null reply, so the after-request step
            // still runs and the empty state is still decided.
            if (auto self = weak.lock()) self->takeReply(nullptr);
        });
}

void OVESportMatchVC::takeReply(const Ref<NSObject>& reply) {
    afterRequstBeforeReloadData();
    auto rsp = as<OVEsportGameModelRsp>(reply);
    const bool hasGames = rsp && rsp->isGood() && rsp->data && !rsp->data->games.empty();
    if (hasGames) {
        // Replaces the rows instead of appending, so a refresh cannot double them. Without games
        // neither the rows nor the table is touched.
        dataArray().assign(rsp->data->games.begin(), rsp->data->games.end());
        tableView()->reloadData();
    }
    updateEmptyState(!hasGames);
}

// For example, a failed load with five rows in dataArray sets no background view, while the same
// failure with no rows sets emptyView. A load that brings games clears it again.
void OVESportMatchVC::updateEmptyState(bool loadFailedOrEmpty) {
    // Rows already shown stay; the retry only stands in for a list that has none.
    tableView()->setBackgroundView(loadFailedOrEmpty && dataArray().empty() ? Ref<UIView>(emptyView()) : nullptr);
}

Ref<UITableViewCell> OVESportMatchVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) {
    auto cell = as<OVESportMatchMainCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = New<OVESportMatchMainCell>(UITableViewCellStyle::Default, kCellId);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(UIColor::clearColor());
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (auto league = row < dataArray().size() ? as<OVEsportGameModel>(dataArray()[row]) : nullptr) {
        cell->setBanner(league->banner, league->state);
        cell->setAccessibilityLabel(league->name);
    }
    return cell;
}

std::optional<CGFloat> OVESportMatchVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVESportMatchMainCell::cellHeightForWidth(UIScreen::mainScreen()->bounds().size.width);
}

// A null result means the tap opens nothing. With professionalLeague 0 and state 0 the rules open,
// provided their address passes the web check; with professionalLeague 0 and state 1, or
// professionalLeague 1 and state 0, the league page opens.
Ref<UIViewController> OVESportMatchVC::screenForLeague(const Ref<OVEsportGameModel>& league) {
    if (!league) return nullptr;
    if (league->professionalLeague != 0 || league->state != 0) return New<OVESportMatchContainerVC>(league);
    // The server's address opens only as a web page, as on the league page.
    if (!OVLeagueWebAddress::isWebAddress(league->ruleURL)) return nullptr;
    auto rules = New<OVHostHtmlVC>();
    rules->setTitle("赛事规则");
    rules->setUrlStr(league->ruleURL);
    return rules;
}

void OVESportMatchVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= dataArray().size()) return;
    auto screen = screenForLeague(as<OVEsportGameModel>(dataArray()[row]));
    auto nav = navigationController();
    if (!screen || !nav) return;
    // Has to be set before the push, since UIKit reads it when the screen is pushed.
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

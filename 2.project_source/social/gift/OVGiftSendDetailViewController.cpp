/*
 * Loads gift records page by page and shows them in a table. viewDidLoad starts the refresh
 * header, whose block asks for the first page; the footer's block asks for the next one. Both go
 * through getGiftSendDetailDataIsRefresh, which builds the request from the ids set on the screen,
 * updates dataArray_ and reloads the table. The size of the last page decides whether the footer
 * stays. A sender id of 0 means the signed-in user's own records throughout.
 */
#include "social/gift/OVGiftSendDetailViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModel.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModelRsp.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/gift/OVGiftSendDetailCell.h"
#include "uikit/ConstraintMaker.h"
#include "social/gift/OVScreenTipHud.h"
#include "uikit/ProgressHUD.h"
#include "uikit/RefreshAutoStateFooter.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// The request is not read here, so the new screen starts with no sender and would show the user's
// own records unless the setters are called before it loads.
OV_JUMP_SCREEN_BUILDER(OVGiftSendDetailViewController,
                       [](const OVJumpScreenRequest&) { return New<OVGiftSendDetailViewController>(); });

std::string giftRecordsText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

}  // namespace

OVGiftSendDetailViewController::OVGiftSendDetailViewController() = default;
OVGiftSendDetailViewController::~OVGiftSendDetailViewController() = default;

// Made on first use. The table gets weak references to the screen as its data source and delegate,
// since the screen owns the table and strong ones would form a cycle. The cell class must be
// registered before a row is dequeued.
const Ref<UITableView>& OVGiftSendDetailViewController::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor::clearColor());
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        auto self = selfRef<OVGiftSendDetailViewController>();
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->registerClass<OVGiftSendDetailCell>(kCellIdentifier);
    }
    return tableView_;
}

const Ref<OVPersonalNoneReplyView>& OVGiftSendDetailViewController::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText(giftRecordsText("tip_none_giftrecord"));
    }
    return noneDataView_;
}

// Name and ids must be set before this runs: the title and the first request read them here, and
// the setters do not refresh either.
void OVGiftSendDetailViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle(senderUid_ != 0 ? userName_ + " " + giftRecordsText("Home_giftTitle") : giftRecordsText("Home_mygiftTitle"));
    view()->addSubview(tableView());
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    // The block is kept by the header, which hangs from the screen's own table, so it holds the
    // screen weakly.
    const Weak<OVGiftSendDetailViewController> weak = weakSelf<OVGiftSendDetailViewController>();
    auto header = OVRefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->getGiftSendDetailDataIsRefresh(true);
    });
    UIScrollView_Refresh::setHeader(*tableView(), header);
    header->beginRefreshing();
}

void OVGiftSendDetailViewController::addTableViewFooter() {
    // Full pages call this again and again; an existing footer is kept instead of being replaced.
    if (UIScrollView_Refresh::footer(*tableView())) return;
    const Weak<OVGiftSendDetailViewController> weak = weakSelf<OVGiftSendDetailViewController>();
    UIScrollView_Refresh::setFooter(*tableView(), OVMoreFooter::footerWithRefreshingBlock([weak] {
                                        if (auto self = weak.lock()) self->getGiftSendDetailDataIsRefresh(false);
                                    }));
}

void OVGiftSendDetailViewController::removeTableViewFooter() {
    UIScrollView_Refresh::setFooter(*tableView(), nullptr);
}

void OVGiftSendDetailViewController::showAutoHideTip(const std::string& text) {
    OVScreenTipHud::showAutoHideTip(hud_, view(), text);
}

void OVGiftSendDetailViewController::getGiftSendDetailDataIsRefresh(bool isRefresh) {
    // The next page starts at the number of rows already held: after two full pages of 20 it asks
    // from 40. A refresh asks from 0.
    const std::int64_t start = isRefresh ? 0 : static_cast<std::int64_t>(dataArray_.size());
    const bool senderMode = senderUid_ != 0;
    // The sender's records take the receiver's kind as a number, 2 for a team account and 1 for a
    // user.
    const Value params = senderMode ? OVTweetApiClient::buildV2_7_4ParamsWithStart(start, kPageSize, senderUid_,
                                                                                    receiverUid_, isClan_ != 0 ? 2 : 1)
                                    : OVTweetApiClient::buildV2_7_7ParamsWithStart(start, kPageSize);
    const Weak<OVGiftSendDetailViewController> weak = weakSelf<OVGiftSendDetailViewController>();
    // Stops the control that started the request, the header for a refresh and otherwise the
    // footer. Both callbacks share it, and the null checks cover a footer that has been removed
    // meanwhile.
    auto endControl = [isRefresh](UITableView& table) {
        if (isRefresh) {
            if (auto header = UIScrollView_Refresh::header(table)) header->endRefreshing();
        } else if (auto footer = UIScrollView_Refresh::footer(table)) {
            footer->endRefreshing();
        }
    };
    OVTweetApiClient::basePostWithParam(
        params, senderMode ? "7-4" : "7-7",
        [weak, isRefresh, endControl](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // The reply may arrive after the screen is gone; then nothing is done.
            auto self = weak.lock();
            if (!self) return;
            // Ended before the reply is checked, so that a refused request stops the spinner too.
            endControl(*self->tableView());
            // A reply of another type casts to null and counts as a failure. The server's own
            // message is shown when there is one, else the general text; the rows already loaded
            // stay.
            const auto rsp = std::dynamic_pointer_cast<OVTweetGiftOtherSendOrderDetailModelRsp>(reply);
            if (!rsp || rsp->code != 0) {
                self->showAutoHideTip(rsp && !rsp->msg.empty() ? rsp->msg : giftRecordsText("hud_requestFail"));
                return;
            }
            if (isRefresh) {
                self->dataArray_ = rsp->data;
            } else {
                self->dataArray_.insert(self->dataArray_.end(), rsp->data.begin(), rsp->data.end());
            }
            self->tableView()->reloadData();
            // The empty notice lies behind the table and is taken away once there are rows. It is
            // created the first time the list turns out empty.
            self->tableView()->setBackgroundView(self->dataArray_.empty() ? self->noneDataView() : nullptr);
            // A full page suggests more to come. With exactly 20 records the footer stays after
            // the first page, the next request brings none, and the footer then goes.
            if (static_cast<std::int64_t>(rsp->data.size()) >= kPageSize) {
                self->addTableViewFooter();
            } else {
                self->removeTableViewFooter();
            }
        },
        [weak, endControl](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            endControl(*self->tableView());
            self->showAutoHideTip(giftRecordsText("hud_requestFail"));
        });
}

NSInteger OVGiftSendDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UITableViewCell> OVGiftSendDetailViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVGiftSendDetailCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // The row is checked against the current data before it is used as an index.
    if (cell && row < dataArray_.size()) {
        cell->dispDataWithData(dataArray_[row], senderUid_ != 0 ? userName_ : std::string(), isClan_ != 0);
    }
    return cell;
}

std::optional<CGFloat> OVGiftSendDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath&) {
    // Matches the fixed layout of OVGiftSendDetailCell: a 130 point panel and a 5 point gap.
    return 135;
}

void OVGiftSendDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {
    // The user's own records have no sender to open, so a tap does nothing there. Otherwise every
    // row leads to the same sender's home page.
    if (senderUid_ <= 0) return;
    auto page = OVTweetHomeVC::getUserOrClanHomeVCWithUid(senderUid_);
    if (!page) return;
    // Has to be set before the push, as the navigation controller reads it while pushing.
    page->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

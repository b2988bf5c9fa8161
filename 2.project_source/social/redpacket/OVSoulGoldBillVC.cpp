/*
 * Lists 魂币 records page by page and opens the red packet behind a row. A header refresh asks from
 * offset 0 and replaces dataArray(), while the footer asks from the current row count and appends.
 * The length of each good page then decides whether the footer stays. Callbacks hold the screen
 * weakly, so a reply that arrives after it is gone does nothing.
 */
#include "social/redpacket/OVSoulGoldBillVC.h"

#include "6_util/UIColor+HexString.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportRedDetailModel.h"
#include "esports/model/OVEsportRedDetailModelDataRsp.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "esports/model/OVEsportUserCashModel.h"
#include "esports/model/OVEsportUserCashModelDataRsp.h"
#include "esports/model/OVEsportUserCashModelRsp.h"
#include "forum/OVPostMainNoDataView.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/redpacket/OVRedEnvelopDetailVC.h"
#include "gamedata/record/rows/OVSoulGoldRecordCell.h"
#include "gamedata/record/rows/OVSoulGoldRecordHeader.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

namespace {

// The jump request is ignored, as the screen takes no parameters.
OV_JUMP_SCREEN_BUILDER(OVSoulGoldBillVC, [](const OVJumpScreenRequest&) { return New<OVSoulGoldBillVC>(); });

}  // namespace

OVSoulGoldBillVC::OVSoulGoldBillVC() = default;
OVSoulGoldBillVC::~OVSoulGoldBillVC() = default;

// Built on the first call and reused; its width is the screen width at that moment.
const Ref<OVSoulGoldRecordHeader>& OVSoulGoldBillVC::headerView() {
    if (!headerView_) {
        headerView_ = New<OVSoulGoldRecordHeader>(CGRect(0, 0, UIScreen::mainScreen()->bounds().size.width, 34));
    }
    return headerView_;
}

// Built on first use from the view's current bounds; the autoresizing mask makes it follow later
// size changes. Its block is weak because the screen owns this view, and a strong capture would
// form a cycle.
const Ref<OVPostMainNoDataView>& OVSoulGoldBillVC::noDataView() {
    if (!noDataView_) {
        noDataView_ = New<OVPostMainNoDataView>(view()->bounds());
        noDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        const Weak<OVSoulGoldBillVC> weak = weakSelf<OVSoulGoldBillVC>();
        noDataView_->tapLoadPostMain = [weak] {
            if (auto self = weak.lock()) self->beginingRefresh();
        };
    }
    return noDataView_;
}

void OVSoulGoldBillVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("魂币账单");
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The class has to be registered before the table dequeues its first cell under this
    // identifier.
    tableView()->registerClass<OVSoulGoldRecordCell>(kCellIdentifier);
    tableView()->setTableHeaderView(headerView());
    const Weak<OVSoulGoldBillVC> weak = weakSelf<OVSoulGoldBillVC>();
    // Set before beginingRefresh() so that the first refresh has a block to run. No footer is
    // added here; it waits for a full page.
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadCashsRefresh(true);
    });
    beginingRefresh();
}

void OVSoulGoldBillVC::addTableViewFooter() {
    // Lets each full page call this method without stacking a second footer.
    if (moreFooter()) return;
    const Weak<OVSoulGoldBillVC> weak = weakSelf<OVSoulGoldBillVC>();
    addFooterRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadCashsRefresh(false);
    });
}

void OVSoulGoldBillVC::loadCashsRefresh(bool refresh) {
    // The row count doubles as the offset: with 40 rows loaded the next page starts at 40.
    // dataArray() must therefore hold nothing but server records, or the paging would shift.
    const auto offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Weak<OVSoulGoldBillVC> weak = weakSelf<OVSoulGoldBillVC>();
    OVMatchApiClient::queryMoneyCashsWithOffset(
        offset, kPageSize,
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Comes before the checks, so a rejected reply passes through it as well; the rows and
            // the footer then stay as they were.
            self->afterRequstBeforeReloadData();
            const auto rsp = std::dynamic_pointer_cast<OVEsportUserCashModelRsp>(reply);
            if (!rsp || !rsp->isGood() || !rsp->data) return;
            const auto& cashs = rsp->data->cashs;
            if (refresh) {
                self->dataArray().assign(cashs.begin(), cashs.end());
                if (cashs.empty()) {
                    self->noDataView()->setTipText("暂时没有魂币流水哦~");
                    // Adding a view that is already a subview only brings it to the front, so
                    // repeated empty refreshes do not pile up copies.
                    self->view()->addSubview(self->noDataView());
                } else if (self->noDataView_) {
                    // Uses the field, not noDataView(), which would build the view just to remove
                    // it.
                    self->noDataView_->removeFromSuperview();
                }
            } else {
                self->dataArray().insert(self->dataArray().end(), cashs.begin(), cashs.end());
            }
            // A short page means the end of the list. If the total is an exact multiple of
            // kPageSize, the last page is full and the footer stays until one more load returns
            // nothing.
            if (static_cast<std::int64_t>(cashs.size()) < kPageSize) {
                self->removeFooterView();
            } else {
                self->addTableViewFooter();
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            OVHudUtil::showText("加载失败!");
        });
}

void OVSoulGoldBillVC::showRedPacketDetail(const Ref<OVEsportUserCashModel>& cash) {
    // Rows pass the result of a dynamic cast, which is null for an object of another type.
    if (!cash) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVSoulGoldBillVC> weak = weakSelf<OVSoulGoldBillVC>();
    const std::string md5 = cash->md5;
    OVMatchApiClient::queryRedPacketDetailWithMD5(
        md5,
        [weak, md5](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Hidden before the reply is checked, otherwise a bad reply would leave the HUD over
            // the screen.
            ProgressHUD::hideHUDForView(self->view(), true);
            const auto rsp = std::dynamic_pointer_cast<OVEsportRedDetailModelRsp>(reply);
            if (!rsp || !rsp->isGood() || !rsp->data || !rsp->data->redPacket) return;
            auto detail = New<OVRedEnvelopDetailVC>();
            // The detail screen is filled completely before the push; UIKit reads
            // hidesBottomBarWhenPushed at that point, so setting it later has no effect.
            detail->setMd5String(md5);
            detail->setIsFromBill(true);
            detail->setInfoWithRedDetai(rsp->data->redPacket, rsp->data->redPacket->status, true);
            detail->setHidesBottomBarWhenPushed(true);
            if (auto nav = self->navigationController()) nav->pushViewController(detail, true);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::alert("请求红包详情失败!");
        });
}

NSInteger OVSoulGoldBillVC::numberOfSectionsInTableView(UITableView&) { return 1; }

// Follows dataArray() directly, so each change to the array needs a reloadData() after it.
NSInteger OVSoulGoldBillVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVSoulGoldBillVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                      const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVSoulGoldRecordCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= dataArray().size()) return cell;
    const auto cash = std::dynamic_pointer_cast<OVEsportUserCashModel>(dataArray()[row]);
    const Weak<OVSoulGoldBillVC> weak = weakSelf<OVSoulGoldBillVC>();
    // Cells are reused, so the block is set anew for each row. It holds the record, not the index,
    // and a tap still opens the record shown if the array has changed meanwhile.
    cell->setTapForMore([weak, cash] {
        if (auto self = weak.lock()) self->showRedPacketDetail(cash);
    });
    cell->setCash(cash);
    return cell;
}

std::optional<CGFloat> OVSoulGoldBillVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 54;
}

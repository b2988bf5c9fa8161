/*
 * Loads a player's honours page by page and shows them in a table. The header refresh and the
 * footer both end in requestMyGlories, which asks from offset 0 or from the number of rows held;
 * the reply goes to OVEsportAmateurListSupport::takePage together with the block that loads the
 * next page. The table methods then read dataArray(), the one store of rows. Callbacks hold the
 * page weakly, so a reply that arrives after the page is gone is dropped.
 */
#include "esports/amateur/OVEsportMyGloryVC.h"

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurListSupport.h"
#include "esports/amateur/OVEsportGloryCell.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserGloryModel.h"
#include "esports/model/OVEsportUserGloryModelDataRsp.h"
#include "esports/model/OVEsportUserGloryModelRsp.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportMyGloryVC);

// The uid has to be in place before the view loads, because viewDidLoad starts the first refresh
// and the request reads uid_.
Ref<OVEsportMyGloryVC> OVEsportMyGloryVC::getMyGloryControllerWithUid(std::int64_t uid, bool isMine) {
    auto page = New<OVEsportMyGloryVC>();
    page->setUid(uid);
    page->setIsMine(isMine);
    return page;
}

const Ref<OVPersonalNoneReplyView>& OVEsportMyGloryVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        // The text holds a line break and a UILabel shows one line by default, so without this the
        // second half would be cut off.
        noneDataView_->tip1()->setNumberOfLines(2);
        noneDataView_->tip1()->setText("暂时没有获得荣誉哦,\n别灰心加油哈~");
    }
    return noneDataView_;
}

// Rows of another type are skipped, so the result can be shorter than dataArray() and its indexes
// need not match table rows.
std::vector<Ref<OVEsportUserGloryModel>> OVEsportMyGloryVC::glories() {
    std::vector<Ref<OVEsportUserGloryModel>> out;
    for (const auto& row : dataArray()) {
        if (auto glory = std::dynamic_pointer_cast<OVEsportUserGloryModel>(row)) out.push_back(glory);
    }
    return out;
}

void OVEsportMyGloryVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->registerClass<OVEsportGloryCell>("OVEsportGloryCell");
    // The page keeps the refresh block, so a strong capture would make the page own itself and
    // never be freed.
    const Weak<OVEsportMyGloryVC> weak = weakSelf<OVEsportMyGloryVC>();
    addHeaderRefreshBlock([weak] {
        if (auto page = weak.lock()) page->refreshMyGlories();
    });
    // Comes after the header block is added, since that block is what the refresh runs.
    beginingRefresh();
}

void OVEsportMyGloryVC::requestMyGlories(bool fromStart) {
    // Checked before the HUD is raised, so a refused load leaves no HUD behind that no reply would
    // take down.
    if (!OVEsportAmateurListSupport::canLoad(*this)) return;
    // The next page starts after the rows already held: with 20 rows the offset is 20, with 40 it
    // is 40.
    const std::int64_t offset = fromStart ? 0 : static_cast<std::int64_t>(dataArray().size());
    OVHudUtil::showMBHudInView(view());
    const Weak<OVEsportMyGloryVC> weak = weakSelf<OVEsportMyGloryVC>();
    const auto loadMore = [weak] {
        if (auto self = weak.lock()) self->loadMoreGlories();
    };
    OVMatchApiClient::queryEsportUserGloriesWithUid(
        uid_, offset, kPageSize,
        [weak, fromStart, loadMore](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            // Runs before the reply is examined, so a reply that turns out to be unusable still
            // takes down the HUD raised for this request.
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            page->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportUserGloryModelRsp>(reply);
            if (!rsp || !rsp->isGood()) return;
            // A good reply without data counts as an empty page and still reaches takePage.
            const auto received = rsp->data ? rsp->data->gloryUsers : std::vector<Ref<OVEsportUserGloryModel>>{};
            OVEsportAmateurListSupport::takePage(*page, received, fromStart, kPageSize, loadMore);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            page->afterRequstBeforeReloadData();
            OVHudUtil::showText("请求失败!");
        });
}

NSInteger OVEsportMyGloryVC::tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger) {
    (void)tableView;
    // Placed in the row count because the table asks for it on every reload, which keeps the empty
    // view in step with the rows.
    OVEsportAmateurListSupport::showEmptyState(*this, noneDataView());
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportMyGloryVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("OVEsportGloryCell");
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto row = std::dynamic_pointer_cast<OVEsportGloryCell>(cell);
    // A row past the end gets its cell back without being filled, instead of reading outside the
    // array.
    if (row && index < dataArray().size()) {
        row->setInfoWithModel(std::dynamic_pointer_cast<OVEsportUserGloryModel>(dataArray()[index]), isMine_);
    }
    return cell;
}

std::optional<CGFloat> OVEsportMyGloryVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVEsportGloryCell::kCellHeight;
}

void OVEsportMyGloryVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto glory = index < dataArray().size() ? std::dynamic_pointer_cast<OVEsportUserGloryModel>(dataArray()[index])
                                            : nullptr;
    // An honour with no match attached has nothing to open, so the tap is ignored.
    if (!glory || !glory->unprofessionalGame) return;
    OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(glory->unprofessionalGame->id_, navigationController());
}

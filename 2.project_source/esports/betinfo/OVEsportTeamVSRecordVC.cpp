/*
 * Shows the meetings of two teams as a paged table. viewDidLoad sets up the table and starts a
 * refresh; refresh and loadMore both end in loadRequest, which asks for a page by offset, puts the
 * reply into dataArray and reloads the table. The table callbacks then read dataArray, and an
 * empty one shows a placeholder instead of rows. Both team ids must be set before the first
 * request goes out.
 */
#include "esports/betinfo/OVEsportTeamVSRecordVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betinfo/OVEsportGainsRecordCell.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "esports/model/OVEsportTeamVSModelDataRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportTeamVSRecordVC);

void OVEsportTeamVSRecordVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("对战记录");
    heights_ = New<TemplateCellHeightCalculator>();
    tableView()->registerClass<OVEsportGainsRecordCell>("OVEsportGainsRecordCell");
    // The refresh block is kept by the page's own table machinery, so it holds the page weakly to
    // avoid a cycle.
    Weak<OVEsportTeamVSRecordVC> weak = weakSelf<OVEsportTeamVSRecordVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refresh();
    });
    // Comes last, since the refresh needs the block added above and the replies need the
    // registered cell and heights_.
    beginingRefresh();
}

void OVEsportTeamVSRecordVC::loadRequest(bool first) {
    // The offset is the number of rows already held: with 20 rows loaded, the next page starts at
    // 20. A refresh starts again at 0.
    const std::uint64_t offset = first ? 0 : dataArray().size();
    Weak<OVEsportTeamVSRecordVC> weak = weakSelf<OVEsportTeamVSRecordVC>();
    OVMatchApiClient::queryTeamGameRecordsWithLeftTeam(
        leftTeamId_, rightTeamId_, offset, kPageSize,
        [weak, first](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            // The reply can arrive after the page was closed; it is then dropped.
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto reply = std::dynamic_pointer_cast<OVEsportTeamVSModelRsp>(object);
            if (reply && reply->data) {
                const auto& records = reply->data->datas;
                if (!records.empty()) {
                    // dataArray holds NSObject refs, so the typed list is copied into that form;
                    // the records themselves are shared.
                    std::vector<Ref<NSObject>> rows(records.begin(), records.end());
                    if (first) {
                        self->setDataArray(std::move(rows));
                    } else {
                        self->dataArray().insert(self->dataArray().end(), rows.begin(), rows.end());
                    }
                }
                // A full page means more may follow. With exactly 40 records the third request, at
                // offset 40, brings none, and the footer goes away then.
                if (records.size() == static_cast<std::size_t>(kPageSize)) {
                    self->addFooterRefreshBlock([weak] {
                        if (auto page = weak.lock()) page->loadMore();
                    });
                } else {
                    self->removeFooterView();
                }
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failure leaves rows and footer as they were, so the next loadMore asks for the
            // same offset again.
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

const Ref<OVPersonalNoneReplyView>& OVEsportTeamVSRecordVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂无对战记录~");
    }
    return noneDataView_;
}

NSInteger OVEsportTeamVSRecordVC::numberOfSectionsInTableView(UITableView& tableView) {
    if (dataArray().empty()) {
        tableView.setBackgroundView(noneDataView());
        // With no sections the table asks for no rows, and just the placeholder behind it shows.
        return 0;
    }
    // The placeholder must be taken off once there are rows, or it would stay behind them.
    tableView.setBackgroundView(nullptr);
    return 1;
}

NSInteger OVEsportTeamVSRecordVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportTeamVSRecordVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportGainsRecordCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGainsRecordCell"));
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::whiteColor());
    // Rows are stored as NSObject, so the record is cast back to its type here and in the height
    // method.
    cell->displayData(std::dynamic_pointer_cast<OVEsportTeamVSModel>(dataArray()[static_cast<std::size_t>(indexPath.row())]));
    return cell;
}

std::optional<CGFloat> OVEsportTeamVSRecordVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamVSModel>(dataArray()[static_cast<std::size_t>(indexPath.row())]);
    // The height comes from a template cell filled with the same record, so the cell's content
    // decides it; displayData must fill both alike.
    return heights_->heightForCellWithIdentifier(tableView, "OVEsportGainsRecordCell", [&](UITableViewCell& cell) {
        if (auto row = dynamic_cast<OVEsportGainsRecordCell*>(&cell)) row->displayData(record);
    });
}

/*
 * Lists either a team's recent matches or its honours, chosen by type_, in one paged table under a
 * title row. loadNewData asks for a page, and its reply goes through a shared step that replaces
 * or extends dataArray, sets the footer and the empty view, and is followed by a reload. Row 0 is
 * the title row, so table row n shows entry n - 1; the row count, the cells and the heights must
 * all keep to that shift. Heights come from filling a template cell just as the real one is
 * filled.
 */
#include "esports/betinfo/OVEsportRecentRecordVC.h"

#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betinfo/OVEsportRecentRecordCell.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCropsHonerCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UILabel.h"
#include "widgets/OVPersonalNoneTweetView.h"

OV_REGISTER_CLASS(OVEsportRecentRecordVC);

void OVEsportRecentRecordVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    // The calculator and the cell classes must be ready before the first load, as the row methods
    // use them without a check.
    heights_ = New<TemplateCellHeightCalculator>();
    tableView()->registerClass<OVEsportRecentRecordCell>("OVEsportRecentRecordCell");
    tableView()->registerClass<OVCropsHonerCell>("OVCropsHonerCell");
    // The controller keeps this block through its refresh header, so a strong reference would keep
    // the page alive after it is closed.
    Weak<OVEsportRecentRecordVC> weak = weakSelf<OVEsportRecentRecordVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshNewData();
    });
    // No footer until a full page has arrived and shown that there may be more.
    removeFooterView();
    refreshNewData();
}

void OVEsportRecentRecordVC::loadNewData(bool first) {
    // The next page starts after the rows already held: with 40 loaded, the offset is 40. A first
    // load starts at 0 and replaces them.
    const std::int64_t offset = first ? 0 : static_cast<std::int64_t>(dataArray().size());
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVEsportRecentRecordVC> weak = weakSelf<OVEsportRecentRecordVC>();
    // Rows and footer stay as they were, so the same page can be asked for again.
    auto failure = [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
        auto self = weak.lock();
        if (!self) return;
        ProgressHUD::hideHUDForView(self->view(), true);
        self->afterRequstBeforeReloadData();
    };
    // Appends or replaces, then pages on while pages come full.
    auto apply = [weak, first](std::vector<Ref<NSObject>> rows) {
        auto self = weak.lock();
        if (!self) return;
        // Counted before the move below, which leaves rows unusable for counting.
        const std::size_t received = rows.size();
        if (first) {
            self->setDataArray(std::move(rows));
        } else {
            self->dataArray().insert(self->dataArray().end(), rows.begin(), rows.end());
        }
        // A short page is the last one. If the total is an exact multiple of the page size, the
        // last full page keeps the footer, and one more load brings 0 rows and removes it.
        if (received < static_cast<std::size_t>(kPageSize)) {
            self->removeFooterView();
        } else {
            self->addFooterRefreshBlock([weak] {
                if (auto page = weak.lock()) page->moreNewData();
            });
        }
        // Judged by all rows held, not by this page, so an empty later page does not bring up the
        // empty view. The title row still shows above it.
        self->tableView()->setBackgroundView(self->dataArray().empty() ? self->noneDataView() : nullptr);
    };
    const std::string teamId = teamModel_ ? teamModel_->teamId : std::string();
    if (type_ == kTypeMatches) {
        OVMatchApiClient::queryEsportSchedulesWithTeamId(
            teamId, 0, offset, kPageSize,
            [weak, apply](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
                // The reply may come after the page has gone; then there is nothing left to
                // update.
                auto self = weak.lock();
                if (!self) return;
                self->afterRequstBeforeReloadData();
                ProgressHUD::hideHUDForView(self->view(), true);
                // A reply without its list keeps the rows shown.
                auto reply = std::dynamic_pointer_cast<OVEsportMatchModelRsp>(object);
                if (reply && reply->data) {
                    const auto& matches = reply->data->matches;
                    apply(std::vector<Ref<NSObject>>(matches.begin(), matches.end()));
                }
                // Reloads even when the reply had no list, in which case the table shows the same
                // rows again.
                self->tableView()->reloadData();
            },
            failure);
        return;
    }
    // Any type other than kTypeMatches lands here.
    OVMatchApiClient::queryEsportClanHonerWithTeamId(
        teamId, 0, offset, kPageSize,
        [weak, apply](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            ProgressHUD::hideHUDForView(self->view(), true);
            auto raw = std::dynamic_pointer_cast<ValueObject>(object);
            if (raw) {
                // As with matches, a reply that yields no honours list leaves rows and footer
                // alone, while a list that is present but empty goes through apply and can bring
                // up the empty view.
                if (auto honours = OVEsportTeamHonorModel::honorsFromReply(raw->value)) {
                    apply(std::vector<Ref<NSObject>>(honours->begin(), honours->end()));
                }
            }
            self->tableView()->reloadData();
        },
        failure);
}

const Ref<UIView>& OVEsportRecentRecordVC::noneDataView() {
    // Built on first need and then kept, so later empty results reuse the same view.
    if (!noneDataView_) {
        noneDataView_ = New<UIView>();
        auto none = New<OVPersonalNoneTweetView>();
        none->tip1()->setText("还没有比赛~");
        noneDataView_->addSubview(none);
        makeConstraints(none, [&](ConstraintMaker& make) {
            make.top().equalTo(noneDataView_).offset(140);
            make.left().right().bottom().equalTo(noneDataView_);
        });
    }
    return noneDataView_;
}

NSInteger OVEsportRecentRecordVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportRecentRecordVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    // One more than the entries for the title row, which is there even with no data.
    return static_cast<NSInteger>(dataArray().size()) + 1;
}

Ref<UITableViewCell> OVEsportRecentRecordVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    const NSInteger row = indexPath.row();
    // The title row has no entry. The null passes through the cast below, and
    // OVEsportRecentRecordCell answers it with its column titles.
    const auto entry = row == 0 ? nullptr : dataArray()[static_cast<std::size_t>(row - 1)];
    if (type_ == kTypeMatches) {
        auto cell = std::dynamic_pointer_cast<OVEsportRecentRecordCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportRecentRecordCell"));
        // The team's id decides whether the result reads as a win or a loss.
        cell->displayInfoWithInfo(std::dynamic_pointer_cast<OVEsportMatchModel>(entry),
                                  teamModel_ ? teamModel_->teamId : std::string());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVCropsHonerCell>(tableView.dequeueReusableCellWithIdentifier("OVCropsHonerCell"));
    cell->hidenBottomLine(false);
    cell->setNewInfoWithHonorModel(std::dynamic_pointer_cast<OVEsportTeamHonorModel>(entry));
    return cell;
}

std::optional<CGFloat> OVEsportRecentRecordVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    // Returned before the lookup below, where row 0 would give index -1.
    if (indexPath.row() == 0) return 35;
    const auto entry = dataArray()[static_cast<std::size_t>(indexPath.row() - 1)];
    if (type_ == kTypeMatches) {
        // The template cell must get the same content as the cell in
        // tableViewCellForRowAtIndexPath, or the measured height will not fit the text. Change the
        // two together.
        return heights_->heightForCellWithIdentifier(tableView, "OVEsportRecentRecordCell", [&](UITableViewCell& cell) {
            if (auto row = dynamic_cast<OVEsportRecentRecordCell*>(&cell)) {
                row->displayInfoWithInfo(std::dynamic_pointer_cast<OVEsportMatchModel>(entry),
                                         teamModel_ ? teamModel_->teamId : std::string());
            }
        });
    }
    return heights_->heightForCellWithIdentifier(tableView, "OVCropsHonerCell", [&](UITableViewCell& cell) {
        if (auto row = dynamic_cast<OVCropsHonerCell*>(&cell)) {
            // Repeats what the real honour cell is given, so both are laid out alike.
            row->hidenBottomLine(false);
            row->setNewInfoWithHonorModel(std::dynamic_pointer_cast<OVEsportTeamHonorModel>(entry));
        }
    });
}

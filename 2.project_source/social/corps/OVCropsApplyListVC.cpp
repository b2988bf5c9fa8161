#include "social/corps/OVCropsApplyListVC.h"

#include <algorithm>

#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamApplyJoinModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "social/corps/OVCorpsCardKit.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVCropsApplyListVC);

namespace {
constexpr const char* kCropsApplyCellIdentifier = "OVCropsApplyCell";
}  // namespace

const Ref<OVPersonalNoneReplyView>& OVCropsApplyListVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂无申请加入战队的消息哦~");
    }
    return noneDataView_;
}

void OVCropsApplyListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("申请列表");
    view()->setBackgroundColor(OVCorpsScreens::backgroundColor());
    tableView()->registerClass<OVCropsApplyCell>(kCropsApplyCellIdentifier);
    const Weak<OVCropsApplyListVC> weak = weakSelf<OVCropsApplyListVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshApplies();
    });
    beginingRefresh();
}

void OVCropsApplyListVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    // One announcement per agreement: the team detail reloads once, not on
    // every later cover of this screen.
    if (!hasAgreeSomeOne_) return;
    hasAgreeSomeOne_ = false;
    const std::string teamId = teamModel_ ? teamModel_->teamId : std::string();
    NSNotificationCenter::defaultCenter().post(kAgreeApplyJoinNotification, New<ValueObject>(Value(teamId)));
}

void OVCropsApplyListVC::refreshApplies() { loadApplies(true); }

void OVCropsApplyListVC::loadApplies(bool refresh) {
    const Weak<OVCropsApplyListVC> weak = weakSelf<OVCropsApplyListVC>();
    const std::string teamId = teamModel_ ? teamModel_->teamId : std::string();
    const auto offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    OVMatchApiClient::getTeamJoinApplyList(
        teamId, offset, kApplyPageSize,
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            if (json && json->value.is_object()) {
                // A reply without a list (a refusal too) lists nothing.
                auto records = OVEsportTeamApplyJoinModel::recordsFromReply(json->value)
                                   .value_or(std::vector<Ref<OVEsportTeamApplyJoinModel>>{});
                // A refresh without applications empties the list: the rows
                // shown were answered meanwhile.
                if (refresh) self->dataArray().clear();
                for (const auto& record : records) self->dataArray().push_back(record);
                if (static_cast<std::int64_t>(records.size()) == kApplyPageSize) {
                    self->addFooterRefreshBlock([weak] {
                        if (auto s = weak.lock()) s->loadApplies(false);
                    });
                } else {
                    self->removeFooterView();
                }
                self->showEmptyStateIfNeeded();
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            self->showEmptyStateIfNeeded();
        });
}

void OVCropsApplyListVC::showEmptyStateIfNeeded() {
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

Ref<UITableViewCell> OVCropsApplyListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCropsApplyCell>(
        tableView.dequeueReusableCellWithIdentifier(kCropsApplyCellIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (cell && row < dataArray().size()) {
        cell->setDelegate(weakSelf<OVCropsApplyListVC>());
        cell->setApplyJoinData(std::dynamic_pointer_cast<OVEsportTeamApplyJoinModel>(dataArray()[row]));
    }
    return cell;
}

std::optional<CGFloat> OVCropsApplyListVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= dataArray().size()) return 0;
    if (!templateCell_) templateCell_ = New<OVCropsApplyCell>(UITableViewCellStyle::Default, "");
    templateCell_->setApplyJoinData(std::dynamic_pointer_cast<OVEsportTeamApplyJoinModel>(dataArray()[row]));
    return OVCorpsCardKit::fittingHeight(*templateCell_, tableView.bounds().width());
}

Ref<NSObject> OVCropsApplyListVC::recordOfCell(OVCropsApplyCell& cell) {
    const auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath || static_cast<std::size_t>(indexPath->row()) >= dataArray().size()) return nullptr;
    return dataArray()[static_cast<std::size_t>(indexPath->row())];
}

void OVCropsApplyListVC::appleyCellDidSelectAvatar(OVCropsApplyCell& cell) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamApplyJoinModel>(recordOfCell(cell));
    if (!record || !record->user) return;
    OVCorpsScreens::pushUserHome(navigationController(), record->user->uid);
}

void OVCropsApplyListVC::appleyCellDidSelectAgree(OVCropsApplyCell& cell) { answer(cell, kConclusionAgree); }
void OVCropsApplyListVC::appleyCellDidSelectRefuse(OVCropsApplyCell& cell) { answer(cell, kConclusionRefuse); }

void OVCropsApplyListVC::answer(OVCropsApplyCell& cell, std::int64_t conclusion) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamApplyJoinModel>(recordOfCell(cell));
    if (!record) return;
    ProgressHUD_OVAdd::showMessag("", view());
    const Weak<OVCropsApplyListVC> weak = weakSelf<OVCropsApplyListVC>();
    OVMatchApiClient::handleApplyJoinTeamForApplyJoinRecordId(
        record->applyJoinRecordId, conclusion,
        [weak, record, conclusion](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (!ok) {
                ProgressHUD_OVAdd::showDetailError(message && !message->empty() ? *message : "操作失败", self->view());
                return;
            }
            ProgressHUD_OVAdd::showSuccess("操作成功", self->view());
            auto& rows = self->dataArray();
            rows.erase(std::remove(rows.begin(), rows.end(), record), rows.end());
            if (conclusion == kConclusionAgree) self->hasAgreeSomeOne_ = true;
            // Answering the last application leaves the empty state, not a bare list.
            self->showEmptyStateIfNeeded();
            self->tableView()->reloadData();
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            ProgressHUD_OVAdd::showError("操作失败", self->view());
        });
}

#include "esports/amateur/OVEsportAmateurListSupport.h"

#include "6_util/NSBundle+Orvyn.h"
#include "esports/api/OVMatchApiClient.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "list/OVBaseMoreViewController.h"
#include "network/Reachability.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UITableView.h"

bool OVEsportAmateurListSupport::canLoad(OVBaseMoreViewController& page) {
    if (Reachability::shared()->isReachable()) return true;
    page.afterRequstBeforeReloadData();
    OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
    return false;
}

void OVEsportAmateurListSupport::takeRows(OVBaseMoreViewController& page, const std::vector<Ref<NSObject>>& received,
                                          bool refresh, std::int64_t pageSize, std::function<void()> loadMore) {
    auto& rows = page.dataArray();
    if (refresh) rows.clear();
    rows.insert(rows.end(), received.begin(), received.end());
    page.tableView()->reloadData();
    placeFooter(page, received.size(), pageSize, std::move(loadMore));
}

void OVEsportAmateurListSupport::placeFooter(OVBaseMoreViewController& page, std::size_t count,
                                             std::int64_t pageSize, std::function<void()> loadMore) {
    if (static_cast<std::int64_t>(count) < pageSize) {
        page.removeFooterView();
    } else {
        page.addFooterRefreshBlock(std::move(loadMore));
    }
}

void OVEsportAmateurListSupport::showEmptyState(OVBaseMoreViewController& page, const Ref<UIView>& empty) {
    page.tableView()->setBackgroundView(page.dataArray().empty() ? empty : nullptr);
}

void OVEsportAmateurListSupport::applyToJoinTeam(const Ref<UIViewController>& page, const std::string& teamId) {
    if (!page) return;
    ProgressHUD::showHUDAddedTo(page->view(), true);
    const Weak<UIViewController> weak = page;
    OVMatchApiClient::joinTeamForTeam(
        teamId, "求加入",
        [weak](bool ok, const std::optional<std::string>& message) {
            auto shown = weak.lock();
            if (!shown) return;
            ProgressHUD::hideHUDForView(shown->view(), true);
            if (ok) {
                ProgressHUD_OVAdd::showSuccess("申请成功!", shown->view());
            } else {
                OVHudUtil::alert(message.value_or(""));
            }
        },
        [weak] {
            auto shown = weak.lock();
            if (!shown) return;
            ProgressHUD::hideHUDForView(shown->view(), true);
            ProgressHUD_OVAdd::showDetailError("申请失败", shown->view());
        });
}

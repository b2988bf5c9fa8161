/*
 * Shows a ranking list as a league page, with one flag choosing both the title and the icons. The
 * first load goes through the pull-to-refresh header instead of a direct request.
 */
#include "esports/league/OVESportMatchRankVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "uikit/UITableView.h"

void OVESportMatchRankVC::viewDidLoad() {
    OVInfoMatchListVC::viewDidLoad();
    Weak<OVESportMatchRankVC> weak = weakSelf<OVESportMatchRankVC>();
    // Installed before beginingRefresh, so that the first refresh finds its block. The weak
    // reference keeps the block from owning the page.
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshData();
    });
    removeFooterView();
    beginingRefresh();
}

std::string OVESportMatchRankVC::segmentTitle() {
    return NSBundle_Orvyn::ovLocalizedString(isSeasonRank_ ? "MatchProfesionalMenu_normalRank"
                                                           : "MatchProfesionalMenu_totalRank");
}

std::optional<std::string> OVESportMatchRankVC::segmentImage() {
    return std::string(isSeasonRank_ ? "esport_match_season_icon_nor" : "esport_match_year_icon_nor");
}

std::optional<std::string> OVESportMatchRankVC::segmentSelectedImage() {
    return std::string(isSeasonRank_ ? "esport_match_season_icon_sel" : "esport_match_year_icon_sel");
}

Ref<UIScrollView> OVESportMatchRankVC::streachScrollView() { return tableView(); }

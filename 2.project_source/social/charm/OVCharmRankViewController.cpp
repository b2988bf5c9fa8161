/*
 * Shows the global charm ranking as three period tabs, leaving the lists themselves to the
 * contributor pages and adding only the title, colours and bar style.
 */
#include "social/charm/OVCharmRankViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "social/charm/OVCharmContriListViewController.h"
#include "uikit/UIColor.h"

namespace {
constexpr const char* kCharmRankTabKeys[3] = {"totalRank", "monthRank", "weekRank"};
}  // namespace

// The ranking belongs to no single user, so the pages get uid 0.
OVCharmRankViewController::OVCharmRankViewController()
    : OVSegmentPageViewController(
          OVCharmContriListViewController::periodPages(OVCharmContriListViewController::kListRanking, 0, kCharmRankTabKeys)) {
    // No header here, so the segment bar has nothing above it.
    setHeaderHeight(0);
    setSegmentHeight(30);
}
OVCharmRankViewController::~OVCharmRankViewController() = default;

void OVCharmRankViewController::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_charm_rank"));
    OVCharmContriListViewController::styleSegmentBar(*this);
}

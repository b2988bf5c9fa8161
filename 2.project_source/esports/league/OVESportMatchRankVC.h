#pragma once
// A league page's team ranking: the season ranking of the league
// (isSeasonRank, with rplGameId) or the year ranking across leagues. Loads
// whole, at once, without paging. isSeasonRank picks the segment's text and
// icons; the request follows isYearRank, so the creator sets them opposite.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "news/OVInfoMatchListVC.h"

class OVESportMatchRankVC : public OVInfoMatchListVC, public OVSegmentPageViewControllerDelegate {
public:
    bool isSeasonRank() const { return isSeasonRank_; }
    void setIsSeasonRank(bool on) { isSeasonRank_ = on; }

    void viewDidLoad() override;

    std::string segmentTitle() override;
    std::optional<std::string> segmentImage() override;
    std::optional<std::string> segmentSelectedImage() override;
    Ref<UIScrollView> streachScrollView() override;

private:
    bool isSeasonRank_ = false;
};

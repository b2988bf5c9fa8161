#pragma once
// The guess rankings ("竞猜排行榜"): a league picker over four ranking pages
// (rate of return, earnings, win rate, number of stakes), and a share of the
// current page as one picture.
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"

class OVEsportGameModel;
class OVEsportGuessTotalListNewVC;
class OVNormalMenuPickerView;
class OVSegmentPageViewController;
class UIImage;
class UISegmentedControl;

class OVEsportGuessRankMainNewVC : public OVBaseViewController {
public:
    // The kinds of the four pages, in page order.
    static constexpr int kPageKinds[] = {5, 3, 2, 0};
    static constexpr std::size_t kMaxLeagueTitles = 5;

    void viewDidLoad() override;

    // The rankings' segment bar: white, titles in `normalHex` at
    // `normalSize`, the selected one blue at `selectedSize`, a blue stripe
    // under it and a 1-point blue line along the bar's foot. Sizes that
    // would cut a title on a narrow screen shrink until every title fits.
    static void styleSegmentBar(const Ref<UISegmentedControl>& bar, CGFloat normalSize, const char* normalHex,
                                CGFloat selectedSize);

    // The league titles: at most five league names, then "全部赛事".
    std::vector<std::string> getMenuTitles() const;
    // Chooses the title at `index` as the picker's list would.
    void selectTitleAtIndex(std::size_t index);
    void shareEsportList();
    // The picture the share shows: picker strip, segment bar and the current
    // page's whole table, top to bottom.
    Ref<UIImage> shareImage();
    // Opens the league list under the picker (nothing until the league
    // request has ended).
    void openPicker();

    std::size_t currentIndex() const { return currentIndex_; }
    bool hasSetFirstGameAsDefault() const { return hasSetFirstGameAsDefault_; }
    const std::vector<Ref<OVEsportGameModel>>& games() const { return games_; }
    const Ref<OVNormalMenuPickerView>& pickerView() const { return pickerView_; }
    const Ref<OVSegmentPageViewController>& segmentPageVC() const { return segmentPageVC_; }
    const std::vector<Ref<OVEsportGuessTotalListNewVC>>& vcs() const { return vcs_; }

private:
    void loadGameinfo();
    void buildView();
    void setGameIdOfPages(const std::optional<std::string>& gameId);
    void segmentChanged(std::size_t index);

    std::size_t currentIndex_ = 0;
    bool isLoadingGame_ = false;
    bool hasSetFirstGameAsDefault_ = false;
    std::vector<Ref<OVEsportGameModel>> games_;
    Ref<OVNormalMenuPickerView> pickerView_;
    Ref<OVSegmentPageViewController> segmentPageVC_;
    std::vector<Ref<OVEsportGuessTotalListNewVC>> vcs_;
};

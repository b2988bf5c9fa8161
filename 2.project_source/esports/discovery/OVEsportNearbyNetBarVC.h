#pragma once
// "附近网吧": the internet bars of the chosen city around the device, ten a
// page, from the esports server's places query. A tap opens the bar's detail.
// A city change starts the list again: the old load-more goes and replies to
// requests of the old city are dropped. With no city chosen nothing is asked
// and the empty state asks for one.
#include <cstdint>
#include <string>

#include "list/OVBaseMoreViewController.h"

class NSNotification;
class OVEsportNetBarModel;
class OVPersonalNoneReplyView;

class OVEsportNearbyNetBarVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kNetBarPageLimit = 10;
    static constexpr const char* kNoBarsTip = "当前城市无特权网吧，切换城市找找看吧~";
    static constexpr const char* kNoCityTip = "还没有选择城市，请先在左上角选择城市~";

    ~OVEsportNearbyNetBarVC() override;

    const std::string& cityId() const { return cityId_; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    Ref<OVEsportNetBarModel> barAt(std::size_t row);

    void viewDidLoad() override;
    void refreshNetBarsWithCityId(const std::string& cityId);
    void loadMoreNetBarsWithCityId(const std::string& cityId);
    void queryNearbyNetBars(bool refresh, const std::string& cityId);
    void cityChangeNotice(const NSNotification& notification);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::string cityId_;
    // Counts city changes; a reply asked for under an older count is for a
    // city no longer shown.
    std::uint64_t cityRound_ = 0;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};

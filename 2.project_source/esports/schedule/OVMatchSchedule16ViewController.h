#pragma once
// The group stage as a stage page: a header row with the stage's dates, then
// one row per group (letters A to D), from the esports server's groups of a
// stage or the league server's group table of a league (groups in key
// order).
#include <string>
#include <vector>

#include "core/Value.h"
#include "esports/schedule/OVMatchScheduleListPage.h"

class OVEsportGroupModel;

class OVMatchSchedule16ViewController : public OVMatchScheduleListPage {
public:
    static constexpr const char* kGroupCellIdentifier = "OVMatchSchedule16CellId";

    using OVMatchScheduleListPage::OVMatchScheduleListPage;

    const std::vector<Ref<OVEsportGroupModel>>& groups() const { return groups_; }
    const Value& matchDictionary() const { return matchDictionary_; }
    const std::vector<std::string>& matchKeys() const { return matchKeys_; }

    void loadMatchList() override;
    void loadScheduleMatchList() override;
    void orderRspData();

    std::string segmentTitle() override { return stageNameOr("十六强循环赛"); }
    void viewDidLoad() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override { return 2; }
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

protected:
    bool hasRows() const override { return !groups_.empty(); }

private:
    Ref<UITableViewCell> headerRow();

    std::vector<Ref<OVEsportGroupModel>> groups_;
    Value matchDictionary_;
    std::vector<std::string> matchKeys_;
};

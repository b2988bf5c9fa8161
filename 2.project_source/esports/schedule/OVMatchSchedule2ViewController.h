#pragma once
// The semi-final page (also the four-team round of a league-server league):
// its matches in two-team cells, with the round the creator gave.
#include "esports/schedule/OVMatchScheduleMatchListPage.h"

class OVMatchSchedule2ViewController : public OVMatchScheduleMatchListPage {
public:
    static constexpr const char* kCellIdentifier = "OVMatchSchedule2CellId";
    using OVMatchScheduleMatchListPage::OVMatchScheduleMatchListPage;

    std::string segmentTitle() override { return stageNameOr(roundId() == 4 ? "四强赛" : "半决赛"); }
    void viewDidLoad() override;

protected:
    std::int64_t defaultRoundId() const override { return 0; }
    std::string headerFallback() const override { return "半决赛"; }
    Ref<UITableViewCell> matchCell(UITableView& tableView, const Ref<NSObject>& match) override;
    double rowHeight(const Ref<NSObject>& match) const override;
};

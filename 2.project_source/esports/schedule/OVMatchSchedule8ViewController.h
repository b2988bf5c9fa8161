#pragma once
// The eight-team stage page: its matches in bracket cells. Round 8 unless
// the creator named another.
#include "esports/schedule/OVMatchScheduleMatchListPage.h"

class OVMatchSchedule8ViewController : public OVMatchScheduleMatchListPage {
public:
    static constexpr const char* kCellIdentifier = "OVMatchSchedule8CellId";
    using OVMatchScheduleMatchListPage::OVMatchScheduleMatchListPage;

    std::string segmentTitle() override { return stageNameOr("八强分组赛"); }
    void viewDidLoad() override;

protected:
    std::int64_t defaultRoundId() const override { return 8; }
    std::string headerFallback() const override { return "八强赛"; }
    Ref<UITableViewCell> matchCell(UITableView& tableView, const Ref<NSObject>& match) override;
    double rowHeight(const Ref<NSObject>& match) const override;
};

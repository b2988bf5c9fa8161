#pragma once
// A list of reasons to pick one from: radio rows in two columns, 35 points a
// line. The first reason is chosen until the user picks another.
#include <string>
#include <vector>

#include "base/OVView.h"

class OVPostReportItem;

class OVPostReportView : public OVView {
public:
    static constexpr CGFloat kReportRowHeight = 35;
    static constexpr std::int64_t kReportRowTagBase = 100;

    explicit OVPostReportView(std::vector<std::string> titles = {});

    const std::vector<std::string>& titlesArray() const { return titlesArray_; }
    std::int64_t selectedIndex() const { return selectedIndex_; }
    const std::vector<Ref<OVPostReportItem>>& items() const { return items_; }
    // The row whose button was tapped.
    void itemSelect(const OVPostReportItem& item);
    // The height the rows need at their two columns.
    CGFloat contentHeight() const;

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::vector<std::string> titlesArray_;
    std::int64_t selectedIndex_ = 0;
    std::vector<Ref<OVPostReportItem>> items_;
};

#pragma once
// A table's section index: a narrow strip along the table's right edge with
// one entry per index title, spread over the strip's middle. The search entry
// (UITableViewIndexSearch) shows a small magnifier. A tap on an entry hands
// its position to the table, which scrolls to the section the data source names.
#include <functional>
#include <string>
#include <vector>

#include "uikit/NSIndexPath.h"
#include "uikit/UIView.h"

class UIButton;
class UIColor;

inline constexpr const char* UITableViewIndexSearch = "{search}";

class UITableViewIndex : public UIView {
public:
    static constexpr CGFloat kIndexWidth = 16;
    static constexpr CGFloat kEntryHeight = 14;

    using Choose = std::function<void(NSInteger index)>;

    const std::vector<std::string>& titles() const { return titles_; }
    // Rebuilds the entries when the titles or their colour changed.
    void setTitles(const std::vector<std::string>& titles, const Ref<UIColor>& color);
    void setChoose(Choose choose) { choose_ = std::move(choose); }
    const std::vector<Ref<UIButton>>& entries() const { return entries_; }

    void layoutSubviews() override;

private:
    std::vector<std::string> titles_;
    Ref<UIColor> color_;
    std::vector<Ref<UIButton>> entries_;
    Choose choose_;
};

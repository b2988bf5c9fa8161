#pragma once
// A horizontally scrolling row of eight toggle buttons (melee, ranged and the
// six positions) that keeps the selection as a bit set: bit i belongs to the
// button tagged 200 + i. Setting the bit set from code changes neither the
// buttons nor calls the handler.
#include <cstdint>
#include <functional>

#include "base/OVView.h"

class UIButton;
class UIScrollView;

class OVHeroSearchFilterView : public OVView {
public:
    static constexpr int kFirstButtonTag = 200;
    static constexpr int kButtonCount = 8;
    // 10 + 8 × 65 + 7 × 10 + 10: the buttons and their gaps.
    static constexpr double kContentWidth = 610;

    std::uint64_t searchFilter() const { return searchFilter_; }
    void setSearchFilter(std::uint64_t filter) { searchFilter_ = filter; }
    using FilterChanged = std::function<void(std::uint64_t filter)>;
    void setFilterChanged(FilterChanged handler) { filterChanged_ = std::move(handler); }

    // The title key of bit `bit`.
    static const char* titleKeyForBit(int bit);
    Ref<UIButton> buttonForBit(int bit) const;
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    void click(UIButton& button);
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void createSubViews();
    std::uint64_t searchFilter_ = 0;
    FilterChanged filterChanged_;
    Ref<UIScrollView> scrollView_;
};

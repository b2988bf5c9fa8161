#pragma once
// Four tabs, "VIP1-VIP2", "VIP3-VIP4", "VIP5-VIP6" and "VIP7", each a row of
// hero tiles (a bundle picture over a name); four tiles fill the width,
// further ones continue to the right. Groups beyond the fourth are ignored.
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "container/OVScrollContainerViewDelegate.h"

class OVHeroGridView;
class OVScrollContainerView;

struct OVVipHeroTile {
    std::string image;  // a picture of the bundle
    std::string name;
};

class OVVipHeroCell : public OVBaseCell, public OVScrollContainerViewDelegate {
public:
    static constexpr std::int64_t kTabCount = 4;

    using OVBaseCell::OVBaseCell;

    static CGFloat getHeight() { return 120; }

    const Ref<OVScrollContainerView>& scrollContainerView();
    const std::vector<Ref<UIView>>& arrayViews() const { return arrayViews_; }
    const std::vector<std::vector<Ref<OVHeroGridView>>>& arraySubViews() const { return arraySubViews_; }

    void buildScrollView();
    void setData(const std::vector<std::vector<OVVipHeroTile>>& groups);

    void layoutSubviews() override;

    std::int64_t numberOfTab(OVScrollContainerView& view) override;
    Ref<UIView> contentViewOfTab(OVScrollContainerView& view, std::int64_t index) override;
    std::optional<std::string> contentViewTitleOfIndex(OVScrollContainerView& view, std::int64_t index) override;

protected:
    void didInit() override;

private:
    Ref<OVScrollContainerView> scrollContainerView_;
    std::vector<Ref<UIView>> arrayViews_;
    std::vector<std::vector<Ref<OVHeroGridView>>> arraySubViews_;
};

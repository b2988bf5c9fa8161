#pragma once
// The grid row of the free-hero page: a title over four tiles a row; VIP
// heroes carry their band. The row is at least four tile rows high.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class OVFreeHeroCell;
class OVHeroGridView;
class OVHeroModel;
class UILabel;

class OVFreeHeroCellDelegate {
public:
    virtual ~OVFreeHeroCellDelegate() = default;
    virtual void freeHeroCellDidSelectHeroModel(OVFreeHeroCell& /*cell*/, const Ref<OVHeroModel>& /*hero*/) {}
};

class OVFreeHeroCell : public OVBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "OVFreeHeroCell";
    static constexpr int kFirstTileTag = 9900;

    OVFreeHeroCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
        : OVBaseCell(style, reuseIdentifier) {}

    void setDelegate(Weak<OVFreeHeroCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const std::vector<Ref<OVHeroGridView>>& gridArray() const { return gridArray_; }
    std::int64_t numberGrid() const { return static_cast<std::int64_t>(gridArray_.size()); }

    void setData(const std::vector<Ref<OVHeroModel>>& heroes);
    // Band 0 "VP1-VP2", 1 "VP3-VP4", 2 "VP5-VP6", any other "VP7".
    void setVIPAtIndex(std::size_t index, std::size_t level);
    void setVipAtIndex(std::size_t index, const std::string& image, const std::string& text);
    void freeHeroTap(const OVHeroGridView& tile);
    void layoutSubviews() override;

    static double getHeightForHeroNum(std::size_t heroes);

    void setupLayout() override;

private:
    Weak<OVFreeHeroCellDelegate> delegate_;
    Ref<UILabel> titleLabel_;
    std::vector<Ref<OVHeroGridView>> gridArray_;
};

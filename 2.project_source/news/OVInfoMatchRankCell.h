#pragma once
// One team's row in a league ranking: place, the logo inside its frame
// picture, the name (shrinking to fit its column) and the points. The owning
// list fills the texts and the logo; the looks stay across reuse.
#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVInfoMatchRankCell : public OVBaseCell {
public:
    // Column widths shared with the heading row.
    static constexpr CGFloat kRankColumnWidth = 72;
    static constexpr CGFloat kLogoAreaWidth = 62;
    static constexpr CGFloat kLogoAreaHeight = 35;
    static constexpr CGFloat kNameGapAfterLogo = 35;
    static constexpr CGFloat kPointColumnWidth = 70;

    explicit OVInfoMatchRankCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                 std::string reuseIdentifier = "");

    static float cellHeight() { return 58; }

    // The four column frames (rank, logo area, name, points) for a content
    // view of the given size; the heading row uses the same.
    struct Columns {
        CGRect rank, logoArea, name, point;
    };
    static Columns columnsForSize(const CGSize& size);

    void setupLayout() override;
    void setAttr();
    void layoutSubviews() override;

    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UIImageView>& back() const { return back_; }
    const Ref<UIImageView>& badge() const { return badge_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& point() const { return point_; }

private:
    Ref<UILabel> rank_;
    Ref<UIImageView> back_;
    Ref<UIImageView> badge_;
    Ref<UILabel> name_;
    Ref<UILabel> point_;
};

#pragma once
// The heading row above a league ranking's team rows: the four column
// headings, on white, over a thin separator along the bottom edge.
#include "base/OVBaseCell.h"

class UILabel;

class OVInfoMatchRankHeader : public OVBaseCell {
public:
    explicit OVInfoMatchRankHeader(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");

    static float cellHeight() { return 35; }

    void setupLayout() override;
    void setAttr();
    void layoutSubviews() override;

    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UILabel>& badge() const { return badge_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& point() const { return point_; }
    const Ref<UIView>& separator() const { return separator_; }

private:
    Ref<UILabel> rank_;
    Ref<UILabel> badge_;
    Ref<UILabel> name_;
    Ref<UILabel> point_;
    Ref<UIView> separator_;
};

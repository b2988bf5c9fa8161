#pragma once
// One ranked player on the guess rankings: avatar with the place badge (or
// a medal) on its corner, the name and the value.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class UIImage;
class UIImageView;
class UILabel;

class OVEsportGuessListNewCell : public OVBaseCell {
public:
    explicit OVEsportGuessListNewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = "");

    void setupLayout() override;
    void setIncome(const std::string& income, const std::string& name, const std::string& rank,
                   const std::string& icon);
    // A medal hides the badge; none shows the badge.
    void setRankImageViewWithImage(const Ref<UIImage>& image);

    std::function<void()> clickAvatar;
    std::function<void()> clickUserName;

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UIImageView>& rankImageView() const { return rankImageView_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& incomeRate() const { return incomeRate_; }

    void tapAvatar();
    void tapUserName();

private:
    Ref<UIView> backView_;
    Ref<UIImageView> iconView_;
    Ref<UILabel> rank_;
    Ref<UIImageView> rankImageView_;
    Ref<UILabel> name_;
    Ref<UILabel> incomeRate_;
};

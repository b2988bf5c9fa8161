#pragma once
// One row of an earnings ranking: place (or a medal over it), round avatar,
// nickname and the earnings text, all shown as given. Taps on the avatar and
// on the name run their callbacks when set.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class UIImage;
class UIImageView;
class UILabel;

class OVEsportGuessListCell : public OVBaseCell {
public:
    using Block = std::function<void()>;

    explicit OVEsportGuessListCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");

    static float getHeight() { return 55; }

    void setupLayout() override;
    // Texts go in unchanged; the avatar loads with "personal_default_profile".
    void setIncome(const std::string& income, const std::string& name, const std::string& rank,
                   const std::string& icon);
    // A medal over the place, or none to clear one left on a reused row.
    void setRankImageViewWithImage(const Ref<UIImage>& image);

    Block clickAvatar;
    Block clickUserName;

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UIImageView>& rankImageView() const { return rankImageView_; }
    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& income() const { return income_; }

    void tapAvatar();
    void tapUserName();

protected:
    // Where backView sits in the content view: flush here.
    virtual CGFloat backViewInset() const { return 0; }

private:
    Ref<UIView> backView_;
    Ref<UILabel> rank_;
    Ref<UIImageView> rankImageView_;
    Ref<UIImageView> iconView_;
    Ref<UILabel> name_;
    Ref<UILabel> income_;
};

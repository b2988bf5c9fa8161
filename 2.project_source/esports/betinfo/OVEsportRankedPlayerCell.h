#pragma once
// What every ranking row of guessing shares: a white back view, a round
// avatar and the name (each running its callback when tapped), the value on
// the right, the place and its medal, and a thin line along the bottom. The
// rows differ in where the place goes and how wide the value is, so each
// lays itself out from these pieces in its own order.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class UIImage;
class UIImageView;
class UILabel;

class OVEsportRankedPlayerCell : public OVBaseCell {
public:
    using Block = std::function<void()>;

    explicit OVEsportRankedPlayerCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = "");

    // Texts go in unchanged; the avatar loads with "personal_default_profile".
    void setIncome(const std::string& income, const std::string& name, const std::string& rank,
                   const std::string& icon);
    // A medal over the place, or none to clear one left on a reused row.
    virtual void setRankImageViewWithImage(const Ref<UIImage>& image);

    Block clickAvatar;
    Block clickUserName;

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UIImageView>& rankImageView() const { return rankImageView_; }
    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UILabel>& name() const { return name_; }

    void tapAvatar();
    void tapUserName();

protected:
    const Ref<UILabel>& valueLabel() const { return value_; }

    // The pieces, each added to the back view; the place and the avatar are
    // left for the row to place.
    void addBackView(CGFloat inset);
    void addAvatar();
    void addRank(Ref<UILabel> rank);
    void addMedal(CGSize size);
    void addValue(CGFloat width);
    void addName();
    void addBottomLine();

private:
    Ref<UIView> backView_;
    Ref<UILabel> rank_;
    Ref<UIImageView> rankImageView_;
    Ref<UIImageView> iconView_;
    Ref<UILabel> name_;
    Ref<UILabel> value_;
};

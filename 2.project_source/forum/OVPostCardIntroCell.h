#pragma once
// One medal of the medal introduction page: its icon and its name, which may
// wrap onto several lines.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVPostCardIntroCell : public OVBaseCell {
public:
    explicit OVPostCardIntroCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                 std::string reuseIdentifier = "cardIntroCellId");

    void displayData(const std::string& name);
    void setIcon(const std::string& url);
    // The row height a name needs at a table width.
    static double heightForName(const std::string& name, double tableWidth);

    Ref<UIImageView> iconImg() const { return iconImg_; }
    Ref<UILabel> nameLabel() const { return nameLabel_; }
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<UIImageView> iconImg_;
    Ref<UILabel> nameLabel_;
};

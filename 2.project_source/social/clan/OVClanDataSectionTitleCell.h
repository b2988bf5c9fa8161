#pragma once
// The title row of a section of the team data page, with an optional arrow.
#include "uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

class OVClanDataSectionTitleCell : public UITableViewCell {
public:
    explicit OVClanDataSectionTitleCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                        const std::string& reuseIdentifier = "");
    const Ref<UILabel>& titleLabel();
    const Ref<UIImageView>& accessoryImageView();

protected:
    void didInit() override;

private:
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> accessoryImageView_;
};

#pragma once
// The "查看更多" row under the first entries of a team's section; a tap runs
// its callback when one is set.
#include <functional>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVEsportRecordMoreInfoCell : public OVBaseCell {
public:
    explicit OVEsportRecordMoreInfoCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                        std::string reuseIdentifier = "");

    static float cellHeight() { return 30; }

    void setupLayout() override;
    void tapForMoreInfo();

    std::function<void()> tapForMoreInfomation;

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UIImageView>& moreImg() const { return moreImg_; }

private:
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> moreImg_;
};

#pragma once
// One row of a round's team data: a centred caption with an icon, and on one
// side the logo of the team the row speaks of with its value on the other
// side. A row whose event did not happen shows a grey caption and "无". The
// cell knows no model: the page hands it texts, asset names and logo
// addresses.
#include <optional>
#include <string>

#include "base/OVBaseCell.h"

class UIButton;
class UIImageView;
class UILabel;

class OVEsportGameTeamDataCell : public OVBaseCell {
public:
    explicit OVEsportGameTeamDataCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = "");

    static float cellHeight() { return 62.0f; }

    void setupLayout() override;

    // The caption of a row with a result.
    void setTitle(const std::string& title, const std::string& imageName);
    // The caption of a row without one; clears both sides and shows "无".
    void setUnselTitle(const std::string& title, const std::string& imageName);
    // The first team's logo on the left, the info on the right.
    void setLeftImage(const std::optional<std::string>& logoUrl, const std::string& info);
    // The second team's logo on the right, the info on the left.
    void setRightImg(const std::optional<std::string>& logoUrl, const std::string& info);
    void setTimeHidden(bool hidden);

    const Ref<UIButton>& centerBtn() const { return centerBtn_; }
    const Ref<UILabel>& leftInfoLabel() const { return leftInfoLabel_; }
    const Ref<UILabel>& rightInfoLabel() const { return rightInfoLabel_; }
    const Ref<UIImageView>& leftImg() const { return leftImg_; }
    const Ref<UIImageView>& rightImg() const { return rightImg_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }

    // A logo through the image downloader, "default_info_img" until it
    // arrives (and for good without an address).
    static void loadLogo(const Ref<UIImageView>& imageView, const std::optional<std::string>& logoUrl);

private:
    Ref<UIButton> centerBtn_;
    Ref<UILabel> leftInfoLabel_;
    Ref<UILabel> rightInfoLabel_;
    Ref<UIImageView> leftImg_;
    Ref<UIImageView> rightImg_;
    Ref<UILabel> timeLabel_;
};

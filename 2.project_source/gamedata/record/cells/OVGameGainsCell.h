#pragma once
// A row of one player's record of a game: avatar with the level under it,
// name, kills, deaths and assists, seven item icons, an MVP badge and seven
// honour icons.
#include <array>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"

class UIImage;
class UIImageView;
class UILabel;

class OVGameGainsCell : public OVBaseCell {
public:
    static constexpr std::size_t kSlots = 7;

    using OVBaseCell::OVBaseCell;

    static double getHeight() { return 80; }

    void setupLayout() override;
    // Items and honours fill their slots from the left; slots past the
    // pictures given are cleared, pictures past the seventh are left out.
    void setprofileImg(const Ref<UIImage>& profileImg, const std::string& level, const std::string& name,
                       const std::string& kill, const std::string& dead, const std::string& assist,
                       const std::vector<Ref<UIImage>>& equitArray, const Ref<UIImage>& mvpImg,
                       const std::vector<Ref<UIImage>>& honorArray);

    const Ref<UIImageView>& profileImgView() const { return profileImgView_; }
    const Ref<UILabel>& levelLabel() const { return levelLabel_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& killLabel() const { return killLabel_; }
    const Ref<UILabel>& deadLabel() const { return deadLabel_; }
    const Ref<UILabel>& assistLabel() const { return assistLabel_; }
    const std::array<Ref<UIImageView>, kSlots>& equitArray() const { return equitArray_; }
    const Ref<UIImageView>& mvpImgView() const { return mvpImgView_; }
    const std::array<Ref<UIImageView>, kSlots>& honorArray() const { return honorArray_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> profileImgView_;
    Ref<UILabel> levelLabel_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> killLabel_;
    Ref<UILabel> deadLabel_;
    Ref<UILabel> assistLabel_;
    Ref<UIImageView> killImgView_;
    Ref<UIImageView> deadImgView_;
    Ref<UIImageView> assistImgView_;
    std::array<Ref<UIImageView>, kSlots> equitArray_;
    Ref<UIImageView> mvpImgView_;
    std::array<Ref<UIImageView>, kSlots> honorArray_;
};

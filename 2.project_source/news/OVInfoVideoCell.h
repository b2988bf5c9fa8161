#pragma once
// A grid tile of one video item: its picture (16:9-ish, 0.56 of its width
// high) with the title in two lines under it.
#include <string>

#include "uikit/UICollectionViewCell.h"

class OVInformationModel;
class UIImageView;
class UILabel;

class OVInfoVideoCell : public UICollectionViewCell {
public:
    static constexpr const char* kPlaceholderImage = "default_info_img";

    using UICollectionViewCell::UICollectionViewCell;

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    void setInformationModel(const Ref<OVInformationModel>& item);

    void layoutSubviews() override;

protected:
    void didInit() override;
    // Shows a picture address (empty: the placeholder) and a text.
    void fill(const std::string& pictureURL, const std::string& text);
    // The label's left and top gap; the tiles of the live rooms use 3.
    double labelInset_ = 5;
    double labelGap_ = 0;

private:
    Ref<UIImageView> imgView_;
    Ref<UILabel> infoLabel_;
    Ref<OVInformationModel> informationModel_;
};

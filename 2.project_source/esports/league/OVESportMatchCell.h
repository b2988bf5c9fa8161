#pragma once
// A feed item's picture as a row, with "赛 况" and "赛 程" picture buttons in
// its top-right corner; each tap hands the item to its block when one is set.
#include <functional>

#include "base/OVBaseCell.h"

class OVESportMatchBtn;
class OVInformationModel;
class UIImageView;

class OVESportMatchCell : public OVBaseCell {
public:
    using ItemBlock = std::function<void(const Ref<OVInformationModel>& item)>;

    using OVBaseCell::OVBaseCell;

    ItemBlock didTapOutsItem;
    ItemBlock didTapScheItem;

    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    void setInformationModel(const Ref<OVInformationModel>& item);
    const Ref<UIImageView>& bakcImageView();
    const Ref<OVESportMatchBtn>& matchOutsBtn();
    const Ref<OVESportMatchBtn>& matchScheBtn();

    void setupLayout() override;
    void matchOutsClick();
    void matchScheClick();

private:
    Ref<OVInformationModel> informationModel_;
    Ref<UIImageView> bakcImageView_;
    Ref<OVESportMatchBtn> matchOutsBtn_;
    Ref<OVESportMatchBtn> matchScheBtn_;
};

#pragma once
// One team of the team filter: a rounded name button, orange when selected.
#include <functional>

#include "uikit/UICollectionViewCell.h"

class OVEsportTeamModel;
class UIButton;

class OVClanFilterCollectCell : public UICollectionViewCell {
public:
    explicit OVClanFilterCollectCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}
    const Ref<UIButton>& nameBtn() const { return nameBtn_; }
    void setTapForChoose(std::function<void()> block) { tapForChoose_ = std::move(block); }
    void setInfoWithModel(const Ref<OVEsportTeamModel>& team);

protected:
    void didInit() override;

private:
    Ref<UIButton> nameBtn_;
    std::function<void()> tapForChoose_;
};

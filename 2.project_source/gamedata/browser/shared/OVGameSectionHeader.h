#pragma once
// The section header of the game-data grids: one label, 10 points in from
// both sides. The page colours it and sets the text at every use.
#include "uikit/UICollectionReusableView.h"

class UILabel;

class OVGameSectionHeader : public UICollectionReusableView {
public:
    explicit OVGameSectionHeader(const CGRect& frame = CGRect()) : UICollectionReusableView(frame) {}
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    void prepareForReuse() override;

protected:
    void didInit() override;

private:
    Ref<UILabel> titleLabel_;
};

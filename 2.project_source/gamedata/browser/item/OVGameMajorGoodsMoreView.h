#pragma once
// The all-items footer of the major items page: one button filling it.
#include <functional>

#include "uikit/UICollectionReusableView.h"

class UIButton;

class OVGameMajorGoodsMoreView : public UICollectionReusableView {
public:
    explicit OVGameMajorGoodsMoreView(const CGRect& frame = CGRect()) : UICollectionReusableView(frame) {}
    const Ref<UIButton>& button() const { return button_; }
    void setClickBlock(std::function<void()> block) { clickBlock_ = std::move(block); }
    void buttonClisk();

protected:
    void didInit() override;

private:
    Ref<UIButton> button_;
    std::function<void()> clickBlock_;
};

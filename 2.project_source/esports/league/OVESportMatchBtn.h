#pragma once
// A 62 × 32 picture button with a caption: the picture fills it, the caption
// (white, centred, 16 points) sits in its top-left 59 × 23, and a clear
// button on top sends the action.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UIImageView;
class UILabel;

class OVESportMatchBtn : public OVView {
public:
    static constexpr double kWidth = 62;
    static constexpr double kHeight = 32;

    OVESportMatchBtn(const std::string& imageName, const std::string& title, std::function<void()> action);

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UIButton>& button() const { return button_; }

protected:
    void didInit() override;

private:
    std::string imageName_;
    std::string title_;
    std::function<void()> action_;
    Ref<UIImageView> imgView_;
    Ref<UILabel> label_;
    Ref<UIButton> button_;
};

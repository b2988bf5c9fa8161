#pragma once
// A 62 × 32 picture button with a centred white title, used by the match
// entrance over its carousel.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UIImageView;
class UILabel;

class OVInfoMatchBtn : public OVView {
public:
    static constexpr CGFloat kMatchBtnWidth = 62;
    static constexpr CGFloat kMatchBtnHeight = 32;

    using Action = std::function<void()>;

    using OVView::OVView;

    // `imageName` from the framework bundle; `action` runs on touch-up-inside.
    static Ref<OVInfoMatchBtn> initWithImage(const std::string& imageName, const std::string& title, Action action);

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UIButton>& button() const { return button_; }

private:
    Ref<UIImageView> imgView_;
    Ref<UILabel> label_;
    Ref<UIButton> button_;
};

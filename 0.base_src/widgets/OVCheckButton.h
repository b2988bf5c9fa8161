#pragma once
// A check box button: an empty box normally, a ticked box when selected;
// each tap flips the state and reports the new one.
#include <functional>

#include "uikit/UIButton.h"

class OVCheckButton : public UIButton {
public:
    using CheckClick = std::function<void(bool ticked)>;

    explicit OVCheckButton(const CGRect& frame = CGRect());

    const CheckClick& checkClick() const { return checkClick_; }
    void setCheckClick(CheckClick block) { checkClick_ = std::move(block); }
    void checkClickAction();

protected:
    void didInit() override;

private:
    CheckClick checkClick_;
};

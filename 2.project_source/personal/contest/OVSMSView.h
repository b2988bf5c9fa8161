#pragma once
// The verification-code button: "获取验证码"; a tap runs tapForVerificattion
// and counts 60 seconds down ("(%ds)重新获取", taps ignored), then offers
// "点击重新获取". Each view counts on its own.
#include <functional>

#include "base/OVView.h"

class NSTimer;
class UIButton;
class UILabel;

class OVSMSView : public OVView {
public:
    static constexpr int kCountdownSeconds = 60;

    explicit OVSMSView(const CGRect& frame = CGRect());
    ~OVSMSView() override;

    std::function<void()> tapForVerificattion;
    const Ref<UIButton>& smsButton() const { return smsButton_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    int secondsLeft() const { return counter_; }

    void startCountdown();

protected:
    void didInit() override;

private:
    void tick();

    Ref<UIButton> smsButton_;
    Ref<UILabel> tipLabel_;
    Ref<NSTimer> timer_;
    int counter_ = kCountdownSeconds;
};

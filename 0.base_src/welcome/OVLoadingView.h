#pragma once
// The launch advertisement: the picture full size, a countdown label and a
// skip button. The countdown starts at creation: "3s" at once, "2s" after one
// second, "1s" after two, and at three the view ends as if skipped. Ending
// (countdown, skip or a tap on the picture) stops the timer, runs the
// matching block and removes the view from its superview.
#include <cstdint>
#include <functional>

#include "uikit/UIView.h"

class NSTimer;
class UIButton;
class UIImageView;
class UILabel;

class OVLoadingView : public UIView {
public:
    static constexpr std::int64_t kCountdownSeconds = 3;

    explicit OVLoadingView(const CGRect& frame = CGRect());
    ~OVLoadingView() override;

    const Ref<UIImageView>& loadingImageView() const { return loadingImageView_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIButton>& skipButton() const { return skipButton_; }
    const Ref<NSTimer>& timer() const { return timer_; }
    std::int64_t times() const { return times_; }

    // Called when the countdown ends or the user skips.
    void setSkipBlock(std::function<void()> block) { skipBlock_ = std::move(block); }
    // Called when the user taps the picture.
    void setImageClickBlock(std::function<void()> block) { imageClickBlock_ = std::move(block); }

    void skipButtonClicked();
    void imageClicked();
    void timeMethod();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void stopTimer();
    void showTimes();

    Ref<UIImageView> loadingImageView_;
    Ref<UILabel> timeLabel_;
    Ref<UIButton> skipButton_;
    Ref<NSTimer> timer_;
    std::int64_t times_ = kCountdownSeconds;
    std::function<void()> skipBlock_;
    std::function<void()> imageClickBlock_;
};

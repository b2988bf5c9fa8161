#pragma once
// The host app's toast alert centre: short messages in a dark rounded box
// near the bottom of the key window that hide themselves. Messages posted
// while one shows wait in line and follow one after another; every message
// stays kShowDuration seconds on the run loop's clock, then fades out over
// kFadeDuration.
//
// Stand-in limits: a toast lives in the app's key window only (no system
// overlay above other windows or apps, no spoken announcement); a message
// posted while there is no key window is recorded but not shown.
#include <deque>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/RunLoop.h"

class UIView;
class UILabel;

class ToastCenter : public NSObject {
public:
    static constexpr double kShowDuration = 2.0;
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kMaxWidthMargin = 40;
    static constexpr double kPadding = 10;

    static Ref<ToastCenter> defaultCenter();
    // A fresh centre; a toast on screen is removed (tests).
    static void resetForTesting();

    // Shows the message now, or after the ones already waiting.
    void postAlertWithMessage(const std::string& message);

    // The message on screen now; "" when none.
    std::string currentMessage() const;
    // The box on screen now; null when none.
    Ref<UIView> currentToastView() const { return toastView_; }
    std::size_t pendingCount() const { return queue_.size(); }
    // Every message posted so far, in order.
    const std::vector<std::string>& postedMessages() const { return posted_; }

    ~ToastCenter() override;

private:
    void showNext();
    void dismissCurrent();

    std::deque<std::string> queue_;
    std::vector<std::string> posted_;
    std::string current_;
    Ref<UIView> toastView_;
    RunLoop::TaskId timer_ = 0;
};

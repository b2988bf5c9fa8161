#include "hud/ProgressHUD+OVAdd.h"

#include <chrono>
#include <thread>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

namespace ProgressHUD_OVAdd {
namespace {

// A HUD added to the view with animation that leaves it when hidden.
Ref<ProgressHUD> addHUD(const Ref<UIView>& view) {
    auto hud = ProgressHUD::showHUDAddedTo(view, true);
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

// A message that hides by itself has nothing to press: taps go through it to
// the screen under it (a viewer's "关闭" under "成功保存到相册").
void letTapsThrough(const Ref<ProgressHUD>& hud) { hud->setUserInteractionEnabled(false); }

void showIcon(const std::string& text, const std::string& icon, const Ref<UIView>& view, bool detail) {
    const auto target = viewOrKeyWindow(view);
    if (!target) return;
    auto hud = addHUD(target);
    if (detail) {
        hud->setDetailsLabelText(text);
    } else {
        hud->setLabelText(text);
    }
    hud->setCustomView(New<UIImageView>(UIImage::imageNamed(std::string(kImageBundle) + "/" + icon)));
    hud->setMode(ProgressHUDMode::CustomView);
    hideByItself(hud, kAutoHideDelay);
}

// The end of a wait that starts now, on the main run loop's clock and in
// real time. Taken on the main thread when the HUD shows, so that a worker
// that starts late does not stretch the wait.
struct WaitEnd {
    std::chrono::steady_clock::time_point real;
    double clock = 0;
    bool virtualClock = false;
};

WaitEnd waitEnd(double seconds) {
    using namespace std::chrono;
    if (!(seconds > 0)) seconds = 0;  // negative or not a number: no wait
    auto& loop = RunLoop::main();
    // Times since 1970 carry about 0.2 µs of rounding: a clock moved in
    // several steps may land a hair before the sum computed here.
    constexpr double kClockTolerance = 1e-6;
    return {steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds)),
            loop.now() + seconds - kClockTolerance, loop.isVirtual()};
}

// Waits on a worker thread. Under a virtual clock the wait also ends once
// as much real time has passed, so that tests can move it and a forgotten
// HUD never holds a worker for long.
void waitOffMain(const WaitEnd& end) {
    using namespace std::chrono;
    if (!end.virtualClock) {
        std::this_thread::sleep_until(end.real);
        return;
    }
    while (RunLoop::main().now() < end.clock && steady_clock::now() < end.real)
        std::this_thread::sleep_for(milliseconds(1));
}

Ref<ProgressHUD> showTimed(const Ref<UIView>& view, const std::string& text, bool detail, double duration,
                           std::function<void()> block) {
    const auto target = viewOrKeyWindow(view);
    if (!target) return nullptr;
    auto hud = ProgressHUD::hudWithView(target);
    letTapsThrough(hud);
    hud->setMode(ProgressHUDMode::Text);
    if (detail) {
        hud->setDetailsLabelText(text);
    } else {
        hud->setLabelText(text);
    }
    hud->setRemoveFromSuperViewOnHide(true);
    hud->showWhileExecuting(
        [end = waitEnd(duration), block = std::move(block)] {
            waitOffMain(end);
            if (block) DispatchQueue::main()->async(block);
        },
        false);
    target->addSubview(hud);
    return hud;
}

}  // namespace

Ref<UIView> keyWindow() { return UIApplication::sharedApplication()->keyWindow(); }

Ref<UIView> viewOrKeyWindow(const Ref<UIView>& view) { return view ? view : keyWindow(); }

Ref<UIView> topWindow() {
    const auto windows = UIApplication::sharedApplication()->windows();
    return windows.empty() ? keyWindow() : windows.back();
}

void show(const std::string& text, const std::string& icon, const Ref<UIView>& view) {
    showIcon(text, icon, view, false);
}

void showDetail(const std::string& text, const std::string& icon, const Ref<UIView>& view) {
    showIcon(text, icon, view, true);
}

void showError(const std::string& text, const Ref<UIView>& view) { show(text, kErrorIcon, view); }
void showSuccess(const std::string& text, const Ref<UIView>& view) { show(text, kSuccessIcon, view); }
void showDetailError(const std::string& text, const Ref<UIView>& view) { showDetail(text, kErrorIcon, view); }
void showDetailSuccess(const std::string& text, const Ref<UIView>& view) { showDetail(text, kSuccessIcon, view); }

Ref<ProgressHUD> showMessag(const std::string& text, const Ref<UIView>& view) {
    const auto target = viewOrKeyWindow(view);
    if (!target) return nullptr;
    auto hud = addHUD(target);
    hud->setLabelText(text);
    hud->setDimBackground(false);
    return hud;
}

void showErrorInTopWindow(const std::string& text) {
    if (const auto window = topWindow()) showError(text, window);
}

void showSuccessInTopWindow(const std::string& text) {
    if (const auto window = topWindow()) showSuccess(text, window);
}

void showMessagInTopWindow(const std::string& text) {
    if (const auto window = topWindow()) showAutoHidingText(text, window);
}

Ref<ProgressHUD> showAutoHidingText(const std::string& text, const Ref<UIView>& view) {
    const auto target = viewOrKeyWindow(view);
    if (!target) return nullptr;
    auto hud = addHUD(target);
    hud->setLabelText(text);
    // Custom-view mode without a custom view shows the labels only.
    hud->setMode(ProgressHUDMode::CustomView);
    hideByItself(hud, kAutoHideDelay);
    return hud;
}

void showBusy(const Ref<ProgressHUD>& hud) {
    hud->setUserInteractionEnabled(true);
    hud->setMode(ProgressHUDMode::Indeterminate);
}

void hideByItself(const Ref<ProgressHUD>& hud, double seconds) {
    letTapsThrough(hud);
    hud->hide(true, seconds);
}

Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, std::function<void()> block) {
    return showHUDAddedTo(view, text, kTimedTextDuration, std::move(block));
}

Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, double duration,
                                std::function<void()> block) {
    return showTimed(view, text, false, duration, std::move(block));
}

Ref<ProgressHUD> showHUDAddedToDetailText(const Ref<UIView>& view, const std::string& text,
                                          std::function<void()> block) {
    return showHUDAddedTo(view, text, Ref<NSObject>(), std::move(block));
}

Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, const Ref<NSObject>& textType,
                                std::function<void()> block) {
    return showHUDAddedTo(view, text, textType, kTimedDetailDuration, std::move(block));
}

Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, const std::string& text, const Ref<NSObject>& /*textType*/,
                                double duration, std::function<void()> block) {
    return showTimed(view, text, true, duration, std::move(block));
}

}  // namespace ProgressHUD_OVAdd

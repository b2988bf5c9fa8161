#pragma once
// The progress HUD: a rounded panel over a view (or a window) with a
// spinner, a custom view or text only, a main label and a smaller
// multi-line detail label. The HUD covers its superview; the panel sits in
// the middle.
//
// Time, on the main run loop's clock: an animated show fades in over
// kAnimationDuration; an animated hide fades out over it and then finishes;
// an unanimated hide finishes at once. Finishing hides the HUD, removes it
// from its superview when removeFromSuperViewOnHide, and runs the
// completion block. hide(animated, delay) starts the hide `delay` seconds
// later. showWhileExecuting runs a task on the global queue and hides the
// HUD on the main queue when the task returns.
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIView.h"

class UILabel;
class UIActivityIndicatorView;

enum class ProgressHUDMode { Indeterminate, CustomView, Text };

class ProgressHUD : public UIView {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr CGFloat kMargin = 20;

    // Sized to the view (not added to it).
    explicit ProgressHUD(const CGRect& frame = CGRect());
    static Ref<ProgressHUD> hudWithView(const Ref<UIView>& view);
    // A new HUD added on top of the view and shown.
    static Ref<ProgressHUD> showHUDAddedTo(const Ref<UIView>& view, bool animated);
    // The front-most HUD of the view (its direct subviews), or null.
    static Ref<ProgressHUD> HUDForView(const Ref<UIView>& view);
    static std::vector<Ref<ProgressHUD>> allHUDsForView(const Ref<UIView>& view);
    // Hides the front-most HUD, removing it when done. False when there is none.
    static bool hideHUDForView(const Ref<UIView>& view, bool animated);
    // Hides every HUD of the view, removing them; returns how many.
    static std::size_t hideAllHUDsForView(const Ref<UIView>& view, bool animated);

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    Ref<UIView> customView() const { return customView_; }
    void setCustomView(const Ref<UIView>& view);
    std::string labelText() const;
    void setLabelText(const std::string& text);
    std::string detailsLabelText() const;
    void setDetailsLabelText(const std::string& text);
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UILabel>& detailsLabel() const { return detailsLabel_; }
    const Ref<UIView>& panel() const { return panel_; }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool on) { removeOnHide_ = on; }
    // Dims the covered view behind the panel.
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool on);
    // A panel as high as it is wide.
    bool isSquare() const { return square_; }
    void setSquare(bool on);
    void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    void hideAfterDelay(double seconds) { hide(true, seconds); }
    void showWhileExecuting(std::function<void()> task, bool animated);
    // Shown and not yet finished hiding.
    bool isShowing() const { return showing_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void finish();
    void refreshMode();

    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    Ref<UIView> panel_;
    Ref<UIActivityIndicatorView> spinner_;
    Ref<UIView> customView_;
    Ref<UILabel> label_;
    Ref<UILabel> detailsLabel_;
    bool removeOnHide_ = false;
    bool dimBackground_ = false;
    bool square_ = false;
    bool showing_ = false;
    std::uint64_t generation_ = 0;  // invalidates pending hides and fades
    RunLoop::TaskId delayedHide_ = 0;
    std::function<void()> completion_;
};

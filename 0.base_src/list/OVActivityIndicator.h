#pragma once
// The spinning image of the load-more footer: an image from the framework
// bundle turning once every 0.7 s while animating. It stops when the app
// goes to the background and spins again on return, if it was spinning when
// the app left.
#include <string>

#include "base/OVView.h"

class UIImageView;

class OVActivityIndicator : public OVView {
public:
    static constexpr const char* kSpinAnimationKey = "Spin";
    static constexpr double kSpinDuration = 0.7;

    explicit OVActivityIndicator(const CGRect& frame = CGRect());
    ~OVActivityIndicator() override;

    bool isAnimating() const { return isAnimating_; }
    void startAnimating();
    void stopAnimating();

    const std::string& indicatorImageName() const { return indicatorImageName_; }
    void setIndicatorImageName(const std::string& name) { indicatorImageName_ = name; }
    // Made on first use, the view's only subview.
    Ref<UIImageView> imgIndicator();

    void handleEnterBackground();
    void handleBecomeActive();
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void innerInit();

    bool isAnimating_ = false;
    // Spinning when the app went to the background.
    bool spinOnReturn_ = false;
    std::string indicatorImageName_;
    Ref<UIImageView> imgIndicator_;
};

#pragma once
// A short notice: an icon and a text centred together in a dark rounded box
// that fades in, stays and fades out. Its owner adds it to a view and
// removes it again; the notice never leaves its superview by itself.
#include <functional>
#include <string>

#include "uikit/UIView.h"

class UIColor;
class UIImage;
class UIImageView;
class UILabel;

class UINotifyView : public UIView {
public:
    using Completion = std::function<void()>;

    static Ref<UINotifyView> notifyViewWithImage(const Ref<UIImage>& image, const std::string& text);
    static CGRect defaultFrame() { return CGRect{0, 0, 280, 45}; }

    UINotifyView(Ref<UIImage> image, std::string text);

    // Fades in over `speed` seconds, stays `duration` seconds, fades out over
    // `speed`; the completion runs when the fade-out ends undisturbed. The
    // view argument is not used: the owner adds the notice itself.
    void presentWithDuration(double duration, double speed, const Ref<UIView>& inView, Completion completion);
    // The second half: after `duration` seconds the fade-out.
    void fadeAfter(double duration, double speed, Completion completion);

    const Ref<UIImage>& image() const { return image_; }
    void setImage(const Ref<UIImage>& image);
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    double roundness() const { return roundness_; }
    void setRoundness(double roundness);
    const Ref<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(const Ref<UIColor>& color);
    bool bordered() const { return bordered_; }
    void setBordered(bool bordered) { bordered_ = bordered; }
    bool isAnimating() const { return isAnimating_; }
    void setIsAnimating(bool animating) { isAnimating_ = animating; }
    double destinationOpacity() const { return destinationOpacity_; }
    void setDestinationOpacity(double opacity) { destinationOpacity_ = opacity; }
    double currentOpacity() const { return currentOpacity_; }
    // Icon and label show at any opacity above 0; the box is black with the
    // opacity as its alpha.
    void setCurrentOpacity(double opacity);

    const Ref<UIView>& backgroundView();
    const Ref<UIImageView>& imageView();
    const Ref<UILabel>& textLabel();

protected:
    void didInit() override;

private:
    void layoutNotice();

    Ref<UIView> backgroundView_;
    Ref<UIImageView> imageView_;
    Ref<UILabel> textLabel_;
    bool bordered_ = false;
    bool isAnimating_ = false;
    double destinationOpacity_ = 0.75;
    double currentOpacity_ = 0;
    Ref<UIImage> image_;
    double roundness_ = 10;
    Ref<UIColor> borderColor_;
    std::string text_;
};

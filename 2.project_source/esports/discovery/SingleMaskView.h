#pragma once
// A full-screen dimming mask with clear holes (ovals, rounded rectangles or
// any path) and optional pictures on top. The holes are cut by the even-odd
// rule, so two overlapping holes darken their overlap again. A tap anywhere,
// a hole included, fades the mask out and then reports the dismissal.
#include <functional>
#include <vector>

#include "uikit/UIView.h"

class CAShapeLayer;
class UIBezierPath;
class UIColor;
class UIImage;

class SingleMaskView : public UIView {
public:
    static constexpr double kFadeDuration = 0.3;

    // Always the main screen's bounds, whatever frame is given.
    explicit SingleMaskView(const CGRect& frame = CGRect());

    const Ref<UIColor>& maskColor() const { return maskColor_; }
    void setMaskColor(const Ref<UIColor>& color);
    // Made on first use and added to the view's layer.
    Ref<CAShapeLayer> fillLayer();
    const Ref<UIBezierPath>& overlayPath() const { return overlayPath_; }
    const std::vector<Ref<UIBezierPath>>& transparentPaths() const { return transparentPaths_; }
    const std::function<void()>& dismissed() const { return dismissed_; }
    void setDismissed(std::function<void()> block) { dismissed_ = std::move(block); }

    void addTransparentOvalRect(const CGRect& rect);
    void addTransparentRect(const CGRect& rect, double radius);
    void addTransparentPath(const Ref<UIBezierPath>& path);
    void addImage(const Ref<UIImage>& image, const CGRect& frame);

    void showMaskViewInView(const Ref<UIView>& view);
    void dismissMaskView();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void refreshMask();

    Ref<UIColor> maskColor_;
    Weak<CAShapeLayer> fillLayer_;
    Ref<UIBezierPath> overlayPath_;
    std::vector<Ref<UIBezierPath>> transparentPaths_;
    std::function<void()> dismissed_;
};

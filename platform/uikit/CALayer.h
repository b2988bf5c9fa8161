#pragma once
// The drawing state of a view: geometry (bounds, position, anchor point,
// affine transform), background, corner radius, border, shadow, contents,
// sublayers and animations by key. Every UIView owns one; the view's
// geometry is stored here, so view.frame and view.layer.frame always agree.
#include <map>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/RunLoop.h"
#include "uikit/CAAnimation.h"
#include "uikit/Geometry.h"

class UIColor;
class UIImage;
class UIBezierPath;
class UIView;

class CALayer : public NSObject {
public:
    static Ref<CALayer> layer() { return New<CALayer>(); }
    ~CALayer() override;

    // --- Geometry ---------------------------------------------------------
    CGRect bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds);
    // The anchor point's place in the superlayer.
    CGPoint position() const { return position_; }
    void setPosition(CGPoint position);
    // Unit coordinates in the bounds (default 0.5, 0.5).
    CGPoint anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(CGPoint anchor);
    const CGAffineTransform& affineTransform() const { return transform_; }
    void setAffineTransform(const CGAffineTransform& transform);
    // The bounding box of the transformed bounds in the superlayer; setting
    // it keeps the transform and changes position (and, with an identity
    // transform, the bounds size).
    CGRect frame() const;
    void setFrame(const CGRect& frame);
    CGFloat zPosition() const { return zPosition_; }
    void setZPosition(CGFloat z) { zPosition_ = z; }

    // --- Appearance ------------------------------------------------------
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // 0..1 (kept as a double so that view.alpha reads back exactly).
    CGFloat opacity() const { return opacity_; }
    void setOpacity(CGFloat opacity);
    const Ref<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Ref<UIColor> color) { backgroundColor_ = std::move(color); }
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius) { cornerRadius_ = std::max<CGFloat>(0, radius); }
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width) { borderWidth_ = std::max<CGFloat>(0, width); }
    // Black by default, like the platform.
    const Ref<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(Ref<UIColor> color) { borderColor_ = std::move(color); }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool on) { masksToBounds_ = on; }
    // Black by default.
    const Ref<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(Ref<UIColor> color) { shadowColor_ = std::move(color); }
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);
    // (0, -3) by default.
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset) { shadowOffset_ = offset; }
    // 3 by default.
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius) { shadowRadius_ = std::max<CGFloat>(0, radius); }
    const Ref<UIBezierPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(Ref<UIBezierPath> path) { shadowPath_ = std::move(path); }
    const Ref<UIImage>& contents() const { return contents_; }
    void setContents(Ref<UIImage> image) { contents_ = std::move(image); }
    CGFloat contentsScale() const { return contentsScale_; }
    void setContentsScale(CGFloat scale) { contentsScale_ = scale; }
    const Ref<CALayer>& mask() const { return mask_; }
    void setMask(Ref<CALayer> mask) { mask_ = std::move(mask); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool needsDisplay() const { return needsDisplay_; }
    void setNeedsDisplay() { needsDisplay_ = true; }
    void clearNeedsDisplay() { needsDisplay_ = false; }

    // --- Layer tree ------------------------------------------------------
    const std::vector<Ref<CALayer>>& sublayers() const { return sublayers_; }
    Ref<CALayer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const Ref<CALayer>& layer);
    void insertSublayer(const Ref<CALayer>& layer, std::size_t index);
    void insertSublayerAbove(const Ref<CALayer>& layer, const Ref<CALayer>& sibling);
    void insertSublayerBelow(const Ref<CALayer>& layer, const Ref<CALayer>& sibling);
    void removeFromSuperlayer();

    // The view this layer backs, if any.
    UIView* owningView() const { return owner_; }

    // --- Animations ------------------------------------------------------
    // Records the animation under `key` (an empty key gets a unique one),
    // replacing (and stopping with finished = false) one with the same key.
    // It is removed when it ends on the run loop's clock unless it repeats
    // forever or is not removed on completion; the delegate and completion
    // are told then (finished = true).
    void addAnimation(const Ref<CAAnimation>& animation, const std::string& key);
    Ref<CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    // Removing stops the animation with finished = false (once).
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

private:
    friend class UIView;
    struct Running {
        Ref<CAAnimation> animation;
        RunLoop::TaskId task = 0;
    };
    void animationEnded(const std::string& key, const Ref<CAAnimation>& animation);

    CGRect bounds_;
    CGPoint position_;
    CGPoint anchorPoint_{0.5, 0.5};
    CGAffineTransform transform_;
    CGFloat zPosition_ = 0;
    bool hidden_ = false;
    CGFloat opacity_ = 1;
    Ref<UIColor> backgroundColor_;
    CGFloat cornerRadius_ = 0;
    CGFloat borderWidth_ = 0;
    Ref<UIColor> borderColor_;
    bool masksToBounds_ = false;
    Ref<UIColor> shadowColor_;
    float shadowOpacity_ = 0;
    CGSize shadowOffset_{0, -3};
    CGFloat shadowRadius_ = 3;
    Ref<UIBezierPath> shadowPath_;
    Ref<UIImage> contents_;
    CGFloat contentsScale_ = 1;
    Ref<CALayer> mask_;
    std::string name_;
    bool needsDisplay_ = false;

    std::vector<Ref<CALayer>> sublayers_;
    Weak<CALayer> superlayer_;
    UIView* owner_ = nullptr;
    std::vector<std::pair<std::string, Running>> animations_;  // in the order added
    std::uint64_t unnamedKeys_ = 0;

protected:
    void didInit() override;
};

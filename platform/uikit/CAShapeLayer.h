#pragma once
// A layer that draws a path.
#include <string>
#include <vector>

#include "uikit/CALayer.h"

inline constexpr const char* kCAFillRuleNonZero = "non-zero";
inline constexpr const char* kCAFillRuleEvenOdd = "even-odd";

class CAShapeLayer : public CALayer {
public:
    static Ref<CAShapeLayer> layer() { return New<CAShapeLayer>(); }

    const Ref<UIBezierPath>& path() const { return path_; }
    void setPath(Ref<UIBezierPath> path) { path_ = std::move(path); }
    // Black fill and no stroke by default.
    const Ref<UIColor>& fillColor() const { return fillColor_; }
    void setFillColor(Ref<UIColor> color) { fillColor_ = std::move(color); }
    // kCAFillRuleNonZero (the default) or kCAFillRuleEvenOdd; the layer's rule
    // decides, not the path's own flag. Any other text counts as non-zero.
    const std::string& fillRule() const { return fillRule_; }
    void setFillRule(std::string rule) { fillRule_ = std::move(rule); }
    bool fillsEvenOdd() const { return fillRule_ == kCAFillRuleEvenOdd; }
    const Ref<UIColor>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(Ref<UIColor> color) { strokeColor_ = std::move(color); }
    CGFloat lineWidth() const { return lineWidth_; }
    void setLineWidth(CGFloat w) { lineWidth_ = std::max<CGFloat>(0, w); }
    // Fractions 0..1 of the path that are stroked.
    CGFloat strokeStart() const { return strokeStart_; }
    void setStrokeStart(CGFloat v) { strokeStart_ = std::clamp<CGFloat>(v, 0, 1); }
    CGFloat strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(CGFloat v) { strokeEnd_ = std::clamp<CGFloat>(v, 0, 1); }
    // "butt", "round", "square" / "miter", "round", "bevel".
    const std::string& lineCap() const { return lineCap_; }
    void setLineCap(std::string cap) { lineCap_ = std::move(cap); }
    const std::string& lineJoin() const { return lineJoin_; }
    void setLineJoin(std::string join) { lineJoin_ = std::move(join); }
    const std::vector<CGFloat>& lineDashPattern() const { return dash_; }
    void setLineDashPattern(std::vector<CGFloat> dash) { dash_ = std::move(dash); }

protected:
    void didInit() override;

private:
    Ref<UIBezierPath> path_;
    Ref<UIColor> fillColor_;
    std::string fillRule_ = kCAFillRuleNonZero;
    Ref<UIColor> strokeColor_;
    CGFloat lineWidth_ = 1;
    CGFloat strokeStart_ = 0;
    CGFloat strokeEnd_ = 1;
    std::string lineCap_ = "butt";
    std::string lineJoin_ = "miter";
    std::vector<CGFloat> dash_;
};

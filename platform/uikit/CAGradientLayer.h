#pragma once
// A layer filled with a linear gradient.
#include <string>
#include <vector>

#include "uikit/CALayer.h"

class CAGradientLayer : public CALayer {
public:
    static Ref<CAGradientLayer> layer() { return New<CAGradientLayer>(); }

    const std::vector<Ref<UIColor>>& colors() const { return colors_; }
    void setColors(std::vector<Ref<UIColor>> colors) { colors_ = std::move(colors); }
    // Stops 0..1, one per colour; empty spreads the colours evenly.
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations) { locations_ = std::move(locations); }
    // Unit coordinates in the bounds; top centre to bottom centre by default.
    CGPoint startPoint() const { return startPoint_; }
    void setStartPoint(CGPoint p) { startPoint_ = p; }
    CGPoint endPoint() const { return endPoint_; }
    void setEndPoint(CGPoint p) { endPoint_ = p; }
    // "axial" (the only kind drawn), "radial", "conic".
    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }

private:
    std::vector<Ref<UIColor>> colors_;
    std::vector<double> locations_;
    CGPoint startPoint_{0.5, 0};
    CGPoint endPoint_{0.5, 1};
    std::string type_ = "axial";
};

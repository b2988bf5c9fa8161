#pragma once
// A progress ring: the ring picture, over it a copy recoloured in the tint
// colour and cut to a pie sector that grows clockwise from 12 o'clock, the
// number in the middle and a caption below. The coloured part is drawn off
// screen once per change of angle, colour or picture.
#include <cstdint>
#include <string>

#include "base/OVView.h"

class UIColor;
class UIImage;
class UIImageView;
class UILabel;

class OVHeroAttrImageView : public OVView {
public:
    static constexpr double kHalfPi = 1.5707963267948966;
    static constexpr double kTwoPi = 6.283185307179586;

    OVHeroAttrImageView() = default;
    // `sweep` in radians from 12 o'clock.
    OVHeroAttrImageView(Ref<UIImage> image, Ref<UIColor> tint, double sweep, std::string attrText);

    const Ref<UIImage>& sourceImg() const { return sourceImg_; }
    void setSourceImg(const Ref<UIImage>& image);
    const Ref<UIColor>& tintColor() const { return tintColor_; }
    void setTintColor(const Ref<UIColor>& color);
    const std::string& attrText() const { return attrText_; }
    void setAttrText(const std::string& text);
    double angle() const { return angle_; }
    double progress() const { return progress_; }
    // Clamped to 0 ... 1; the sweep is progress × 2π.
    void setProgress(double progress);
    void setAngle(double sweep);
    const Ref<UIImage>& overlapImg() const { return overlapImg_; }
    // How often the coloured part was drawn.
    int overlapDrawCount() const { return overlapDrawCount_; }

    const Ref<UIImageView>& sourceImageView() const { return sourceImageView_; }
    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UILabel>& dataLabel() const { return dataLabel_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();
    Ref<UIImage> sourceImg_;
    Ref<UIImage> overlapImg_;
    Ref<UIColor> tintColor_;
    std::string attrText_;
    double angle_ = 0;
    double progress_ = 0;
    double initialSweep_ = 0;
    int overlapDrawCount_ = 0;
    Ref<UIImageView> sourceImageView_;
    Ref<UIImageView> imageView_;
    Ref<UILabel> label_;
    Ref<UILabel> dataLabel_;
};

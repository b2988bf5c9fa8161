#pragma once
// A horizontal progress bar of two stretchable images: a track filling the
// view and an indicator from the left edge whose width is the progress
// fraction of the view's width.
#include "base/OVView.h"

class UIImage;
class UIImageView;

class OVLineProgressView : public OVView {
public:
    explicit OVLineProgressView(const CGRect& frame = CGRect());

    double progress() const { return progress_; }
    // Lays out again only when the value changes.
    void setProgress(double progress);

    // Put a stretchable copy (caps 5, 5, 5, 10) into the indicator / track.
    void setIndicateImage(const Ref<UIImage>& image);
    void setBackgroudImage(const Ref<UIImage>& image);
    Ref<UIImageView> indicateImageView();
    Ref<UIImageView> backgroudImageView();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();

    double progress_ = 0;
    Ref<UIImageView> indicateImageView_;
    Ref<UIImageView> backgroudImageView_;
};

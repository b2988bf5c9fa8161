#pragma once
// The common row of the record statistics rows: a title column on the left,
// a count column (60 wide) on the right and between them a bar area 25
// high with a progress bar, an info text and, in the subclasses, more.
#include "base/OVBaseCell.h"

class OVLineProgressView;
class UIColor;
class UIImage;
class UILabel;

class OVGameStatRowCell : public OVBaseCell {
public:
    static constexpr CGFloat kCountWidth = 60;
    static constexpr CGFloat kBarHeight = 25;

    using OVBaseCell::OVBaseCell;

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<UIView>& proContentView() const { return proContentView_; }
    const Ref<OVLineProgressView>& progressView() const { return progressView_; }

    double progress() const { return progress_; }
    void setProgress(double progress);
    const Ref<UIImage>& indicateImage() const { return indicateImage_; }
    void setIndicateImage(const Ref<UIImage>& image);
    const Ref<UIColor>& infoBackColor() const { return infoBackColor_; }
    virtual void setInfoBackColor(const Ref<UIColor>& color) { infoBackColor_ = color; }
    bool showShape() const { return showShape_; }
    void setShowShape(bool show) { showShape_ = show; }

    void setupLayout() override;

protected:
    void didInit() override;
    // The bar area's own views; the progress bar is already in place.
    virtual void setupProgressLayout() = 0;

private:
    Ref<UILabel> titleLabel_;
    Ref<UILabel> countLabel_;
    Ref<UILabel> infoLabel_;
    Ref<UIView> proContentView_;
    Ref<OVLineProgressView> progressView_;
    double progress_ = 0;
    Ref<UIImage> indicateImage_;
    Ref<UIColor> infoBackColor_;
    bool showShape_ = false;
};

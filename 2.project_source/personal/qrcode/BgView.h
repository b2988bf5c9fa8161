#pragma once
// The frame over the scanner's camera picture: four green corner marks and
// a scan line that sweeps down and up by 2 points every 0.02 seconds until
// stopLine().
#include "uikit/UIView.h"

class CAShapeLayer;
class NSTimer;
class UIImageView;

class BgView : public UIView {
public:
    using UIView::UIView;
    ~BgView() override;

    void addLineImageView();
    void animation();
    void stopLine();
    // The corner marks' path for the frame's size.
    void drawCorners();
    void layoutSubviews() override;

    const Ref<UIImageView>& lineImageView() const { return lineImageView_; }
    bool isLineRunning() const;

private:
    Ref<UIImageView> lineImageView_;
    Ref<NSTimer> timer_;
    Ref<CAShapeLayer> corners_;
    int step_ = 0;
    bool movingUp_ = false;
};

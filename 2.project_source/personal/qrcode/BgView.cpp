/*
 * Draws the corner marks as one shape layer and moves the scan line with a repeating timer. Each
 * tick calls animation, which places the line from step_ and then advances it, while
 * layoutSubviews refits both to the current bounds.
 */
#include "personal/qrcode/BgView.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/NSTimer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace {
constexpr CGFloat kScanCornerArm = 15;
constexpr double kScanLineStep = 0.02;
}  // namespace

BgView::~BgView() { stopLine(); }

void BgView::addLineImageView() {
    lineImageView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("scanline"));
    lineImageView_->setFrame(CGRect{5, 0, bounds().width() - 10, 2});
    addSubview(lineImageView_);
    const Weak<BgView> weak = weakSelf<BgView>();
    // Ends an earlier timer first; two would step the same line at double speed.
    stopLine();
    // The weak capture lets the view be freed while the timer runs; the timer then ends itself.
    timer_ = NSTimer::scheduledTimer(kScanLineStep, true, [weak](NSTimer& timer) {
        if (auto self = weak.lock()) {
            self->animation();
        } else {
            timer.invalidate();
        }
    });
}

bool BgView::isLineRunning() const { return timer_ && timer_->isValid(); }

void BgView::stopLine() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void BgView::animation() {
    if (!lineImageView_) return;
    lineImageView_->setFrame(CGRect{5, static_cast<CGFloat>(2 * step_), bounds().width() - 10, 2});
    // At a height of 280 the line turns at step 138, drawn at y 276, since 276 >= 275. Going up it
    // turns after step 6, so the next downward sweep starts at step 5, y 10, not at 0.
    if (!movingUp_) {
        ++step_;
        if (2 * step_ >= bounds().height() - 5) movingUp_ = true;
    } else {
        const int before = step_;
        --step_;
        if (before <= 6) movingUp_ = false;
    }
}

void BgView::layoutSubviews() {
    UIView::layoutSubviews();
    drawCorners();
    if (lineImageView_) {
        const CGRect line = lineImageView_->frame();
        // Keeps the line's height in its sweep and refits just the width.
        lineImageView_->setFrame(CGRect{5, line.minY(), bounds().width() - 10, 2});
    }
}

void BgView::drawCorners() {
    const CGFloat w = bounds().width();
    const CGFloat h = bounds().height();
    auto path = New<UIBezierPath>();
    const CGFloat a = kScanCornerArm;
    const std::pair<CGPoint, CGPoint> arms[] = {
        {{0, a}, {a, 0}}, {{w - a, 0}, {w, a}}, {{w, h - a}, {w - a, h}}, {{a, h}, {0, h - a}}};
    const CGPoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        path->moveToPoint(arms[i].first);
        path->addLineToPoint(corners[i]);
        path->addLineToPoint(arms[i].second);
    }
    // Made once and reused, because every layout pass comes through here.
    if (!corners_) {
        corners_ = New<CAShapeLayer>();
        corners_->setStrokeColor(UIColor::greenColor());
        corners_->setFillColor(UIColor::clearColor());
        corners_->setLineWidth(5);
        layer()->addSublayer(corners_);
    }
    corners_->setFrame(bounds());
    corners_->setPath(path);
}

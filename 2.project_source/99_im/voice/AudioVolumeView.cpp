/*
 * Keeps one level per bar and redraws the row whenever a level comes in, so the row scrolls like a
 * short history. volumes_ and volumeViews_ run in parallel by index and keep the same length.
 */
#include "99_im/voice/AudioVolumeView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"

AudioVolumeView::AudioVolumeView(const CGRect& frame) : UIView(frame) {}

void AudioVolumeView::didInit() {
    UIView::didInit();
    const double height = bounds().size.height;
    for (int i = 0; i < kBarCount; ++i) {
        // Bars are 2 points wide with 2 points between them, so ten take 38 points.
        auto bar = New<UIView>(CGRect{4.0 * i, (height - 3) / 2, 2, 3});
        bar->setBackgroundColor(UIColor_HexString::colorWithHexString("0xfb8638"));
        bar->layer()->setCornerRadius(1);
        addSubview(bar);
        volumeViews_.push_back(bar);
        volumes_.push_back(0);
    }
    type_ = 0;
}

void AudioVolumeView::addVolume(double level) {
    // One level leaves at the far end for each that enters, which keeps the count fixed.
    if (type_ == 1) {
        volumes_.pop_back();
        volumes_.insert(volumes_.begin(), level);
    } else {
        volumes_.erase(volumes_.begin());
        volumes_.push_back(level);
    }
    layoutVolumes();
}

void AudioVolumeView::clearVolume() {
    volumes_.assign(volumeViews_.size(), 0);
    layoutVolumes();
}

void AudioVolumeView::layoutVolumes() {
    const double middle = bounds().size.height / 2;
    for (std::size_t i = 0; i < volumeViews_.size() && i < volumes_.size(); ++i) {
        const auto& bar = volumeViews_[i];
        const CGRect frame = bar->frame();
        // Level 0.5 gives 9.5 points, centred on the middle line.
        const double height = heightOfVolume(volumes_[i]);
        const double centreX = frame.origin.x + frame.size.width / 2;
        bar->setFrame(CGRect{centreX - frame.size.width / 2, middle - height / 2, frame.size.width, height});
    }
}

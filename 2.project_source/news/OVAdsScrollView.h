#pragma once
// An endlessly looping strip of advertisement pictures: page by page under
// a finger, optionally advanced by a timer, with dots below. It wraps by a
// copy of the last picture before the first and of the first after the
// last, jumping from a copy to the real picture once a scroll ends there.
// Pictures come from imgArray or from the delegate.
//
// The timer holds the strip weakly and stops when useTimers is turned off
// or the strip leaves its window, so a strip that is gone is not kept
// alive and a strip asked to stop does stop.
#include <cstdint>
#include <vector>

#include "base/OVView.h"
#include "uikit/UIScrollViewDelegate.h"

class NSTimer;
class OVAdsScrollViewDelegate;
class UIImage;
class UIImageView;
class UIPageControl;
class UIScrollView;

class OVAdsScrollView : public OVView, public UIScrollViewDelegate {
public:
    static constexpr std::int64_t kDefaultTimerInterval = 5;

    explicit OVAdsScrollView(const CGRect& frame = CGRect());
    ~OVAdsScrollView() override;

    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const Ref<UIPageControl>& pageControl() const { return pageControl_; }
    Ref<OVAdsScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVAdsScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::vector<Ref<UIImage>>& imgArray() { return imgArray_; }
    bool useTimers() const { return useTimers_; }
    void setUseTimers(bool on);
    std::int64_t timerInterval() const { return timerInterval_; }
    void setTimerInterval(std::int64_t seconds) { timerInterval_ = seconds; }
    const Ref<NSTimer>& timer() const { return timer_; }
    bool hasBuild() const { return hasBuild_; }
    std::int64_t deep() const { return deep_; }

    void buildView();
    void rebuild() { buildView(); }
    void reloadView() {}
    void runTimePage();
    void topAdsTouch(std::int64_t index);
    // The page index of the current offset, counting the leading copy.
    std::int64_t currentPage() const;

    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;
    void didMoveToWindow() override;

protected:
    void didInit() override;

private:
    std::int64_t pictureCount();
    Ref<UIImageView> pictureView(std::int64_t index, const CGRect& frame);
    void startTimer();
    void stopTimer();
    void jumpTo(double x);

    CGRect initialFrame_;
    Ref<UIScrollView> scrollView_;
    Ref<UIPageControl> pageControl_;
    Weak<OVAdsScrollViewDelegate> delegate_;
    std::vector<Ref<UIImage>> imgArray_;
    bool useTimers_ = false;
    std::int64_t timerInterval_ = kDefaultTimerInterval;
    Ref<NSTimer> timer_;
    bool hasBuild_ = false;
    std::int64_t deep_ = 1;
    std::int64_t count_ = 0;
};

#pragma once
// The normal/hero switch of the map detail page: two equally wide buttons
// with a 40-point gap, blue on the left and red on the right. A tap on the
// other side changes the index and tells the delegate; the same side again
// changes nothing. The buttons have no selected look.
#include <cstdint>

#include "base/OVView.h"

class OVGameRaidSegmentDelegate;
class UIButton;

class OVGameRaidSegment : public OVView {
public:
    explicit OVGameRaidSegment(const CGRect& frame = CGRect()) : OVView(frame) {}

    Ref<OVGameRaidSegmentDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVGameRaidSegmentDelegate> delegate) { delegate_ = std::move(delegate); }
    std::int64_t selectedSegmentIndex() const { return selectedSegmentIndex_; }
    // Stores the index only: no look changes, nothing is sent.
    void setSelectedSegmentIndex(std::int64_t index) { selectedSegmentIndex_ = index; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

    const Ref<UIButton>& leftBtn();
    const Ref<UIButton>& rightBtn();
    void leftAction();
    void rightAction();

protected:
    void didInit() override;

private:
    void select(std::int64_t index);

    Weak<OVGameRaidSegmentDelegate> delegate_;
    std::int64_t selectedSegmentIndex_ = 0;
    double cornerRadius_ = 0;
    Ref<UIButton> leftBtn_;
    Ref<UIButton> rightBtn_;
};

#pragma once
// The 40 × 40 gear of the profile headers' navigation bars, with an unread
// dot (hidden for a count of 0 or less). A tap goes to the delegate. In a
// bar it sits 12 points nearer the right edge than its frame (the picture's
// own margin makes up the gap).
#include <cstdint>

#include "base/OVView.h"
#include "uikit/UIViewAlignmentRect.h"

class OVSettingView;
class UIButton;

class OVSettingViewDelegate {
public:
    virtual ~OVSettingViewDelegate() = default;
    virtual void settingViewTap(OVSettingView& /*view*/) {}
};

class OVSettingView : public OVView, public UIViewAlignmentRect {
public:
    OVSettingView();

    UIEdgeInsets alignmentRectInsets() const override { return UIEdgeInsets{0, 0, 0, 12}; }

    Ref<OVSettingViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVSettingViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<UIButton>& btn() const { return btn_; }
    const Ref<UIView>& tipView() const { return tipView_; }

    void setHasNoreadNew(std::int64_t count);
    void settingClick();

protected:
    void didInit() override;

private:
    Weak<OVSettingViewDelegate> delegate_;
    Ref<UIButton> btn_;
    Ref<UIView> tipView_;
};

#pragma once
// The guess home's first-use guide: a dark translucent backdrop, two guide
// pictures to swipe through and a "我知道了" button. Closing runs tapForShut;
// the owner removes the overlay.
#include <functional>

#include "base/OVView.h"

class UIButton;
class UIScrollView;
class UIToolbar;

class OVGuessUserGuideView : public OVView {
public:
    explicit OVGuessUserGuideView(const CGRect& frame = CGRect());

    std::function<void()> tapForShut;
    void tapForShutAction();

    const Ref<UIToolbar>& bgView() const { return bgView_; }
    const Ref<UIScrollView>& adsScroll() const { return adsScroll_; }
    const Ref<UIButton>& shutBtn() const { return shutBtn_; }

protected:
    void didInit() override;

private:
    Ref<UIToolbar> bgView_;
    Ref<UIScrollView> adsScroll_;
    Ref<UIButton> shutBtn_;
};

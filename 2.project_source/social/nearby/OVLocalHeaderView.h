#pragma once
// The nearby list's sex filter: "全部", "男神", "女神" as radio buttons; a tap
// on another button selects it alone and tells the delegate.
#include "base/OVView.h"

class OVLocalHeaderView;
class UIButton;

class LocalHeaderViewDelegate {
public:
    virtual ~LocalHeaderViewDelegate() = default;
    virtual void localHeaderViewTapForAllPeople(OVLocalHeaderView& /*header*/) {}
    virtual void localHeaderViewTapForHandsome(OVLocalHeaderView& /*header*/) {}
    virtual void localHeaderViewTapForBeuty(OVLocalHeaderView& /*header*/) {}
};

class OVLocalHeaderView : public OVView {
public:
    explicit OVLocalHeaderView(const CGRect& frame = CGRect()) : OVView(frame) {}

    void setDelegate(const Weak<LocalHeaderViewDelegate>& delegate) { delegate_ = delegate; }
    const Ref<UIButton>& allBtn() const { return allBtn_; }
    const Ref<UIButton>& manBtn() const { return manBtn_; }
    const Ref<UIButton>& womanBtn() const { return womanBtn_; }

    void tapForAll(UIButton& button);
    void tapForMan(UIButton& button);
    void tapForBeauty(UIButton& button);

protected:
    void didInit() override;

private:
    // Selects `button` alone; false when it already was.
    bool selectOnly(UIButton& button);
    Ref<UIButton> makeButton(const char* title, double x, void (OVLocalHeaderView::*tap)(UIButton&));

    Weak<LocalHeaderViewDelegate> delegate_;
    Ref<UIButton> allBtn_;
    Ref<UIButton> manBtn_;
    Ref<UIButton> womanBtn_;
    Ref<UIView> lineView_;
    Ref<UIView> bottomLine_;
};

#pragma once
// The four joined option buttons over the team analysis: "数据对比",
// "近期战绩", "历史交锋", "战队荣誉". A tap on another button than the
// selected one selects it and tells the delegate.
#include "base/OVView.h"
#include "core/NSObject.h"

class OVEsportAnalysisOptionsViewDelegate;
class UIButton;

class OVEsportAnalysisOptionsView : public OVView {
public:
    explicit OVEsportAnalysisOptionsView(const CGRect& frame = CGRect()) : OVView(frame) {}

    Ref<OVEsportAnalysisOptionsViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVEsportAnalysisOptionsViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const Ref<UIButton>& dataCompare() const { return dataCompare_; }
    const Ref<UIButton>& recentRecord() const { return recentRecord_; }
    const Ref<UIButton>& history() const { return history_; }
    const Ref<UIButton>& honer() const { return honer_; }

    void dataCompareTapped() { tap(0); }
    void recentRecordTapped() { tap(1); }
    void historyTapped() { tap(2); }
    void hornerTapped() { tap(3); }

protected:
    void didInit() override;

private:
    void setupLayout();
    void tap(int option);

    Weak<OVEsportAnalysisOptionsViewDelegate> delegate_;
    Ref<UIButton> dataCompare_;
    Ref<UIButton> recentRecord_;
    Ref<UIButton> history_;
    Ref<UIButton> honer_;
};

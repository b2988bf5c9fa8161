#pragma once
// Column titles above a ranking: "排名", "昵称" and the value column (by
// default "赛事竞猜总收益"), with a grey strip along the top the owner may hide.
#include "base/OVView.h"

class UILabel;

class OVEsportGuessListSectionView : public OVView {
public:
    explicit OVEsportGuessListSectionView(const CGRect& frame = CGRect()) : OVView(frame) {}

    const Ref<OVView>& bottomView() const { return bottomView_; }
    const Ref<UILabel>& rank() const { return rank_; }
    const Ref<UILabel>& name() const { return name_; }
    const Ref<UILabel>& income() const { return income_; }
    const Ref<UIView>& topView() const { return topView_; }

    // The 3-point grey strip along the top of `bottomView` (returned) and the
    // 0.5-point line along its bottom, as every ranking's column titles have.
    static Ref<UIView> addTopStripAndBottomLine(const Ref<UIView>& bottomView);

protected:
    void didInit() override;

private:
    Ref<OVView> bottomView_;
    Ref<UILabel> rank_;
    Ref<UILabel> name_;
    Ref<UILabel> income_;
    Ref<UIView> topView_;
};

#pragma once
// The three currencies side by side, a third of the width each.
#include <cstdint>

#include "base/OVView.h"

class OVPersonalWealthDetailSubView;

class OVPersonalWealthDetailView : public OVView {
public:
    using OVView::OVView;

    const Ref<OVPersonalWealthDetailSubView>& leftView() const { return leftView_; }
    const Ref<OVPersonalWealthDetailSubView>& centerView() const { return centerView_; }
    const Ref<OVPersonalWealthDetailSubView>& rightView() const { return rightView_; }
    // The three amounts as decimal text, left to right.
    void setGold(std::int64_t gold, std::int64_t diamond, std::int64_t crystal);

protected:
    void didInit() override;

private:
    Ref<OVPersonalWealthDetailSubView> leftView_;
    Ref<OVPersonalWealthDetailSubView> centerView_;
    Ref<OVPersonalWealthDetailSubView> rightView_;
};

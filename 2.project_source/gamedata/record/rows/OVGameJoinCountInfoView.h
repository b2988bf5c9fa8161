#pragma once
// An orange tab shape, drawn only while showShape is on: 75 points wide at
// the top, leaning out to 85 at the bottom.
#include "uikit/UIView.h"

class OVGameJoinCountInfoView : public UIView {
public:
    using UIView::UIView;

    bool showShape() const { return showShape_; }
    void setShowShape(bool show);

    void drawRect(const CGRect& rect) override;

private:
    bool showShape_ = false;
};

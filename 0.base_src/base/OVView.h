#pragma once
// The framework's plain view: the base of most of its custom views.
#include "uikit/UIView.h"

class OVView : public UIView {
public:
    using UIView::UIView;
};

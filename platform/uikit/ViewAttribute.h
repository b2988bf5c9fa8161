#pragma once
// A view and one of its layout attributes: the right-hand side of a
// constraint made with ConstraintMaker (`icon->layoutBottom()`).
#include <memory>

#include "layout/LayoutAttribute.h"

class UIView;

struct ViewAttribute {
    std::shared_ptr<UIView> view;
    NSLayoutAttribute attribute = NSLayoutAttribute::NotAnAttribute;
};

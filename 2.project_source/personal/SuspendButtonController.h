#pragma once
// Where the app's floating button lives: the view that holds it (the root
// tab controller's view).
#include "core/NSObject.h"

class UIView;

class SuspendButtonController {
public:
    static void setSuspendSuperView(const Ref<UIView>& view);
    static Ref<UIView> suspendSuperView();
};

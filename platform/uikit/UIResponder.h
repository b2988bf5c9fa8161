#pragma once
// The responder chain: views and view controllers answer touches and first
// responder status, and pass what they do not handle to nextResponder().
#include <vector>

#include "core/NSObject.h"

class UITouch;
class UIEvent;

class UIResponder : public NSObject {
public:
    // The next object in the chain (a view's controller or superview; a
    // controller's parent or its view's superview). Null at the end.
    virtual Ref<UIResponder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Becomes the first responder of the process when canBecomeFirstResponder();
    // the previous first responder is asked to resign first.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // The current first responder, if any (weakly held).
    static Ref<UIResponder> currentFirstResponder();

    // Touch delivery. The defaults forward to nextResponder().
    virtual void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event);
    virtual void touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event);
    virtual void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event);
    virtual void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event);
};

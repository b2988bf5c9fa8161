/*
 * Tracks which text input holds the keyboard and announces its movements. One shared state keeps
 * the weak owner, the frame and the hosted views, and the keyboard counts as up while the owner is
 * alive. Becoming first responder sets these and posts the show notifications; resigning clears
 * the owner and posts the hide ones. When one input takes over from another, setHandingOver(true)
 * has to be in force during the old one's resign, or a hide is posted in between.
 */
#include "uikit/UIKeyboard.h"

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "uikit/UIInputHostView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

namespace {
struct KeyboardState {
    Weak<UIView> owner;  // the text input holding the keyboard; expired = down
    CGRect shownFrame;   // the frame while up
    bool handingOver = false;
    bool forcing = false;
    RunLoop::TaskId pendingDid = 0;
    Ref<UIInputHostView> host;  // the input and accessory views on screen
};

KeyboardState& state() {
    // Never destroyed: text inputs held by other statics still call in at exit.
    static auto* s = new KeyboardState;
    return *s;
}

void removeHost() {
    auto& s = state();
    if (!s.host) return;
    // Moved out first, so a call back into removeHost during the dismissal finds nothing to do.
    // The local reference keeps the host alive meanwhile.
    auto host = std::move(s.host);
    s.host.reset();
    host->dismiss();
}

void showHost(UIView& input, UIView* inputView, UIView* accessoryView, const CGRect& frame) {
    removeHost();
    auto window = input.window();
    // The former host is already gone here, even when there is nothing new to show.
    if (!window || (!inputView && !accessoryView)) return;
    auto host = New<UIInputHostView>();
    host->host(window, inputView ? inputView->selfRef<UIView>() : nullptr,
               accessoryView ? accessoryView->selfRef<UIView>() : nullptr, frame);
    state().host = host;
}

CGRect hiddenFrame(CGFloat height) {
    auto screen = UIScreen::mainScreen()->bounds();
    return CGRect{0, screen.size.height, screen.size.width, height};
}

CGRect shownFrameFor(UIView* inputView, UIView* accessoryView) {
    auto screen = UIScreen::mainScreen()->bounds();
    // On a screen 480 high, an input view of 200 with an accessory of 44 gives height 244 and y =
    // 236.
    CGFloat height = inputView ? inputView->frame().size.height : UIKeyboard::kHeight;
    if (accessoryView) height += accessoryView->frame().size.height;
    return CGRect{0, screen.size.height - height, screen.size.width, height};
}

// Posts the will-notifications now and the did-notifications after the animation.
void postTransition(const char* willName, const char* didName, const CGRect& begin, const CGRect& end) {
    Value info = Value::object();
    info[UIKeyboardFrameBeginUserInfoKey] = UIKeyboard::valueForRect(begin);
    info[UIKeyboardFrameEndUserInfoKey] = UIKeyboard::valueForRect(end);
    info[UIKeyboardAnimationDurationUserInfoKey] = UIKeyboard::kAnimationDuration;
    info[UIKeyboardAnimationCurveUserInfoKey] = UIKeyboard::kAnimationCurve;
    // An input that takes over with an equal frame causes no change-frame notifications, just the
    // will and did ones.
    bool frameChanges = !(begin == end);
    auto& center = NSNotificationCenter::defaultCenter();
    if (frameChanges) center.post(UIKeyboardWillChangeFrameNotification, nullptr, info);
    center.post(willName, nullptr, info);
    auto& s = state();
    // Only the latest transition gets its did-notifications: a hide that follows a show within the
    // animation time drops the did-show.
    RunLoop::main().cancel(s.pendingDid);
    std::string did = didName;
    s.pendingDid = RunLoop::main().postAfter(UIKeyboard::kAnimationDuration, [did, info, frameChanges] {
        state().pendingDid = 0;
        auto& c = NSNotificationCenter::defaultCenter();
        if (frameChanges) c.post(UIKeyboardDidChangeFrameNotification, nullptr, info);
        c.post(did, nullptr, info);
    });
}
}  // namespace

void UIKeyboard::inputDidBecomeFirstResponder(UIView& input, UIView* inputView, UIView* accessoryView) {
    auto& s = state();
    CGRect end = shownFrameFor(inputView, accessoryView);
    // Must come before the owner is replaced, because isVisible looks at the owner. In a hand-over
    // the movement starts from the old frame, otherwise from below the screen.
    CGRect begin = isVisible() ? s.shownFrame : hiddenFrame(end.size.height);
    s.owner = input.weakSelf<UIView>();
    s.shownFrame = end;
    showHost(input, inputView, accessoryView, end);
    postTransition(UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, begin, end);
}

void UIKeyboard::inputDidResignFirstResponder(UIView& input) {
    auto& s = state();
    auto owner = s.owner.lock();
    // A resign counts only from the current owner, so a late one from an input that has already
    // been replaced leaves the keyboard up.
    if (s.handingOver || owner.get() != &input) return;
    s.owner.reset();
    removeHost();
    postTransition(UIKeyboardWillHideNotification, UIKeyboardDidHideNotification, s.shownFrame,
                   hiddenFrame(s.shownFrame.size.height));
}

void UIKeyboard::inputDidGoAway() {
    // The dying input's weak reference has expired by now.
    if (state().owner.expired()) removeHost();
}

void UIKeyboard::setHandingOver(bool on) { state().handingOver = on; }

bool UIKeyboard::endEditing(UIView& view, bool force) {
    auto responder = UIResponder::currentFirstResponder();
    auto* responderView = dynamic_cast<UIView*>(responder.get());
    // Having nothing to end inside the view counts as success.
    if (!responderView || !responderView->isDescendantOfView(&view)) return true;
    auto& s = state();
    // Raised just around the resign, so that code running within it can ask isForcingEndEditing.
    s.forcing = force;
    bool resigned = responder->resignFirstResponder();
    s.forcing = false;
    return resigned;
}

bool UIKeyboard::isForcingEndEditing() { return state().forcing; }

bool UIKeyboard::isVisible() { return !state().owner.expired(); }

CGRect UIKeyboard::frame() { return isVisible() ? state().shownFrame : hiddenFrame(kHeight); }

Value UIKeyboard::valueForRect(const CGRect& rect) {
    return Value{{"x", rect.origin.x}, {"y", rect.origin.y}, {"width", rect.size.width}, {"height", rect.size.height}};
}

CGRect UIKeyboard::rectFromUserInfo(const Value& userInfo, const char* key) {
    if (!userInfo.is_object() || !userInfo.contains(key)) return CGRect();
    const auto& r = userInfo[key];
    // A missing or non-numeric field reads as 0, so callers can't tell it from a real zero.
    auto num = [&r](const char* k) { return r.contains(k) && r[k].is_number() ? r[k].get<CGFloat>() : CGFloat(0); };
    return CGRect{num("x"), num("y"), num("width"), num("height")};
}

#pragma once
// The on-screen keyboard: it comes up when a text input becomes the first
// responder and goes down when the last one resigns, posting the platform's
// keyboard notifications on the default centre.
//
// Showing: WillChangeFrame, WillShow at once; DidChangeFrame, DidShow when
// the clock passes kAnimationDuration. Hiding mirrors it with WillHide /
// DidHide. Focus moving from one text input to another keeps the keyboard up
// and posts WillShow / DidShow again (frames unchanged, or changed when the
// new input's input view has another height). The keyboard is kHeight points
// high (or the input view's height) plus the input accessory view's height,
// at the bottom of the main screen; the user info carries the frames before
// and after, the duration and the curve.
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "uikit/Geometry.h"

class UIView;

inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* UIKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* UIKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";

inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* UIKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

class UIKeyboard {
public:
    static constexpr CGFloat kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;
    // The ease-in-out curve, as the platform reports it.
    static constexpr int kAnimationCurve = 7;

    // Called by text inputs around first-responder changes. `input` is the
    // view that takes the keyboard; it supplies the input and accessory views.
    static void inputDidBecomeFirstResponder(UIView& input, UIView* inputView, UIView* accessoryView);
    static void inputDidResignFirstResponder(UIView& input);
    // Called by a dying text input: when it held the keyboard, its input and
    // accessory views leave the screen (the keyboard is down already).
    static void inputDidGoAway();
    // Set while a text input takes over the first responder from another, so
    // that the old one's resignation does not lower the keyboard.
    static void setHandingOver(bool on);

    // Resigns the first responder when it is the view or inside it (the
    // platform's endEditing). With `force` text inputs resign without asking
    // their delegates. True when nothing inside the view is first responder
    // afterwards.
    static bool endEditing(UIView& view, bool force);
    static bool isForcingEndEditing();

    // Up (or going up) for a live text input.
    static bool isVisible();
    // The current frame in screen coordinates (below the screen when down).
    static CGRect frame();

    // Frames in user info are objects {"x","y","width","height"}.
    static Value valueForRect(const CGRect& rect);
    static CGRect rectFromUserInfo(const Value& userInfo, const char* key);
};

#pragma once
// The app's one smiley keyboard, in its least form until the editor's own
// keyboard exists: a keyboard-high view with one key per smiley of
// "EmotionIconKeys" (title, picture), typing the smiley's code into the text
// input that has the focus, and a delete key. A text view switches to it by
// taking it as its input view.
#include "core/NSObject.h"

class UITextView;
class UIView;

class OVKeyboardBuilder {
public:
    static constexpr double kKeyboardHeight = 216;
    static constexpr double kKeySide = 44;

    // Created on first use (main thread), the same object afterwards.
    static Ref<UIView> sharedEmoticonsKeyboard();

    // The switches of the emoticon-keyboard facility on a text view.
    static bool isEmoticonsKeyboardShown(const UITextView& textView);
    static void switchToEmoticonsKeyboard(UITextView& textView);
    static void switchToSystemKeyboard(UITextView& textView);
};

#pragma once
// The keyboard stand-in's input mode and composing (marked) text.
//
// UITextInputMode::currentPrimaryLanguage() is the language of the keyboard
// the person uses ("en-US" unless a test or the simulator switches it, e.g.
// to "zh-Hans" for the pinyin keyboard). A text input that composes keeps the
// syllables typed so far as marked text: they are part of its text, shown and
// counted, until the composition is committed (unmarkText) or replaced.
// UITextField and UITextView implement UITextMarkedInput; UITestDriver
// composes into the first responder through it.
#include <optional>
#include <string>

#include "foundation/NSRange.h"

class UITextInputMode {
public:
    static std::string currentPrimaryLanguage();
    static void setCurrentPrimaryLanguage(const std::string& language);
    static constexpr const char* kDefaultLanguage = "en-US";
};

class UITextMarkedInput {
public:
    virtual ~UITextMarkedInput() = default;
    // The UTF-16 range of the composition in the text; none when nothing is
    // being composed.
    virtual std::optional<NSRange> markedTextRange() const = 0;
    // Replaces the composition (or the selection when there is none) with
    // `marked`, as a keystroke does: the delegate is asked, the change events
    // and notification follow. An empty text ends the composition.
    virtual void setMarkedText(const std::string& marked) = 0;
    // Commits the composition: its text stays, unmarked, and the inputs report
    // a change (EditingChanged / textViewDidChange) as the platform does.
    virtual void unmarkText() = 0;
};

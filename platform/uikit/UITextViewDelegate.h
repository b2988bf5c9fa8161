#pragma once
// What a text view asks and tells its delegate while editing. Ranges count
// UTF-16 units of the current text.
#include <string>

#include "foundation/NSRange.h"

class UITextView;

class UITextViewDelegate {
public:
    virtual ~UITextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(UITextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(UITextView& /*textView*/) {}
    virtual bool textViewShouldEndEditing(UITextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(UITextView& /*textView*/) {}
    virtual bool textViewShouldChangeTextInRange(UITextView& /*textView*/, NSRange /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(UITextView& /*textView*/) {}
};

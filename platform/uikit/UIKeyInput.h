#pragma once
// What a text input (text field, text view) offers the keyboard: the driver
// types into the first responder through it.
#include <string>

class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    // One keystroke's text (a character, or a pasted/committed string).
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

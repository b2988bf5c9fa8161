#pragma once
// What a text field asks and tells its delegate while editing. Ranges count
// UTF-16 units of the current text.
#include <string>

#include "foundation/NSRange.h"

class UITextField;

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField& /*textField*/) { return true; }
    virtual void textFieldDidBeginEditing(UITextField& /*textField*/) {}
    virtual bool textFieldShouldEndEditing(UITextField& /*textField*/) { return true; }
    virtual void textFieldDidEndEditing(UITextField& /*textField*/) {}
    virtual bool textFieldShouldChangeCharactersInRange(UITextField& /*textField*/, NSRange /*range*/,
                                                        const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(UITextField& /*textField*/) { return true; }
    virtual bool textFieldShouldReturn(UITextField& /*textField*/) { return true; }
};

/*
 * Declares a title row that acts as its own field's delegate; the text lives in the field.
 */
#pragma once
// The poll editor's title row: one field of at most 70 characters.
#include "base/OVBaseCell.h"
#include "uikit/UITextFieldDelegate.h"

class UITextField;

class OVVoteTextFieldCell : public OVBaseCell, public UITextFieldDelegate {
public:
    // Measured in UTF-16 units, so a character stored as a surrogate pair uses two of the 70.
    static constexpr std::size_t kTitleLimit = 70;
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 44; }
    const Ref<UITextField>& textField() const { return textField_; }

    void layoutSubviews() override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;

protected:
    void setupLayout() override;

private:
    Ref<UITextField> textField_;
};

#pragma once
// What the text-option and image-option rows share: the option's field with
// its length limit, the delete button, and the option object the row shows
// and writes its text into. Subclasses place their icon.
#include <functional>

#include "base/OVBaseCell.h"
#include "uikit/UITextFieldDelegate.h"

class OVVoteModel;
class UIButton;
class UITextField;

class OVVoteOptionFieldCell : public OVBaseCell, public UITextFieldDelegate {
public:
    using OVBaseCell::OVBaseCell;

    std::function<void()> tapFordeleteOption;
    const Ref<UITextField>& infoTextField() const { return infoTextField_; }
    const Ref<UIButton>& deleteBtn() const { return deleteBtn_; }
    const Ref<OVVoteModel>& model() const { return model_; }
    // Keeps the option and shows its text (an empty field for none).
    virtual void setModel(const Ref<OVVoteModel>& model);
    void deleteVote();

    void layoutSubviews() override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldEndEditing(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;

protected:
    void setupLayout() override;
    virtual std::size_t textLimit() const = 0;
    virtual std::string placeholderText() const = 0;
    // The field starts this far from the left edge.
    virtual CGFloat fieldLeft() const = 0;

private:
    void storeText();

    Ref<UITextField> infoTextField_;
    Ref<UIButton> deleteBtn_;
    Ref<OVVoteModel> model_;
};

#pragma once
// A row of the contest profile (and of the team form): the item's title after
// the red "*", then either an editable field (kind 0) or a label for a picked
// value, with a grey placeholder while the value is empty. Ending an edit
// runs textFieldEndEditingBlock with the field.
#include <functional>
#include <string>

#include "personal/form/OVSettingCell.h"
#include "uikit/UITextFieldDelegate.h"

class UILabel;
class UITextField;

class OVTrueSettingCell : public OVSettingCell, public UITextFieldDelegate {
public:
    explicit OVTrueSettingCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                               std::string reuseIdentifier = "");

    std::function<void(UITextField& field)> textFieldEndEditingBlock;

    const Ref<UILabel>& infoLabel();
    const Ref<UILabel>& placeHolderLabel();
    const Ref<UITextField>& infoTextField();

    void setItem(const Ref<OVSettingItem>& item);
    // The label shows the text; the placeholder hides when it is not empty.
    void setInfo(const std::string& text);
    // A non-empty text goes into the field and hides the placeholder; an empty one clears it.
    void setTextOfInfoTextField(const std::string& text);
    void hidenPlaceHolder(bool hidden);

    void setupLayout() override;
    void layoutSubviews() override;

    void textFieldDidBeginEditing(UITextField& field) override;
    void textFieldDidEndEditing(UITextField& field) override;

private:
    Ref<UILabel> infoLabel_;
    Ref<UILabel> placeHolderLabel_;
    Ref<UITextField> infoTextField_;
};

#pragma once
// A labelled text row of the create form (introduction, recruiting slogan):
// at most 70 characters, cut at whole characters once the pinyin keyboard
// has committed; the text goes to the form when editing ends.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"
#include "uikit/UITextViewDelegate.h"

class UILabel;
class UITextView;

class OVCropsCreateSignCell : public OVBaseCell, public UITextViewDelegate {
public:
    using OVBaseCell::OVBaseCell;
    static float cellHeight() { return 98; }

    void setEndEditing(std::function<void(const std::string&)> block) { endEditing_ = std::move(block); }
    const Ref<UILabel>& signLabel() const { return signLabel_; }
    const Ref<UILabel>& placeLabel() const { return placeLabel_; }
    const Ref<UITextView>& textView() const { return textView_; }

    void setupLayout() override;
    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidChange(UITextView& textView) override;
    void textViewDidEndEditing(UITextView& textView) override;

private:
    std::function<void(const std::string&)> endEditing_;
    Ref<UILabel> signLabel_;
    Ref<UILabel> placeLabel_;
    Ref<UITextView> textView_;
};

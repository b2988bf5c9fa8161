#pragma once
// The input bar's text view: a placeholder label (tag 999) that fades in
// while the text is empty.
#include <string>

#include "uikit/UITextView.h"

class UIColor;
class UILabel;

class OVIPlaceHolderTextView : public UITextView {
public:
    static constexpr int kPlaceholderTag = 999;

    explicit OVIPlaceHolderTextView(const CGRect& frame = CGRect());
    ~OVIPlaceHolderTextView() override;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const Ref<UIColor>& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Ref<UIColor>& color) { placeholderColor_ = color; }
    const Ref<UILabel>& placeHolderLabel() const { return placeHolderLabel_; }
    // Sets the text and updates the placeholder.
    void setTextAndUpdate(const std::string& text);
    void textChanged();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    std::string placeholder_;
    Ref<UIColor> placeholderColor_;
    Ref<UILabel> placeHolderLabel_;
};

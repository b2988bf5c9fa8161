#pragma once
// A multi-line text view that shows a grey placeholder while it is empty,
// inside a side padding (8 points when made in code).
#include <string>

#include "uikit/UITextView.h"

class UILabel;

class OVTextView : public UITextView {
public:
    static constexpr float kDefaultPadding = 8;

    explicit OVTextView(const CGRect& frame = CGRect());
    ~OVTextView() override;

    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    float padding() const { return padding_; }
    void setPadding(float padding) { padding_ = padding; }
    // The text view's own setters, keeping the placeholder in step.
    void setText(const std::string& text);
    void setFont(const Ref<UIFont>& font);

    Ref<UILabel> placeholderLabel() const { return placeholderLabel_; }
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void updatePlaceholderVisibility();

    float padding_ = kDefaultPadding;
    Ref<UILabel> placeholderLabel_;
};

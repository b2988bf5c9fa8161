#pragma once
// A rounded search field: a search icon at the left (moved right by
// `leftmargin`), text inset by 10 points, and a settable placeholder colour.
#include <string>

#include "uikit/UITextField.h"

class UIColor;
class UIImageView;

class OVSearchTextField : public UITextField {
public:
    OVSearchTextField(const CGRect& frame, double leftViewMargin, const Ref<UIColor>& textColor,
                      const Ref<UIColor>& bgColor, const std::string& holdertext, const std::string& leftViewimage,
                      const std::string& rightViewimage);

    double leftmargin() const { return leftmargin_; }
    void setLeftmargin(double margin) { leftmargin_ = margin; }
    // Sets the placeholder's colour; a null colour is ignored.
    void setPlaceHolderColor(const Ref<UIColor>& color);
    Ref<UIColor> placeHolderColor() const { return placeHolderColor_.lock(); }
    // The prepared right icon (never shown).
    Ref<UIImageView> rightImageView() const { return rightImageView_; }

    CGRect leftViewRectForBounds(const CGRect& bounds) const override;
    CGRect textRectForBounds(const CGRect& bounds) const override;
    CGRect editingRectForBounds(const CGRect& bounds) const override;
    CGRect placeholderRectForBounds(const CGRect& bounds) const override;

protected:
    void didInit() override;

private:
    double leftmargin_;
    Ref<UIColor> textColorArg_;
    Ref<UIColor> bgColorArg_;
    std::string holdertext_;
    std::string leftViewimage_;
    std::string rightViewimage_;
    Weak<UIColor> placeHolderColor_;
    Ref<UIImageView> rightImageView_;
};

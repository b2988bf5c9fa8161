/*
 * Builds a borderless, rounded search field. The constructor only stores its arguments; didInit
 * applies them, so colours, placeholder and icon names take effect there. Afterwards the base
 * class asks the rect overrides where the icon, text and placeholder go, and they work from the
 * base class's own rectangles.
 */
#include "widgets/OVSearchTextField.h"

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVBundleImage.h"

OVSearchTextField::OVSearchTextField(const CGRect& frame, double leftViewMargin, const Ref<UIColor>& textColor,
                                     const Ref<UIColor>& bgColor, const std::string& holdertext,
                                     const std::string& leftViewimage, const std::string& rightViewimage)
    : UITextField(frame),
      leftmargin_(leftViewMargin),
      textColorArg_(textColor),
      bgColorArg_(bgColor),
      holdertext_(holdertext),
      leftViewimage_(leftViewimage),
      rightViewimage_(rightViewimage) {}

void OVSearchTextField::didInit() {
    UITextField::didInit();
    setBorderStyle(UITextBorderStyle::None);
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    setBackgroundColor(bgColorArg_);
    layer()->setCornerRadius(7);
    layer()->setBorderColor(bgColorArg_);
    setTextColor(textColorArg_);
    setPlaceholder(holdertext_);
    setFont(UIFont::systemFontOfSize(14));

    auto left = New<UIImageView>();
    OVBundleImage::show(left, leftViewimage_.empty() ? "searchbar_search_icon.png" : leftViewimage_);
    // The icon's frame takes the image's own size, or zero by zero when no image was loaded.
    const CGSize iconSize = left->image() ? left->image()->size() : CGSize{};
    left->setFrame(CGRect{20, 0, iconSize.width, iconSize.height});
    left->setTintColor(UIColor::whiteColor());
    left->setContentMode(UIViewContentMode::Center);
    setLeftView(left);
    setLeftViewMode(UITextFieldViewMode::Always);

    rightImageView_ = New<UIImageView>();
    if (!rightViewimage_.empty()) OVBundleImage::show(rightImageView_, rightViewimage_);
    rightImageView_->setFrame(CGRect{frame().width() - 20, 0, iconSize.width, iconSize.height});
    rightImageView_->setTintColor(UIColor::whiteColor());
    rightImageView_->setContentMode(UIViewContentMode::Center);

    setReturnKeyType(UIReturnKeyType::Search);
}

void OVSearchTextField::setPlaceHolderColor(const Ref<UIColor>& color) {
    if (!color) return;
    // Only a weak reference is kept, so placeHolderColor() gives null once nothing else holds the
    // colour.
    placeHolderColor_ = color;
    placeholderLabel()->setTextColor(color);
}

CGRect OVSearchTextField::leftViewRectForBounds(const CGRect& bounds) const {
    CGRect rect = UITextField::leftViewRectForBounds(bounds);
    // Moves the rectangle without resizing it: with a margin of 12, an icon at x 0 lands at x 12.
    rect.origin.x += leftmargin_;
    return rect;
}

CGRect OVSearchTextField::textRectForBounds(const CGRect& bounds) const {
    CGRect rect = UITextField::textRectForBounds(bounds);
    rect.origin.x += 10;
    return rect;
}

CGRect OVSearchTextField::editingRectForBounds(const CGRect& bounds) const {
    // Starts from the base text rectangle, not the base editing one, so the text keeps its x when
    // editing begins.
    CGRect rect = UITextField::textRectForBounds(bounds);
    rect.origin.x += 10;
    return rect;
}

CGRect OVSearchTextField::placeholderRectForBounds(const CGRect& bounds) const {
    // Names the base version explicitly, which leaves out the 10-point shift of the override
    // above.
    return UITextField::textRectForBounds(bounds);
}

/*
 * Supplies the background picture, image placeholders, back button and colours used by the sign-in
 * screens. Image loading goes through showImageNamed, which either sets the picture or records the
 * name that could not be found, and shownImageName reads back whichever of the two applies.
 * Buttons get the same treatment through an extra image view, recognised later by its
 * accessibility identifier alone. The functions keep no state of their own; what they record lives
 * in the views passed in.
 */
#include "screens/LoginScreenParts.h"

#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace LoginScreenParts {

namespace {
constexpr const char* kButtonPlaceholderId = "missingButtonImage";
}  // namespace

std::string backgroundImageName(CGFloat screenHeight) {
    // The heights are compared exactly, without ranges: 667 gives "750.png", while 812 falls
    // through to "Default.png".
    if (screenHeight == 568) return "Default-568h.png";
    if (screenHeight == 667) return "750.png";
    if (screenHeight == 736) return "1242.png";
    return "Default.png";
}

std::string backgroundImageName() { return backgroundImageName(UIScreen::mainScreen()->bounds().size.height); }

void showImageNamed(const Ref<UIImageView>& imageView, const std::string& name) {
    imageView->setImage(UIImage::imageNamed(name));
    // Read after setImage, so it reflects the new lookup. A successful load clears the missing
    // name, otherwise a reused view would keep the mark of an earlier failure.
    imageView->setMissingImageName(imageView->image() ? "" : name);
}

std::string shownImageName(const Ref<UIImageView>& imageView) {
    if (!imageView) return "";
    return imageView->image() ? imageView->image()->name() : imageView->missingImageName();
}

void showButtonImageNamed(const Ref<UIButton>& button, const std::string& name) {
    auto image = UIImage::imageNamed(name);
    button->setImage(image, UIControlStateNormal);
    // The old placeholder goes before the result is examined, so repeated calls neither stack
    // placeholders nor leave one lying over an image that was found.
    if (auto old = buttonPlaceholder(button)) old->removeFromSuperview();
    if (image) return;
    auto placeholder = New<UIImageView>();
    placeholder->setAccessibilityIdentifier(kButtonPlaceholderId);
    // The placeholder covers the whole button and would otherwise take the taps meant for it.
    placeholder->setUserInteractionEnabled(false);
    showImageNamed(placeholder, name);
    button->addSubview(placeholder);
    makeConstraints(placeholder, [&](ConstraintMaker& make) { make.edges().equalTo(button); });
}

Ref<UIImageView> buttonPlaceholder(const Ref<UIButton>& button) {
    if (!button) return nullptr;
    for (const auto& view : button->subviews()) {
        auto imageView = as<UIImageView>(view);
        if (imageView && imageView->accessibilityIdentifier() == kButtonPlaceholderId) return imageView;
    }
    return nullptr;
}

Ref<UIImageView> makeBackgroundImageView() {
    auto imageView = New<UIImageView>(UIScreen::mainScreen()->bounds());
    showImageNamed(imageView, backgroundImageName());
    return imageView;
}

// Returns the button already in the view and laid out but without an action; the caller has to add
// its own target.
Ref<UIButton> addBackButton(const Ref<UIView>& screenView) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    screenView->addSubview(button);
    makeConstraints(button, [&](ConstraintMaker& make) {
        make.left().equalTo(screenView).offset(10);
        make.top().equalTo(screenView).offset(24);
        make.size().equalTo(CGSize{46, 36});
    });
    auto arrow = New<UIImageView>();
    showImageNamed(arrow, "white_back.png");
    button->addSubview(arrow);
    makeConstraints(arrow, [&](ConstraintMaker& make) {
        make.left().equalTo(button);
        // An arrow 16 high placed 10 down has its middle at 18, half of the button's 36, level
        // with the label beside it. The label runs from 14 to 46, exactly to the button's right
        // edge.
        make.top().equalTo(button).offset(10);
        make.size().equalTo(CGSize{8, 16});
    });
    auto label = New<UILabel>();
    label->setText("返回");
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    button->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(button).offset(14);
        make.top().equalTo(button);
        make.size().equalTo(CGSize{32, 36});
    });
    return button;
}

Ref<UIColor> color(std::uint32_t rgb) {
    char text[8];
    // The mask limits the value to six digits, which with the terminating zero need 7 of the 8
    // chars. Zero padding keeps the channels in place: 0x00ff00 becomes "00ff00", not "ff00".
    std::snprintf(text, sizeof text, "%06x", rgb & 0xFFFFFFu);
    return UIColor_HexString::colorWithHexString(text);
}

}  // namespace LoginScreenParts

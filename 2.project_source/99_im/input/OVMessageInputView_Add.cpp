/*
 * Lays out a row of four captioned buttons and turns a tap into an item index. didInit makes the
 * buttons through buttonWithImageName, which stores the index in each button's tag. A tap goes
 * through a weak reference to clickedItem, which takes the index back out of the tag and hands it
 * to the block, if one is set.
 */
#include "99_im/input/OVMessageInputView_Add.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OVMessageInputView_Add::OVMessageInputView_Add(const CGRect& frame) : OVView(frame) {}

void OVMessageInputView_Add::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf8f8f8"));
    static constexpr const char* kItems[][2] = {{"keyboard_add_photo1", "照片"},
                                                {"keyboard_add_camera1", "拍摄"},
                                                {"keyboard_add_gift", "送礼"},
                                                {"keyboard_red_packet", "红包"}};
    // The row in kItems is the index that a tap reports, so reordering the rows changes what the
    // receiver of the block gets.
    for (int i = 0; i < 4; ++i) addSubview(buttonWithImageName(kItems[i][0], kItems[i][1], i));
}

Ref<UIButton> OVMessageInputView_Add::buttonWithImageName(const std::string& imageName, const std::string& title,
                                                          int index) {
    // Four 80-point buttons take 320 points and the rest is split into five gaps. On a 375-point
    // screen the gap is 11 and the button at index 2 starts at 11 + 2 * 91 = 193. The width is the
    // screen's, not the panel's.
    const double gap = (UIScreen::mainScreen()->bounds().size.width - 320) / 5;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRect{gap + index * (80 + gap), 10, 80, 80});
    button->setBackgroundColor(UIColor::whiteColor());
    button->setImage(UIImage_Orvyn::chatImageNamed(imageName), UIControlStateNormal);
    // Moves the picture up 10 points to make room for the caption, which starts 50 points down.
    button->setImageEdgeInsets(UIEdgeInsets{-10, 0, 10, 0});
    button->setTag(kTagBase + index);
    button->setAccessibilityLabel(title);
    // The button is a subview and keeps this closure, so a strong reference here would keep the
    // panel alive through its own child.
    Weak<OVMessageInputView_Add> weak = selfRef<OVMessageInputView_Add>();
    button->addTarget(
        selfRef<OVMessageInputView_Add>(),
        [weak](UIControl& sender, UIEvent*) {
            if (auto self = weak.lock()) self->clickedItem(static_cast<UIButton&>(sender));
        },
        UIControlEventTouchUpInside);
    auto caption = New<UILabel>(CGRect{0, 50, 80, 20});
    caption->setBackgroundColor(UIColor::clearColor());
    caption->setFont(UIFont::systemFontOfSize(14));
    caption->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    caption->setTextAlignment(NSTextAlignment::Center);
    caption->setText(title);
    button->addSubview(caption);
    return button;
}

void OVMessageInputView_Add::clickedItem(UIButton& button) {
    // Undoes the offset given in buttonWithImageName: tag 2002 gives index 2.
    if (addIndexBlock_) addIndexBlock_(static_cast<int>(button.tag()) - kTagBase);
}

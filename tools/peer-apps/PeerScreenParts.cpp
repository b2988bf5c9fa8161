/*
 * Builds labels, buttons and page cards from texts and frames, keeping no state. The caller adds
 * the returned view to its own screen and, for a button, attaches the action.
 */
#include "PeerScreenParts.h"

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

Ref<UILabel> PeerScreenParts::label(const std::string& text, const CGRect& frame, CGFloat size, bool bold) {
    auto label = New<UILabel>(frame);
    label->setText(text);
    label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
    return label;
}

Ref<UIButton> PeerScreenParts::button(const std::string& title, const CGRect& frame) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}

Ref<UIView> PeerScreenParts::card(const std::string& title, const std::string& description, const Bytes& preview,
                                  const CGRect& frame) {
    auto card = New<UIView>(frame);
    card->setBackgroundColor(UIColor::whiteColor());
    const CGFloat width = frame.size.width;
    CGFloat textLeft = 12;
    // Empty or unreadable preview bytes give no image, and the text then keeps its left edge at
    // 12.
    if (auto image = preview.empty() ? nullptr : UIImage::imageWithData(preview)) {
        auto imageView = New<UIImageView>(CGRect{12, 12, 72, 72});
        imageView->setImage(image);
        card->addSubview(imageView);
        textLeft = 96;
    }
    // The width is the card's own, so only the right margin of 12 comes off: a 288 wide card with
    // a picture leaves 180 for text.
    card->addSubview(label(title, CGRect{textLeft, 12, width - 12 - textLeft, 40}, 15, true));
    card->addSubview(label(description, CGRect{textLeft, 52, width - 12 - textLeft, 32}, 12, false));
    return card;
}

/*
 * Lays out one page of emoticon keys on a fixed grid, with backspace in the last slot, and reports
 * touches to the delegate. setButtonTexts makes the buttons through createButtonAtIndex; their
 * touches lead to emojiButtonPressed, which tells backspace apart by its tag.
 */
#include "99_im/input/EKEmojiPageView.h"

#include <cmath>

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

EKEmojiPageView::EKEmojiPageView(const CGRect& frame, Ref<UIImage> backSpaceButtonImage, CGSize buttonSize,
                                 unsigned rows, unsigned columns)
    : UIView(frame),
      columns_(columns),
      rows_(rows),
      backSpaceButtonImage_(std::move(backSpaceButtonImage)),
      buttonSize_(buttonSize) {}

void EKEmojiPageView::setButtonTexts(const std::vector<std::string>& texts, const std::string&) {
    // A reused page with the same number of keys keeps its buttons and only changes their titles.
    // The extra button is backspace: 21 buttons for 20 texts.
    if (buttons_.size() == texts.size() + 1) {
        for (std::size_t k = 0; k < texts.size(); ++k) buttons_[k]->setTitle(texts[k], UIControlStateNormal);
        return;
    }
    for (const auto& view : std::vector<Ref<UIView>>(subviews())) view->removeFromSuperview();
    buttons_.clear();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        auto button = createButtonAtIndex(static_cast<unsigned>(k));
        button->setTitle(texts[k], UIControlStateNormal);
        addSubview(button);
        buttons_.push_back(button);
    }
    // Backspace takes slot 20 of a 3 x 7 grid even when the texts fill fewer slots, so it stays in
    // place from page to page. More than 20 texts would overlap it.
    auto backSpace = createButtonAtIndex(rows_ * columns_ - 1);
    backSpace->setImage(backSpaceButtonImage_, UIControlStateNormal);
    backSpace->setTag(kBackSpaceTag);
    backSpace->setAccessibilityLabel("删除");
    addSubview(backSpace);
    buttons_.push_back(backSpace);
}

Ref<UIButton> EKEmojiPageView::createButtonAtIndex(unsigned slot) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->titleLabel()->setFont(UIFont::fontWithName("Apple color emoji", 32));
    const unsigned column = slot % columns_;
    const unsigned row = slot / columns_;
    const CGSize page = bounds().size;
    // The room left by the rounded keys is shared out as gaps. On a 320-wide page, seven 45-wide
    // keys leave 5 points, so 5/7 per column; slot 8 is column 1, row 1 and starts at about 46.07
    // before rounding.
    const double gx = (page.width - columns_ * buttonSize_.width) / columns_;
    const double gy = (page.height - rows_ * buttonSize_.height) / rows_;
    button->setFrame(CGRect{gx / 2 + column * (gx + buttonSize_.width), gy / 2 + row * (gy + buttonSize_.height),
                            buttonSize_.width, buttonSize_.height}
                         .integral());
    Weak<EKEmojiPageView> weak = selfRef<EKEmojiPageView>();
    button->addTarget(
        selfRef<EKEmojiPageView>(),
        [weak](UIControl& sender, UIEvent*) {
            if (auto self = weak.lock()) self->emojiButtonPressed(static_cast<UIButton&>(sender));
        },
        UIControlEventTouchUpInside);
    return button;
}

void EKEmojiPageView::emojiButtonPressed(UIButton& button) {
    auto d = delegate();
    if (!d) return;
    if (button.tag() == kBackSpaceTag) {
        d->emojiPageViewDidPressBackSpace(*this);
    } else {
        d->emojiPageViewDidUseEmoji(*this, button.titleForState(UIControlStateNormal));
    }
}

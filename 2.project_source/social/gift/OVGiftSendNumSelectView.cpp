/*
 * A bottom sheet for choosing how many of a gift to send. displayContentWithGiftModel stores the
 * gift and sets the count to 1; the stepper and preset buttons then rewrite the text field, which
 * is the one place the count is kept. amount() reads it back as a number, and sendClick checks it,
 * hides the sheet and hands gift and count to sendBlock_. A tap on the dimmed area outside the
 * white panel hides the sheet without sending.
 */
#include "social/gift/OVGiftSendNumSelectView.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetGiftModel.h"
#include "foundation/WholeNumber.h"
#include "hud/OVHudUtil.h"
#include "social/gift/OVGiftTexts.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

OVGiftSendNumSelectView::OVGiftSendNumSelectView() = default;
OVGiftSendNumSelectView::~OVGiftSendNumSelectView() = default;

// Shared by the stepper and preset buttons; the stepper overrides the grey title colour with black
// afterwards.
Ref<UIButton> OVGiftSendNumSelectView::makeBorderedButton(const std::string& title, const Ref<UIColor>& background) {
    auto button = New<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->setBackgroundColor(background);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    return button;
}

void OVGiftSendNumSelectView::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.3));
    auto self = selfRef<OVGiftSendNumSelectView>();
    // The sheet owns its buttons and they keep their blocks, so the blocks hold it weakly; a
    // strong reference would keep the sheet alive for good.
    const Weak<OVGiftSendNumSelectView> weak = weakSelf<OVGiftSendNumSelectView>();

    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView_);
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        // The rows inside have fixed heights: picture 15 to 95, line at 115, amount row 136 to
        // 171, presets 191 to 226. The send button sits 15 above the bottom, from 265 to 305, so a
        // taller row must fit in the 39 points between.
        make.height().equalTo(320);
    });

    imageView_ = New<UIImageView>();
    nameLabel_ = New<UILabel>();
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    nameLabel_->setFont(UIFont::systemFontOfSize(18));
    infoLabel_ = New<UILabel>();
    infoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0xfb7027"));
    infoLabel_->setFont(UIFont::systemFontOfSize(15));
    infoLabel_->setAdjustsFontSizeToFitWidth(true);
    infoLabel_->setMinimumScaleFactor(0.8);
    priceLabel_ = New<UILabel>();
    priceLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x0d94e9"));
    priceLabel_->setFont(UIFont::systemFontOfSize(15));
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto amountLabel = New<UILabel>();
    amountLabel->setText(NSBundle_Orvyn::ovLocalizedString("Home_giftAmount"));
    amountLabel->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    amountLabel->setFont(UIFont::systemFontOfSize(15));
    const auto stepGrey = UIColor::colorWithRed(245 / 255.0, 246 / 255.0, 246 / 255.0, 1);
    minusButton_ = makeBorderedButton("-", stepGrey);
    minusButton_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    minusButton_->setAccessibilityLabel("减少");
    addButton_ = makeBorderedButton("+", stepGrey);
    addButton_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    addButton_->setAccessibilityLabel("增加");
    textField_ = New<UITextField>();
    textField_->layer()->setBorderWidth(1);
    textField_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    textField_->setTextAlignment(NSTextAlignment::Center);
    textField_->setKeyboardType(UIKeyboardType::NumberPad);
    // The field takes no touches, so a tap on it does not open the keyboard; the buttons change
    // the count.
    textField_->setUserInteractionEnabled(false);
    textField_->setAccessibilityLabel(NSBundle_Orvyn::ovLocalizedString("Home_giftAmount"));
    for (const auto& view : std::initializer_list<Ref<UIView>>{imageView_, nameLabel_, infoLabel_, priceLabel_, line,
                                                                amountLabel, minusButton_, textField_, addButton_}) {
        contentView_->addSubview(view);
    }
    makeConstraints(imageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(15);
        make.left().equalTo(20);
        make.size().equalTo(CGSize{80, 80});
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(imageView_);
        make.left().equalTo(imageView_->layoutRight()).offset(10);
        make.right().equalTo(-20);
        make.height().equalTo(30);
    });
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->layoutBottom()).offset(10);
        make.left().right().equalTo(nameLabel_);
        make.height().equalTo(20);
    });
    // No offset here: name 15 to 45, charm 55 to 75 and price 75 to 95, which ends level with the
    // picture.
    makeConstraints(priceLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(infoLabel_->layoutBottom());
        make.left().right().equalTo(nameLabel_);
        make.height().equalTo(20);
    });
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.top().equalTo(imageView_->layoutBottom()).offset(20);
        make.left().right().equalTo(contentView_);
        make.height().equalTo(1);
    });
    makeConstraints(amountLabel, [&](ConstraintMaker& make) {
        make.top().equalTo(line->layoutBottom()).offset(20);
        make.left().equalTo(20);
        make.width().equalTo(60);
        make.height().equalTo(35);
    });
    makeConstraints(minusButton_, [&](ConstraintMaker& make) {
        make.top().height().equalTo(amountLabel);
        make.left().equalTo(amountLabel->layoutRight()).offset(10);
        make.width().equalTo(50);
    });
    makeConstraints(addButton_, [&](ConstraintMaker& make) {
        make.top().height().equalTo(amountLabel);
        make.right().equalTo(-20);
        make.width().equalTo(50);
    });
    // The field takes what the two buttons leave. On a 375 wide sheet minus ends at 140 and plus
    // begins at 305, so the field runs from 150 to 295.
    makeConstraints(textField_, [&](ConstraintMaker& make) {
        make.top().height().equalTo(amountLabel);
        make.left().equalTo(minusButton_->layoutRight()).offset(10);
        make.right().equalTo(addButton_->layoutLeft()).offset(-10);
    });
    minusButton_->addTarget(
        self, [weak](UIControl&, UIEvent*) {
            if (auto sheet = weak.lock()) sheet->minusClick();
        },
        UIControlEventTouchUpInside);
    addButton_->addTarget(
        self, [weak](UIControl&, UIEvent*) {
            if (auto sheet = weak.lock()) sheet->addClick();
        },
        UIControlEventTouchUpInside);

    // The presets form a chain: the first starts at 20, the others follow at a distance of 10 with
    // the same width, and the last is pinned to the right edge after the loop. That last pin
    // settles the shared width; four buttons on a 375 wide sheet would get (375 - 40 - 30) / 4 =
    // 76.25 each.
    Ref<UIButton> previous;
    for (const char* title : kPresetAmounts) {
        auto button = makeBorderedButton(title, UIColor::whiteColor());
        contentView_->addSubview(button);
        // Each block captures its own copy of the text, so a button keeps its amount after the
        // loop has moved on.
        const std::string text = title;
        button->addTarget(
            self, [weak, text](UIControl&, UIEvent*) {
                if (auto sheet = weak.lock()) sheet->numberClick(text);
            },
            UIControlEventTouchUpInside);
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.top().equalTo(amountLabel->layoutBottom()).offset(20);
            make.height().equalTo(35);
            if (previous) {
                make.left().equalTo(previous->layoutRight()).offset(10);
                make.width().equalTo(previous);
            } else {
                make.left().equalTo(20);
            }
        });
        presetButtons_.push_back(button);
        previous = button;
    }
    // Relies on at least one preset, since previous is still null if the loop did not run.
    makeConstraints(previous, [&](ConstraintMaker& make) { make.right().equalTo(-20); });

    sendButton_ = New<UIButton>();
    sendButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
    sendButton_->layer()->setCornerRadius(5);
    sendButton_->setTitle("  " + NSBundle_Orvyn::ovLocalizedString("sendgift"), UIControlStateNormal);
    sendButton_->setImage(UIImage_Orvyn::ovImageNamed("gift_send_icon.png"), UIControlStateNormal);
    contentView_->addSubview(sendButton_);
    makeConstraints(sendButton_, [&](ConstraintMaker& make) {
        make.left().equalTo(20);
        make.right().equalTo(-20);
        make.bottom().equalTo(-15);
        make.height().equalTo(40);
    });
    sendButton_->addTarget(
        self, [weak](UIControl&, UIEvent*) {
            if (auto sheet = weak.lock()) sheet->sendClick();
        },
        UIControlEventTouchUpInside);

    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto sheet = weak.lock()) sheet->hide();
    });
    // The delegate limits the tap to the dimmed area through gestureRecognizerShouldReceiveTouch;
    // without it a tap on the panel would close the sheet.
    tap->setDelegate(Weak<UIGestureRecognizerDelegate>(self));
    // Lets a touch reach the view under it as well, so while the field is being edited one tap can
    // both end editing and press a button.
    tap->setCancelsTouchesInView(false);
    addGestureRecognizer(tap);
}

// An index past the last preset gives null.
Ref<UIButton> OVGiftSendNumSelectView::presetButton(std::size_t index) const {
    return index < presetButtons_.size() ? presetButtons_[index] : nullptr;
}

void OVGiftSendNumSelectView::displayContentWithGiftModel(const Ref<OVTweetGiftModel>& gift) {
    // Stored even when null, in which case the labels and picture keep their earlier contents.
    // sendClick passes on whatever is held here.
    giftModel_ = gift;
    if (gift) {
        UIImageView_WebCache::setImageWithURL(imageView_, gift->icon, UIImage_Orvyn::ovImageNamed("default_info_img"));
        nameLabel_->setText(gift->name);
        priceLabel_->setAttributedText(OVGiftTexts::priceLine(*gift));
        infoLabel_->setAttributedText(OVGiftTexts::charmLine(*gift));
    }
    // The sheet is hidden rather than removed and may be shown again, so the count left from last
    // time is reset.
    textField_->setText("1");
}

// The field takes any text (a paste, another keyboard): only a whole count is
// one, so "12abc" is refused with the sheet's message instead of sending 12.
// Within 32 bits, so that the stepper's +1 cannot overflow.
std::int64_t OVGiftSendNumSelectView::amount() const {
    // Text that is no valid count becomes 0, the value sendClick refuses, so callers need no
    // separate error case.
    return str::wholeNumber<std::int32_t>(textField_->text(), 0).value_or(0);
}

void OVGiftSendNumSelectView::minusClick() {
    if (textField_->text().empty()) return;
    const auto value = amount();
    // Steps down as far as 0 and stops there, so the count cannot turn negative; a 0 may be shown
    // but not sent. Text that is not a number also reads as 0 and is left alone.
    if (value >= 1) textField_->setText(std::to_string(value - 1));
}

void OVGiftSendNumSelectView::addClick() {
    if (textField_->text().empty()) return;
    // Text that is not a whole number counts as 0, so one press turns it into 1. An empty field
    // stays empty.
    textField_->setText(std::to_string(amount() + 1));
}

// A preset replaces the count, it does not add to it.
void OVGiftSendNumSelectView::numberClick(const std::string& title) { textField_->setText(title); }

void OVGiftSendNumSelectView::sendClick() {
    const auto value = amount();
    // On a missing or zero count the sheet stays open with its message, so the user can correct
    // it.
    if (textField_->text().empty() || value < 1) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("hud_inputgiftnumber"));
        return;
    }
    hide();
    // The count was read before hiding, and the block runs last, so it may show the sheet again or
    // fill it with another gift without changing what is sent.
    if (sendBlock_) sendBlock_(giftModel_, value);
}

void OVGiftSendNumSelectView::hide() {
    // While the field is being edited the first call just closes the keyboard; it takes a second
    // one to hide the sheet.
    if (textField_->isEditing()) {
        textField_->resignFirstResponder();
        return;
    }
    setHidden(true);
}

bool OVGiftSendNumSelectView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, CGPoint windowPoint) {
    // During editing a touch anywhere counts, so that hide() can close the keyboard.
    if (textField_->isEditing()) return true;
    // The point comes in window coordinates and is converted before the hit test. The sheet itself
    // is hit just on the dimmed area; on the panel the result is contentView_ or something inside
    // it, and the tap is ignored.
    const auto hit = hitTest(convertPointFromWindow(windowPoint), nullptr);
    return hit.get() == this;
}

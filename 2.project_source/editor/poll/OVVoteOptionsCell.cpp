/*
 * Lets the user switch between a picture poll and a text poll with two buttons and a bar. The
 * buttons' selected flags are the row's only record of the choice, and layout reads them to place
 * the bar. setVoteType() changes them without telling the delegate, while a tap changes them,
 * tells the delegate and then slides the bar.
 */
#include "editor/poll/OVVoteOptionsCell.h"

#include "6_util/UIColor+HexString.h"
#include "editor/poll/OVVoteOptionsCellDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
Ref<UIButton> makeVoteTypeButton(const char* title) {
    auto button = New<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor_HexString::colorWithHexString("666666"), UIControlStateNormal);
    // The selected state carries its own title colour, so choosing a type only has to flip the
    // flag.
    button->setTitleColor(UIColor_HexString::colorWithHexString("f1840d"), UIControlStateSelected);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->setBackgroundColor(UIColor::whiteColor());
    return button;
}
}  // namespace

void OVVoteOptionsCell::setupLayout() {
    hidenBottomLine(false);
    imageBtn_ = makeVoteTypeButton("图片投票");
    textBtn_ = makeVoteTypeButton("文字投票");
    tipView_ = New<UIView>();
    tipView_->setBackgroundColor(UIColor_HexString::colorWithHexString("f1840d"));
    Weak<OVVoteOptionsCell> weak = std::static_pointer_cast<OVVoteOptionsCell>(selfRef());
    imageBtn_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->imageChoose();
    }, UIControlEventTouchUpInside);
    textBtn_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->textChoose();
    }, UIControlEventTouchUpInside);
    for (const Ref<UIView>& view : {Ref<UIView>(imageBtn_), Ref<UIView>(textBtn_), tipView_}) {
        contentView()->addSubview(view);
    }
}

// Every value other than 0 counts as text.
void OVVoteOptionsCell::setVoteType(std::uint64_t voteType) {
    imageBtn_->setSelected(voteType == 0);
    textBtn_->setSelected(voteType != 0);
    // Run directly so that the bar is in place, without animation, when this call returns.
    layoutSubviews();
}

void OVVoteOptionsCell::imageChoose() {
    // Tapping the type already chosen does not tell the delegate again.
    if (imageBtn_->isSelected()) return;
    imageBtn_->setSelected(true);
    textBtn_->setSelected(false);
    // The flags are changed before this call, so a delegate that reads them or lays the row out
    // again sees the new choice.
    if (auto d = delegate()) d->voteOptionsCellDidTapForImageVote(*this);
    placeTipUnder(imageBtn_, true);
}

void OVVoteOptionsCell::textChoose() {
    if (textBtn_->isSelected()) return;
    textBtn_->setSelected(true);
    imageBtn_->setSelected(false);
    if (auto d = delegate()) d->voteOptionsCellDidTapForTextVote(*this);
    placeTipUnder(textBtn_, true);
}

// Centres the bar on the button's current frame, so the buttons must be laid out first. In a row
// 300 wide the bar is 100 wide and starts at 75 - 50 = 25 or 225 - 50 = 175.
void OVVoteOptionsCell::placeTipUnder(const Ref<UIButton>& button, bool animated) {
    const CGRect b = contentView()->bounds();
    const CGFloat width = b.width() / 3;
    const CGRect frame{button->frame().midX() - width / 2, b.height() - 2, width, 2};
    if (!animated) {
        tipView_->setFrame(frame);
        return;
    }
    Weak<UIView> weakTip = tipView_;
    UIView::animateWithDuration(0.5, [weakTip, frame] {
        if (auto tip = weakTip.lock()) tip->setFrame(frame);
    });
}

void OVVoteOptionsCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    imageBtn_->setFrame(CGRect{0, 0, b.width() / 2, b.height()});
    textBtn_->setFrame(CGRect{b.width() / 2, 0, b.width() / 2, b.height()});
    // With neither button selected yet, the bar goes under the picture button.
    placeTipUnder(textBtn_->isSelected() ? textBtn_ : imageBtn_, false);
}

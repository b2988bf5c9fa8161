/*
 * Builds a column of buttons from the list of choices and turns a tap into at most one callback.
 * The constructor sizes the panel from the number of choices; didInit() then stacks the buttons
 * from the top and pins the cancel button to the bottom, so the gap between them is simply the
 * height left over. showWithCancelBlock() stores both blocks before the sheet appears.
 */
#include "widgets/OVChoiceSheetView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"

// The base is initialised first, so choices.size() is read before the vector is moved away.
OVChoiceSheetView::OVChoiceSheetView(std::vector<Choice> choices)
    : OVBottomSheetView(panelHeightFor(choices.size())), choices_(std::move(choices)) {}

// Three choices give 3 * 44 + 2 * 0.5 + 15 + 44 = 192. Zero is handled first because count - 1 is
// unsigned and would wrap round.
CGFloat OVChoiceSheetView::panelHeightFor(std::size_t count) {
    if (count == 0) return kRowHeight;
    return static_cast<CGFloat>(count) * kRowHeight + static_cast<CGFloat>(count - 1) * kLineHeight + kCancelGap +
           kRowHeight;
}

void OVChoiceSheetView::didInit() {
    OVBottomSheetView::didInit();
    auto self = selfRef<UIView>();
    auto panel = contentView();
    panel->setBackgroundColor(UIColor::clearColor());
    Weak<OVChoiceSheetView> weak = weakSelf<OVChoiceSheetView>();
    // The last view placed; null for the first button, which hangs from the panel's top without a
    // line.
    Ref<UIView> above;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (above) {
            auto line = New<UIView>();
            line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x253442"));
            panel->addSubview(line);
            makeConstraints(line, [&](ConstraintMaker& make) {
                make.left().right().equalTo(panel);
                make.top().equalTo(above->layoutBottom());
                make.height().equalTo(kLineHeight);
            });
            above = line;
        }
        auto button = makeSheetButton(choices_[i].title);
        button->addTarget(weak, [weak, i](UIControl&, UIEvent*) {
            if (auto sheet = weak.lock()) sheet->choose(i);
        }, UIControlEventTouchUpInside);
        panel->addSubview(button);
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.left().right().equalTo(self);
            make.height().equalTo(kRowHeight);
            if (above) {
                make.top().equalTo(above->layoutBottom());
            } else {
                make.top().equalTo(panel->layoutTop());
            }
        });
        buttons_.push_back(button);
        above = button;
    }
    cancelButton_ = makeSheetButton("取消");
    cancelButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto sheet = weak.lock()) sheet->cancelAction();
    }, UIControlEventTouchUpInside);
    panel->addSubview(cancelButton_);
    makeConstraints(cancelButton_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.height().equalTo(kRowHeight);
        make.bottom().equalTo(panel->layoutBottom());
    });
}

void OVChoiceSheetView::showWithCancelBlock(CancelBlock cancel, ConfirmBlock confirm) {
    cancel_ = std::move(cancel);
    confirm_ = std::move(confirm);
    show();
}

void OVChoiceSheetView::choose(std::size_t index) {
    // Taps during the closing slide are dropped, so a quick second tap runs no further block.
    if (isClosing() || index >= choices_.size()) return;
    if (confirm_) confirm_(choices_[index].code);
    dismiss();
}

void OVChoiceSheetView::cancelAction() {
    if (isClosing()) return;
    if (cancel_) cancel_();
    dismiss();
}

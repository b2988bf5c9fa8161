/*
 * Builds the comment bar and routes its two buttons to the owner's blocks. The comments and the
 * count are set separately: the comments decide the ticker line and what the list button does,
 * while the count changes only that button's title. Setting a count alone therefore leaves the bar
 * empty as far as taps are concerned.
 */
#include "esports/neighbours/OVEsportGuessCommentToolbar.h"

#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

// Below 10000 the number is written in full; from there it is divided by 10000 and cut to one
// decimal place by rounding. So 9999 stays "9999", 10000 becomes "1.0w+" and 12345 becomes
// "1.2w+".
std::string OVEsportGuessCommentToolbar::commentNumText(std::uint64_t count) {
    if (count == 0) return {};
    if (count < 10000) return std::to_string(count);
    char text[32];
    std::snprintf(text, sizeof text, "%.1fw+", static_cast<double>(count) / 10000.0);
    return text;
}

void OVEsportGuessCommentToolbar::didInit() {
    OVView::didInit();
    using UIColor_HexString::colorWithHexString;
    setBackgroundColor(UIColor::whiteColor());
    tickerLabel_ = New<UILabel>();
    tickerLabel_->setFont(UIFont::systemFontOfSize(13));
    tickerLabel_->setTextColor(colorWithHexString("0x666666"));
    writeButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    writeButton_->setTitle("写评论", UIControlStateNormal);
    writeButton_->setTitleColor(colorWithHexString("0x36a6fa"), UIControlStateNormal);
    writeButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    writeButton_->setAccessibilityIdentifier("commentWrite");
    listButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    listButton_->setTitleColor(colorWithHexString("0x666666"), UIControlStateNormal);
    listButton_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    listButton_->setAccessibilityIdentifier("commentList");
    listButton_->setAccessibilityLabel("评论列表");
    // All three views join the bar before any constraint is made, because the constraints tie them
    // to the bar and to each other.
    for (const auto& view : {Ref<UIView>(tickerLabel_), Ref<UIView>(writeButton_), Ref<UIView>(listButton_)}) {
        addSubview(view);
    }
    // The row is laid out from the right edge. In a bar 375 wide the list button spans 305 to 365,
    // the write button 245 to 305, and the ticker gets what is left, 10 to 240.
    makeConstraints(listButton_, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.top().bottom().equalTo(selfRef<UIView>());
        make.width().equalTo(60);
    });
    makeConstraints(writeButton_, [&](ConstraintMaker& make) {
        make.right().equalTo(listButton_->layoutLeft());
        make.top().bottom().equalTo(selfRef<UIView>());
        make.width().equalTo(60);
    });
    makeConstraints(tickerLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(selfRef<UIView>());
        make.right().equalTo(writeButton_->layoutLeft()).offset(-5);
    });
    // The handlers live in buttons this view owns, so they hold it weakly to avoid a reference
    // cycle.
    Weak<OVEsportGuessCommentToolbar> weak = weakSelf<OVEsportGuessCommentToolbar>();
    writeButton_->addTarget(
        selfRef<OVEsportGuessCommentToolbar>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock(); self && self->commentNewBlock) self->commentNewBlock();
        },
        UIControlEventTouchUpInside);
    listButton_->addTarget(
        selfRef<OVEsportGuessCommentToolbar>(),
        [weak](UIControl&, UIEvent*) {
            auto self = weak.lock();
            if (!self) return;
            // The choice is made at tap time, so it follows the latest setMessageData(). The block
            // is copied first, which keeps it alive if running it replaces the member.
            auto block = self->isEmpty() ? self->commentNewBlock : self->commentListBlock;
            if (block) block();
        },
        UIControlEventTouchUpInside);
    // Both setters write to the label and button made above, so they can only run at the end; they
    // give the bar its empty look.
    setMessageData({});
    setCommentNum(0);
}

void OVEsportGuessCommentToolbar::setMessageData(const std::vector<Ref<OVEsportGuessCommentModel>>& comments) {
    messages_.clear();
    // Null comments are dropped, so isEmpty() is also true for a list of nulls and front() is a
    // real comment. The first one is shown, which means callers pass the latest first.
    for (const auto& comment : comments) {
        if (comment) messages_.push_back(comment);
    }
    tickerLabel_->setText(messages_.empty() ? std::string(kPlaceholder) : messages_.front()->content);
}

void OVEsportGuessCommentToolbar::setCommentNum(std::uint64_t count) {
    const std::string text = commentNumText(count);
    listButton_->setTitle(text.empty() ? std::string("评论") : "评论 " + text, UIControlStateNormal);
}

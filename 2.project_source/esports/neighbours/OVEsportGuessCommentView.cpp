/*
 * Takes a comment in a text box and sends it for the topic given by betId and topicType, which the
 * owner sets before sending. The button leads to sendComment(), whose answer arrives later and
 * decides whether the panel goes away or stays for another try. The owner places the panel with
 * setOriginY() and opens the keyboard with becomeCurrentInput().
 */
#include "esports/neighbours/OVEsportGuessCommentView.h"

#include "6_util/UIColor+HexString.h"
#include "esports/api/OVMatchApiClient.h"
#include "hud/OVHudUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

void OVEsportGuessCommentView::didInit() {
    OVView::didInit();
    using UIColor_HexString::colorWithHexString;
    setBackgroundColor(colorWithHexString("0xf1f2f4"));
    textView_ = New<UITextView>();
    textView_->setFont(UIFont::systemFontOfSize(14));
    textView_->setAccessibilityIdentifier("commentInput");
    sendButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    sendButton_->setTitle("发送", UIControlStateNormal);
    sendButton_->setTitleColor(colorWithHexString("0x36a6fa"), UIControlStateNormal);
    addSubview(textView_);
    addSubview(sendButton_);
    makeConstraints(sendButton_, [&](ConstraintMaker& make) {
        make.right().equalTo(-10);
        make.bottom().equalTo(-10);
        make.size().equalTo(CGSize{60, 30});
    });
    // The text box ends 5 above the button, which itself is 30 high and 10 from the bottom. A
    // panel 100 high thus leaves the box the span from 10 to 55.
    makeConstraints(textView_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.top().equalTo(10);
        make.right().equalTo(-10);
        make.bottom().equalTo(sendButton_->layoutTop()).offset(-5);
    });
    Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();
    sendButton_->addTarget(
        selfRef<OVEsportGuessCommentView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->sendComment();
        },
        UIControlEventTouchUpInside);
}

void OVEsportGuessCommentView::becomeCurrentInput() { textView_->becomeFirstResponder(); }

bool OVEsportGuessCommentView::isCurrentInput() const { return textView_->isFirstResponder(); }

// Moves the panel vertically and keeps its size and x position.
void OVEsportGuessCommentView::setOriginY(double y) {
    CGRect f = frame();
    f.origin.y = y;
    setFrame(f);
}

void OVEsportGuessCommentView::sendComment() {
    const std::string content = textView_->text();
    // Only an empty text is held back; a text of spaces is sent as it is.
    if (content.empty()) return;
    Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();
    OVMatchApiClient::addCommentWithTopicId(
        betId, topicType, content, 0, "",
        [weak](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            if (!ok) {
                // The server's own message is shown when there is one. Returning here keeps the
                // panel and its text for another try.
                OVHudUtil::showText(message.value_or("评论失败"));
                return;
            }
            self->textView_->setText("");
            self->textView_->resignFirstResponder();
            self->removeFromSuperview();
            // Runs last, so the owner finds the panel already cleared and removed.
            if (self->successSendCommentBlock) self->successSendCommentBlock();
        },
        [] { OVHudUtil::showText("评论失败"); });
}

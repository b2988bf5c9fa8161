/*
 * Takes a comment from the keyboard and sends it to the topic named by betId and topicType. The
 * owner fills in the public topic and reply fields, and sendComment reads them at the moment of
 * sending. An accepted comment is first reported through successSendCommentBlock, then the view
 * clears its text and leaves its superview. A refused or failed one only shows a message, so the
 * text stays for another try.
 */
#include "esports/comment/OVEsportGuessCommentView.h"

#include "esports/api/OVMatchApiClient.h"
#include "hud/OVHudUtil.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "widgets/OVTextView.h"

void OVEsportGuessCommentView::didInit() {
    OVView::didInit();
    contentView_ = New<UIView>();
    textView_ = New<OVTextView>();
    countLabel_ = New<UILabel>();
    sendBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    tweetBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    addSubview(contentView_);
    for (const auto& view : std::vector<Ref<UIView>>{textView_, countLabel_, sendBtn_, tweetBtn_}) {
        contentView_->addSubview(view);
    }
}

void OVEsportGuessCommentView::setPlaceHolder(const std::string& placeHolder) {
    placeHolder_ = placeHolder;
    textView_->setPlaceholder(placeHolder);
}

void OVEsportGuessCommentView::becomeCurrentInput() { textView_->becomeFirstResponder(); }

bool OVEsportGuessCommentView::isCurrentInput() const { return textView_->isFirstResponder(); }

// Only the y origin changes; x, width and height keep their current values.
void OVEsportGuessCommentView::setOriginY(double y) {
    CGRect f = contentView_->frame();
    f.origin.y = y;
    contentView_->setFrame(f);
}

void OVEsportGuessCommentView::clearText() { textView_->setText(""); }

// The superview check covers a reply that arrives after hideViewTap has already taken the view
// down.
void OVEsportGuessCommentView::successSendComment() {
    clearText();
    if (superview()) removeFromSuperview();
}

void OVEsportGuessCommentView::hideViewTap() {
    if (superview()) removeFromSuperview();
}

void OVEsportGuessCommentView::syncTweetAction() { tweetBtn_->setSelected(!tweetBtn_->isSelected()); }

bool OVEsportGuessCommentView::isBlank(const std::string& text) { return text.empty(); }

std::string OVEsportGuessCommentView::sourceLinkFor(int, const std::string& topicId) { return topicId; }

void OVEsportGuessCommentView::textViewDidChange(UITextView&) {}

bool OVEsportGuessCommentView::gestureRecognizerShouldBegin(UIGestureRecognizer&) { return true; }

void OVEsportGuessCommentView::syncToTweet() { successSendComment(); }

void OVEsportGuessCommentView::sendComment() {
    // A copy, so the owner is later told exactly what was sent even if the field changes while the
    // request runs.
    const std::string content = textView_->text();
    if (isBlank(content)) return;
    Weak<OVEsportGuessCommentView> weak = weakSelf<OVEsportGuessCommentView>();
    OVMatchApiClient::addCommentWithTopicId(
        betId, topicType, content, replyUid, replyId,
        [weak, content](bool ok, const std::optional<std::string>& message) {
            // Once the view is gone, a reply neither shows a message nor calls the owner. The last
            // handler captures nothing, so its message appears either way.
            auto self = weak.lock();
            if (!self) return;
            if (!ok) {
                OVHudUtil::showText(message.value_or("评论失败"));
                return;
            }
            if (self->successSendCommentBlock) self->successSendCommentBlock(content, false);
            self->successSendComment();
        },
        [] { OVHudUtil::showText("评论失败"); });
}

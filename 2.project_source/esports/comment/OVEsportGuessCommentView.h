#pragma once
// The input for esports comments: a dimmed full-screen overlay with a panel
// (text, counter "n/140", "发表" and the " 同步动态 " repost switch). It sends
// a new comment or a reply on its topic, reposts it to the micro-blog when
// the switch is on, and tells its owner through successSendCommentBlock.
// The owner adds it to its navigation controller's view, sets placeholder,
// replyId and replyUid, makes it the current input and moves the panel with
// the keyboard (panel top = keyboard top - kPanelHeight). A tap outside the
// panel closes it and keeps the text.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "base/OVView.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITextViewDelegate.h"

class OVTextView;
class UIButton;
class UILabel;

class OVEsportGuessCommentView : public OVView, public UITextViewDelegate, public UIGestureRecognizerDelegate {
public:
    static constexpr CGFloat kPanelHeight = 145;
    static constexpr std::size_t kMaxLength = 140;  // UTF-16 units
    static constexpr std::int64_t kNoReplyUid = std::numeric_limits<std::int64_t>::max();

    using OVView::OVView;

    int topicType = 0;
    std::string betId;
    std::string betName;
    std::string replyId;
    std::int64_t replyUid = kNoReplyUid;
    // The text as typed, and whether the repost switch was on.
    std::function<void(const std::string& text, bool toTweet)> successSendCommentBlock;

    void setPlaceHolder(const std::string& placeHolder);
    const std::string& placeHolder() const { return placeHolder_; }

    void becomeCurrentInput();
    bool isCurrentInput() const;
    // Moves the panel's top to y.
    void setOriginY(double y);
    void clearText();
    void successSendComment();
    void hideViewTap();
    void syncTweetAction();
    void sendComment();
    void syncToTweet();

    // Only spaces and line feeds, tabs, full-width spaces and the like.
    static bool isBlank(const std::string& text);
    // The source link of a repost for a topic type and id.
    static std::string sourceLinkFor(int topicType, const std::string& topicId);

    const Ref<UIView>& contentView() const { return contentView_; }
    const Ref<OVTextView>& textView() const { return textView_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UIButton>& sendBtn() const { return sendBtn_; }
    const Ref<UIButton>& tweetBtn() const { return tweetBtn_; }
    // Kept for the owners that knew the least form.
    const Ref<UIButton>& sendButton() const { return sendBtn_; }

    void textViewDidChange(UITextView& textView) override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

protected:
    void didInit() override;

private:
    std::string placeHolder_;
    Ref<UIView> contentView_;
    Ref<OVTextView> textView_;
    Ref<UILabel> countLabel_;
    Ref<UIButton> sendBtn_;
    Ref<UIButton> tweetBtn_;
};

#pragma once
// The comment input of a topic, in its least form until comments are built:
// a text box and "发送" on a white panel. It sends the comment itself; after
// a successful send it clears its text, removes itself and runs
// successSendCommentBlock. A failed send keeps the text.
#include <functional>
#include <string>

#include "base/OVView.h"

class UIButton;
class UITextView;

class OVEsportGuessCommentView : public OVView {
public:
    using OVView::OVView;

    int topicType = 0;
    std::string betName;
    std::string betId;
    std::function<void()> successSendCommentBlock;

    const Ref<UITextView>& textView() const { return textView_; }
    const Ref<UIButton>& sendButton() const { return sendButton_; }

    void becomeCurrentInput();
    bool isCurrentInput() const;
    void setOriginY(double y);
    void sendComment();

protected:
    void didInit() override;

private:
    Ref<UITextView> textView_;
    Ref<UIButton> sendButton_;
};

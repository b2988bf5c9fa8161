#pragma once
// The micro-blog editor on the thread editor: no title, at most 700
// characters with a live counter, no minimum length, an entry of attachments
// alone, no posting gap, a visibility chip, a question before leaving with a
// draft, and its own send ("0-1") after the base has uploaded the attachments.
// Only an accepted send (code 0) reports the experience change, says so,
// leaves the screen and tells the user's pages ("TweetMessageTypeOfCreateSucc");
// anything else keeps the draft.
#include <cstdint>

#include "editor/post/OVPostCreateViewController.h"

class OVTweetVisibilityView;
class UILabel;

class OVTweetBaseCreateVC : public OVPostCreateViewController {
public:
    static constexpr std::int64_t kTweetMaxLength = 700;
    static constexpr CGFloat kTweetToolbarOffset = 30;

    OVTweetBaseCreateVC();

    std::int32_t visibility() const { return visibility_; }
    void setVisibility(std::int32_t visibility) { visibility_ = visibility; }
    const Ref<UILabel>& wordNumLabel();
    const Ref<OVTweetVisibilityView>& visibilityView();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    CGFloat topOffsetForToolbar() override { return kTweetToolbarOffset; }
    void textViewDidChange(UITextView& textView) override;
    bool checkGapCoundSendPost() override { return true; }
    bool checkContentIsNotNull(std::int64_t trimmedLength, bool existResource) override;
    bool checkTextLength(std::int64_t length) override;
    void sendPostWithMessageModel(const Ref<OVPostMessageModel>& message) override;

    // "n/700", red above the limit.
    void resetWordNumLabelText();
    // Leaves at once without a draft, else asks first.
    void backButtonPressed();
    // Opens the visibility chooser on the current value.
    void visibilityViewTap();
    bool hasAttachment();

private:
    void didReceiveSendReply(const Ref<NSObject>& reply);
    void didFailToSend();
    Ref<UIView> hudHost();

    std::int32_t visibility_ = 0;
    Ref<UILabel> wordNumLabel_;
    Ref<OVTweetVisibilityView> visibilityView_;
};

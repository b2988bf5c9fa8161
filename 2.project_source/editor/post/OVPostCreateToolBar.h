#pragma once
// The item strip under the thread editor's content (keyboard, mention,
// pictures, smileys, voice, video) and the 215-point panel area below it with
// the picture, voice and video panels. It shows which input is active and
// reports item taps; the owner decides what they do and sets the selection.
#include <functional>
#include <vector>

#include "uikit/NSIndexPath.h"
#include "uikit/UIView.h"

class OVPostImageSelectView;
class OVPostRecordVoiceView;
class OVPostVideoSelectView;
class UIButton;

class OVPostCreateToolBar : public UIView {
public:
    static constexpr CGFloat kPanelHeight = 215;
    static constexpr CGFloat kItemRowHeight = 40;
    static constexpr CGFloat kItemWidth = 50;
    // Line, item row, line, panel area.
    static constexpr CGFloat kHeight = 1 + kItemRowHeight + 1 + kPanelHeight;

    // The active input: 0 none, 1 system keyboard, 2 pictures, 3 smileys, 4 voice, 5 video.
    enum Item : NSInteger { kNone = 0, kKeyboard = 1, kImage = 2, kFace = 3, kVoice = 4, kVideo = 5, kAt = 6 };

    OVPostCreateToolBar();
    ~OVPostCreateToolBar() override;

    // Builds the subviews; called once, right after creation. Reduced mode
    // (tweet) has no mention item.
    void setIsTweet(bool isTweet);
    bool isTweet() const { return isTweet_; }
    void setToolItemClickBlock(std::function<void(NSInteger item)> block) { toolItemClickBlock_ = std::move(block); }

    NSInteger selected() const { return selected_; }
    void setSelected(NSInteger selected);
    // A panel (pictures, voice, video) is showing.
    bool showPanelView() const;

    const Ref<UIView>& panelView() const { return panelView_; }
    const Ref<UIButton>& keyboardButton() const { return keyboardButton_; }
    const Ref<UIButton>& imageButton() const { return imageButton_; }
    const Ref<UIButton>& faceButtton() const { return faceButtton_; }
    const Ref<UIButton>& voiceButtton() const { return voiceButtton_; }
    const Ref<UIButton>& videoButtton() const { return videoButtton_; }
    // Null in the reduced mode.
    const Ref<UIButton>& atButton() const { return atButton_; }
    const Ref<OVPostImageSelectView>& imageSelectView() const { return imageSelectView_; }
    const Ref<OVPostRecordVoiceView>& recordVoiceView() const { return recordVoiceView_; }
    const Ref<OVPostVideoSelectView>& recordVideoView() const { return recordVideoView_; }

    void buttonClick(const UIButton& button);

    void layoutSubviews() override;

private:
    Ref<UIButton> makeItemButton(NSInteger tag, const char* icon, const char* label);
    std::vector<Ref<UIButton>> itemButtons() const;

    bool built_ = false;
    bool isTweet_ = false;
    NSInteger selected_ = kNone;
    Ref<UIView> topLine_;
    Ref<UIView> bottomLine_;
    Ref<UIView> panelView_;
    Ref<UIButton> keyboardButton_;
    Ref<UIButton> imageButton_;
    Ref<UIButton> faceButtton_;
    Ref<UIButton> voiceButtton_;
    Ref<UIButton> videoButtton_;
    Ref<UIButton> atButton_;
    Ref<OVPostImageSelectView> imageSelectView_;
    Ref<OVPostRecordVoiceView> recordVoiceView_;
    Ref<OVPostVideoSelectView> recordVideoView_;
    std::function<void(NSInteger)> toolItemClickBlock_;
};

#pragma once
// The chat's input bar: a growing text area between a voice button and the
// emoticon and add buttons, each of which slides its 216-point panel up in
// place of the system keyboard. While its screen shows, the bar and the
// panels live in the key window in screen coordinates. Unsent text is kept
// per peer in memory (never on disk).
#include <map>
#include <string>

#include "base/OVView.h"
#include "99_im/input/EKEmojiKeyboardViewDelegate.h"
#include "uikit/UITextViewDelegate.h"

class EKEmojiKeyboardView;
class NSNotification;
class OVIPlaceHolderTextView;
class OVMessageInputViewDelegate;
class OVMessageInputView_Add;
class OVMessageInputView_Voice;
class UIButton;
class UIImage;
class UIPanGestureRecognizer;
class UIScrollView;

class OVMessageInputView : public OVView,
                           public UITextViewDelegate,
                           public EKEmojiKeyboardViewDelegate,
                           public EKEmojiKeyboardViewDataSource {
public:
    enum InputState { kStateText = 0, kStateEmotion = 1, kStateAdd = 2, kStateVoice = 3 };
    static constexpr double kPanelHeight = 216;
    static constexpr double kMinHeight = 50;
    static constexpr int kMaxTextLength = 3000;
    static constexpr double kAnimationSeconds = 0.25;
    static constexpr double kPanDistance = 60;
    static constexpr const char* kDefaultPlaceHolder = "说点什么吧...";
    static constexpr const char* kPrivatePlaceHolder = "请输入私信内容";
    static constexpr const char* kTooLongFormat = "消息长度不能超过%d字符!";
    // Identifiers of the bar's controls (scripts and tests find them by these).
    static constexpr const char* kVoiceButtonId = "chatInputVoice";
    static constexpr const char* kEmotionButtonId = "chatInputEmotion";
    static constexpr const char* kAddButtonId = "chatInputAdd";
    static constexpr const char* kArrowButtonId = "chatInputArrowDown";
    static constexpr const char* kTextViewId = "chatInputText";

    explicit OVMessageInputView(const CGRect& frame = CGRect());
    ~OVMessageInputView() override;

    // A bar at (0, H, W, 50) with its panels; nil gives "说点什么吧...".
    static Ref<OVMessageInputView> messageInputViewWithPlaceHolder(const std::string* placeHolder);

    bool isAlwaysShow() const { return isAlwaysShow_; }
    void setIsAlwaysShow(bool on) { isAlwaysShow_ = on; }
    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(const std::string& placeHolder);
    Ref<OVMessageInputViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVMessageInputViewDelegate> delegate) { delegate_ = std::move(delegate); }
    long long toUid() const { return toUid_; }
    // Selects the peer's draft and puts it in the text area.
    void setToUid(long long uid);
    int inputState() const { return inputState_; }

    void prepareToShow();
    void prepareToShowAddItems();
    void prepareToDismiss();
    bool isAndResignFirstResponder();
    bool notAndBecomeFirstResponder();
    bool isCustomFirstResponder() const;

    // The draft table shared by every bar: key "privateMessage_<uid>".
    static std::map<std::string, std::string>& draftTable();
    static std::string draftKeyForUid(long long uid);
    // The bar's height limit for the main screen's pixel size.
    static double maxHeightForScreen();

    // Moves the bar; reports the new distance to the bottom and stores the
    // draft when it went down.
    void setBarFrame(const CGRect& frame);
    void updateContentViewBecauseOfMedia(bool media);
    void sendTextStr();
    void saveInputStr();
    void deleteInputData();

    const Ref<EKEmojiKeyboardView>& emojiKeyboardView() const { return emojiKeyboardView_; }
    const Ref<OVMessageInputView_Add>& addKeyboardView() const { return addKeyboardView_; }
    const Ref<OVMessageInputView_Voice>& voiceKeyboardView() const { return voiceKeyboardView_; }
    const Ref<UIScrollView>& contentView() const { return contentView_; }
    const Ref<OVIPlaceHolderTextView>& inputTextView() const { return inputTextView_; }
    const Ref<UIButton>& arrowKeyboardButton() const { return arrowKeyboardButton_; }
    const Ref<UIButton>& addButton() const { return addButton_; }
    const Ref<UIButton>& emotionButton() const { return emotionButton_; }
    const Ref<UIButton>& voiceButton() const { return voiceButton_; }
    double viewHeightOld() const { return viewHeightOld_; }

    // UITextViewDelegate
    bool textViewShouldBeginEditing(UITextView& textView) override;
    bool textViewShouldEndEditing(UITextView& textView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;

    // EKEmojiKeyboardViewDelegate / DataSource
    void emojiKeyBoardViewDidUseEmoji(EKEmojiKeyboardView& view, const std::string& emoji) override;
    void emojiKeyBoardViewDidPressBackSpace(EKEmojiKeyboardView& view) override;
    void emojiKeyBoardViewDidPressSendButton(EKEmojiKeyboardView& view) override;
    Ref<UIImage> emojiKeyboardViewImageForSelectedCategory(EKEmojiKeyboardView& view, int category) override;
    Ref<UIImage> emojiKeyboardViewImageForNonSelectedCategory(EKEmojiKeyboardView& view, int category) override;
    Ref<UIImage> backSpaceButtonImageForEmojiKeyboardView(EKEmojiKeyboardView& view) override;

protected:
    void didInit() override;

private:
    void customUI();
    void applyStateImages();
    void setInputState(int state);
    void togglePanel(int state);
    // Moves `open` to `top` and the other panels below the screen.
    void animatePanels(const Ref<UIView>& open, double top);
    void replaceAllText(const std::string& text);
    void voiceButtonTapped();
    void emotionButtonTapped();
    void addButtonTapped();
    void arrowTapped();
    void keyboardWillChangeFrame(const NSNotification& note);
    bool attachToKeyWindow();
    void observeKeyboard();
    void handlePan(UIPanGestureRecognizer& pan);
    double screenHeight() const;
    double restingTop() const;

    bool isAlwaysShow_ = false;
    std::string placeHolder_;
    Weak<OVMessageInputViewDelegate> delegate_;
    long long toUid_ = 0;
    Ref<EKEmojiKeyboardView> emojiKeyboardView_;
    Ref<OVMessageInputView_Add> addKeyboardView_;
    Ref<OVMessageInputView_Voice> voiceKeyboardView_;
    Ref<UIScrollView> contentView_;
    Ref<OVIPlaceHolderTextView> inputTextView_;
    Ref<UIButton> arrowKeyboardButton_;
    Ref<UIButton> addButton_;
    Ref<UIButton> emotionButton_;
    Ref<UIButton> voiceButton_;
    double viewHeightOld_ = 0;
    int inputState_ = kStateText;
    bool observingKeyboard_ = false;
    int attachGeneration_ = 0;
    bool dismissPending_ = false;
};

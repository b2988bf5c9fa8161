#pragma once
// The one-line comment box at the bottom of screens with replies: a text view
// with a placeholder, a send button, optionally a button that switches to the
// smiley keyboard and a button that opens an image panel under the text row.
// The bar is always 215 points taller than its text row (the panel's area).
// While it follows the keyboard its text row sits on the keyboard; at rest it
// goes back to the host's originFrame, which hosts put just below the view.
// Sending hands the text to the host and empties the box; the host checks it.
#include <functional>
#include <string>

#include "base/OVView.h"
#include "uikit/UITextViewDelegate.h"

class NSNotification;
class OVPostImageSelectView;
class UIButton;
class UILabel;
class UITextView;

class OVInputBar : public OVView, public UITextViewDelegate {
public:
    static constexpr CGFloat kPanelHeight = 215;
    static constexpr CGFloat kRowHeight = 44;
    static constexpr CGFloat kTextMinHeight = 34;
    static constexpr CGFloat kTextMaxHeight = 80;

    OVInputBar(bool hasKeyboardTypeButton, bool hasImageSelectView);
    ~OVInputBar() override;

    // Smiley button, no image panel.
    static Ref<OVInputBar> inputBar();
    static Ref<OVInputBar> inputBarWithImageSelectView();
    static Ref<OVInputBar> inputBarTextOnly();

    bool hasKeyboardTypeButton() const { return hasKeyboardTypeButton_; }
    bool hasImageSelectView() const { return hasImageSelectView_; }
    bool showImageSelectView() const { return showImageSelectView_; }
    bool fitWhenKeyboardShowOrHide() const { return fitWhenKeyboardShowOrHide_; }
    void setFitWhenKeyboardShowOrHide(bool on);
    CGRect originFrame() const { return originFrame_; }
    void setOriginFrame(const CGRect& frame);
    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(const std::string& text);
    void setDidSendClicked(std::function<void(const std::string& text)> handler) { sendDidClickedHandler_ = std::move(handler); }

    std::string text() const;
    void setText(const std::string& text);
    // Puts a text back into the box `delay` seconds later, always after the
    // current turn of the run loop (the box empties itself after a send).
    void setTextLater(const std::string& text, double delay);
    // The hosts' rest place: originFrame just below the view, and added to it.
    void placeBelow(const Ref<UIView>& view);
    void hideKeyBoard();
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // What the buttons do.
    void sendClicked();
    void keyboardTypeClicked();
    void imageButtonClicked();
    // Re-reads the text and images: send button, placeholder, heights.
    void layout();
    // The smiley keyboard is the text view's input.
    bool isEmoticonsKeyboardShown() const;

    Ref<UITextView> textView() const { return textView_; }
    Ref<UILabel> placeHolderLabel() const { return placeHolderLabel_; }
    Ref<UIButton> sendButton() const { return sendButton_; }
    Ref<UIButton> keyboardTypeButton() const { return keyboardTypeButton_; }
    Ref<UIButton> imageButton() const { return imageButton_; }
    Ref<OVPostImageSelectView> imageSelectView() const { return imageSelectView_; }

    void textViewDidChange(UITextView& textView) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

protected:
    void didInit() override;

private:
    void textChanged();
    void keyboardWillShow(const NSNotification& note);
    void keyboardWillHide(const NSNotification& note);
    CGFloat restY() const;
    void moveTo(CGFloat y, double duration, UIViewAnimationOptions options = UIViewAnimationOptionCurveEaseInOut);
    void refreshKeyboardTypeImage();

    bool hasKeyboardTypeButton_ = false;
    bool hasImageSelectView_ = false;
    bool showImageSelectView_ = false;
    bool fitWhenKeyboardShowOrHide_ = false;
    bool observing_ = false;
    CGRect originFrame_;
    std::string placeHolder_;
    std::function<void(const std::string&)> sendDidClickedHandler_;
    Ref<UITextView> textView_;
    Ref<UILabel> placeHolderLabel_;
    Ref<UIButton> sendButton_;
    Ref<UIButton> keyboardTypeButton_;
    Ref<UIButton> imageButton_;
    Ref<OVPostImageSelectView> imageSelectView_;
};

#pragma once
// The older alert: title, message, buttons and an optional text input
// style, shown with show() over the key window without a controller.
//
// Indices (the platform's): the cancel button, when given, is index 0 and
// the other titles follow in order; addButtonWithTitle appends. On screen
// two buttons sit cancel first; with more, the cancel button goes last. A
// tap calls the delegate (clicked, will dismiss), removes the alert, then
// did dismiss. The shown alert lives as long as its panel: the window keeps
// the panel and the panel the alert, until it is dismissed.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/UIAlertViewDelegate.h"

class AlertPanelView;
class UITextField;

enum class UIAlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class UIAlertView : public NSObject {
public:
    static constexpr std::size_t kNoButton = static_cast<std::size_t>(-1);

    UIAlertView(const std::string& title, const std::string& message, Weak<UIAlertViewDelegate> delegate,
                const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message) { message_ = message; }
    Ref<UIAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UIAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Keeps an object (a delegate that nothing else holds) for as long as
    // this lives: it goes when this is dismissed or its window goes.
    void keepWhileShown(Ref<NSObject> companion) { companion_ = std::move(companion); }
    std::size_t addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(std::size_t index) const;
    std::size_t numberOfButtons() const { return titles_.size(); }
    // kNoButton when there is no cancel button.
    std::size_t cancelButtonIndex() const { return cancelIndex_; }
    std::size_t firstOtherButtonIndex() const;

    UIAlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(UIAlertViewStyle style);
    // The input fields of the style (0, or 0 and 1 for login and password);
    // null for an index the style does not have.
    Ref<UITextField> textFieldAtIndex(std::size_t index) const;

    void show();
    bool isVisible() const { return !panel_.expired(); }
    // Dismisses as if the button were tapped, without clicked.
    void dismissWithClickedButtonIndex(std::size_t index, bool animated);
    // The panel while shown (the driver reads and presses it).
    Ref<AlertPanelView> panel() const { return panel_.lock(); }

private:
    void buttonTapped(std::size_t index);

    std::string title_;
    std::string message_;
    Weak<UIAlertViewDelegate> delegate_;
    Ref<NSObject> companion_;
    std::vector<std::string> titles_;
    std::size_t cancelIndex_ = kNoButton;
    UIAlertViewStyle style_ = UIAlertViewStyle::Default;
    std::vector<Ref<UITextField>> fields_;
    Weak<AlertPanelView> panel_;
};

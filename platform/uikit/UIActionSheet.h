#pragma once
// The older bottom sheet of choices, shown over a view's window.
//
// Indices (the platform's): the destructive button, when given, is index 0,
// the other titles follow, and the cancel button, when given, comes last;
// the screen shows them in index order. A tap calls the delegate (clicked,
// will dismiss), removes the sheet, then did dismiss. The shown sheet lives as
// long as its panel: the window keeps the panel and the panel the sheet.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/UIActionSheetDelegate.h"

class AlertPanelView;
class UIView;

class UIActionSheet : public NSObject {
public:
    static constexpr std::size_t kNoButton = static_cast<std::size_t>(-1);

    UIActionSheet(const std::string& title, Weak<UIActionSheetDelegate> delegate, const std::string& cancelButtonTitle,
                  const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles);

    const std::string& title() const { return title_; }
    Ref<UIActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UIActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    // Keeps an object (a delegate that nothing else holds) for as long as
    // this lives: it goes when this is dismissed or its window goes.
    void keepWhileShown(Ref<NSObject> companion) { companion_ = std::move(companion); }
    // Appends (before nothing: a cancel button given at creation stays where it is).
    std::size_t addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(std::size_t index) const;
    std::size_t numberOfButtons() const { return titles_.size(); }
    std::size_t cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(std::size_t index) { cancelIndex_ = index; }
    std::size_t destructiveButtonIndex() const { return destructiveIndex_; }
    std::size_t firstOtherButtonIndex() const;

    // Shows over the view's window (the key window when the view has none).
    void showInView(const Ref<UIView>& view);
    bool isVisible() const { return !panel_.expired(); }
    void dismissWithClickedButtonIndex(std::size_t index, bool animated);
    Ref<AlertPanelView> panel() const { return panel_.lock(); }

private:
    void buttonTapped(std::size_t index);

    std::string title_;
    Weak<UIActionSheetDelegate> delegate_;
    Ref<NSObject> companion_;
    std::vector<std::string> titles_;
    std::size_t cancelIndex_ = kNoButton;
    std::size_t destructiveIndex_ = kNoButton;
    Weak<AlertPanelView> panel_;
};

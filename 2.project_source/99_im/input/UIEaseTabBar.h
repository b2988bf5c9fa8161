/*
 * Declares a tab bar that takes its pictures once, at construction, and reports to its owner
 * through two optional blocks, one for a changed tab and one for the send button.
 */
#pragma once
// The emoticon keyboard's bottom bar: one 60-point tab per category picture
// in a scroll view, and the blue "发送" button at the right.
#include <functional>
#include <vector>

#include "uikit/UIView.h"

class UIButton;
class UIImage;
class UIScrollView;

class UIEaseTabBar : public UIView {
public:
    // Used for the send button as well as the tabs, so the scroll view is this much narrower than
    // the bar.
    static constexpr double kButtonWidth = 60;
    using ChangedBlock = std::function<void(UIEaseTabBar& bar)>;
    using SendBlock = std::function<void()>;

    UIEaseTabBar(const CGRect& frame, std::vector<Ref<UIImage>> selectedImages,
                 std::vector<Ref<UIImage>> unSelectedImages);

    int selectedIndex() const { return selectedIndex_; }
    // Repaints the tabs but does not call the changed block, so an owner can follow its own paging
    // without an echo.
    void setSelectedIndex(int index);
    int numOfTabs() const { return numOfTabs_; }
    void setSelectedIndexChangedBlock(ChangedBlock block) { selectedIndexChangedBlock_ = std::move(block); }
    void setSendButtonClickedBlock(SendBlock block) { sendButtonClickedBlock_ = std::move(block); }
    const Ref<UIButton>& sendButton() const { return sendButton_; }
    const std::vector<Ref<UIButton>>& tabButtons() const { return tabButtons_; }

    void tabButtonClicked(UIButton& button);
    void sendButtonClicked();

protected:
    void didInit() override;

private:
    // No tab yet; with 0 here the first setSelectedIndex(0) would return early and leave the tabs
    // unpainted.
    int selectedIndex_ = -1;
    // Must stay declared before selectedImages_: members are initialised in this order, and the
    // count is read from the constructor's argument before it is moved away.
    int numOfTabs_ = 0;
    Ref<UIButton> sendButton_;
    ChangedBlock selectedIndexChangedBlock_;
    SendBlock sendButtonClickedBlock_;
    Ref<UIScrollView> scrollView_;
    std::vector<Ref<UIImage>> selectedImages_;
    std::vector<Ref<UIImage>> unSelectedImages_;
    std::vector<Ref<UIButton>> tabButtons_;
};

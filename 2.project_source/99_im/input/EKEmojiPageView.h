/*
 * Holds a fixed grid of buttons whose size and backspace picture are given at construction and
 * whose texts are filled in later, per category. The delegate is held weakly, so whoever sets it
 * must keep it alive.
 */
#pragma once
// One page of emoticon keys: texts in slot order, backspace (tag 10) in the
// last slot of the grid.
#include <string>
#include <vector>

#include "99_im/input/EKEmojiKeyboardViewDelegate.h"
#include "uikit/UIView.h"

class UIButton;
class UIImage;

class EKEmojiPageView : public UIView {
public:
    static constexpr int kBackSpaceTag = 10;

    EKEmojiPageView(const CGRect& frame, Ref<UIImage> backSpaceButtonImage, CGSize buttonSize, unsigned rows,
                    unsigned columns);

    // Null once the delegate is gone; otherwise the strong reference keeps it alive while the
    // caller holds the result.
    Ref<EKEmojiPageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<EKEmojiPageViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<Ref<UIButton>>& buttons() const { return buttons_; }
    unsigned rows() const { return rows_; }
    unsigned columns() const { return columns_; }
    CGSize buttonSize() const { return buttonSize_; }

    void setButtonTexts(const std::vector<std::string>& texts, const std::string& category);
    void emojiButtonPressed(UIButton& button);

private:
    Ref<UIButton> createButtonAtIndex(unsigned slot);

    Weak<EKEmojiPageViewDelegate> delegate_;
    std::vector<Ref<UIButton>> buttons_;
    unsigned columns_;
    unsigned rows_;
    Ref<UIImage> backSpaceButtonImage_;
    CGSize buttonSize_;
};

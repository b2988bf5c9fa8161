/*
 * Declares the callbacks that link an emoticon page, the keyboard and the keyboard's owner. A page
 * reports to the keyboard through EKEmojiPageViewDelegate, and the keyboard passes presses on
 * through EKEmojiKeyboardViewDelegate; pictures, the starting tab and the recent limit come from
 * EKEmojiKeyboardViewDataSource.
 */
#pragma once
// Listeners of the emoticon keyboard and of its pages.
#include <string>

#include "core/NSObject.h"

class EKEmojiKeyboardView;
class EKEmojiPageView;
class UIImage;

class EKEmojiKeyboardViewDelegate {
public:
    virtual ~EKEmojiKeyboardViewDelegate() = default;
    virtual void emojiKeyBoardViewDidUseEmoji(EKEmojiKeyboardView& view, const std::string& emoji) = 0;
    virtual void emojiKeyBoardViewDidPressBackSpace(EKEmojiKeyboardView& view) = 0;
    virtual void emojiKeyBoardViewDidPressSendButton(EKEmojiKeyboardView& view) = 0;
};

// The keyboard holds its source weakly and uses the same defaults, 0 and 50, when it is gone. Tab
// pictures are asked for categories 0 to 2.
class EKEmojiKeyboardViewDataSource {
public:
    virtual ~EKEmojiKeyboardViewDataSource() = default;
    virtual Ref<UIImage> emojiKeyboardViewImageForSelectedCategory(EKEmojiKeyboardView& view, int category) = 0;
    virtual Ref<UIImage> emojiKeyboardViewImageForNonSelectedCategory(EKEmojiKeyboardView& view, int category) = 0;
    virtual Ref<UIImage> backSpaceButtonImageForEmojiKeyboardView(EKEmojiKeyboardView& view) = 0;
    virtual int defaultCategoryForEmojiKeyboardView(EKEmojiKeyboardView& view) { return 0; }
    virtual unsigned recentEmojisMaintainedCountForEmojiKeyboardView(EKEmojiKeyboardView& view) { return 50; }
};

class EKEmojiPageViewDelegate {
public:
    virtual ~EKEmojiPageViewDelegate() = default;
    virtual void emojiPageViewDidUseEmoji(EKEmojiPageView& page, const std::string& emoji) = 0;
    virtual void emojiPageViewDidPressBackSpace(EKEmojiPageView& page) = 0;
};

#pragma once
// The chat's emoticon panel: pages of 3 x 7 keys (the last one backspace)
// in a paging scroll view, page dots, and a tab bar with the send button.
// Only the current page and its neighbours have page views; a page view
// further away is reused for the next page to fill.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "99_im/input/EKEmojiKeyboardViewDelegate.h"
#include "uikit/UIScrollViewDelegate.h"
#include "uikit/UIView.h"

class UIEaseTabBar;
class UIPageControl;
class UIScrollView;

class EKEmojiKeyboardView : public UIView, public UIScrollViewDelegate, public EKEmojiPageViewDelegate {
public:
    static constexpr double kTabBarHeight = 36;
    static constexpr const char* kRecentKey = "RecentUsedEmojiCharactersKey";
    static constexpr const char* kRecentCategory = "Recent";

    EKEmojiKeyboardView(const CGRect& frame, Weak<EKEmojiKeyboardViewDataSource> dataSource, bool showBigEmotion);

    Ref<EKEmojiKeyboardViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<EKEmojiKeyboardViewDelegate> delegate) { delegate_ = std::move(delegate); }
    Ref<EKEmojiKeyboardViewDataSource> dataSource() const { return dataSource_.lock(); }

    const Ref<UIEaseTabBar>& easeTabBar() const { return easeTabBar_; }
    const Ref<UIPageControl>& pageControl() const { return pageControl_; }
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const std::vector<Ref<EKEmojiPageView>>& pageViews() const { return pageViews_; }
    const std::string& category() const { return category_; }

    // The emoticon list, read once on first use: category name -> key texts.
    const std::map<std::string, std::vector<std::string>>& emojis();
    std::vector<std::string> emojiListForCategory(const std::string& category);
    static std::string categoryNameAtIndex(int index);
    int numberOfPagesForCategory(const std::string& category);
    // The recently used texts, most recent first.
    static std::vector<std::string> recentEmojis();

    void layoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void emojiPageViewDidUseEmoji(EKEmojiPageView& page, const std::string& emoji) override;
    void emojiPageViewDidPressBackSpace(EKEmojiPageView& page) override;

    void pageControlTouched();
    void categoryChangedViaSegmentsBar(UIEaseTabBar& bar);

protected:
    void didInit() override;
    // The list behind emojis(): "emotion_list.plist" of the chat bundle.
    virtual std::map<std::string, std::vector<std::string>> loadEmojiList() const;

private:
    void placePageControlAndScrollView(int pages);
    void purgePageViews();
    void setPage(int page);
    void setEmojiPageViewInScrollView(int index);
    Ref<EKEmojiPageView> synthesizeEmojiPageView();
    int pageIndexOf(const EKEmojiPageView& page) const;

    Weak<EKEmojiKeyboardViewDelegate> delegate_;
    Weak<EKEmojiKeyboardViewDataSource> dataSource_;
    bool showBigEmotion_ = false;
    Ref<UIEaseTabBar> easeTabBar_;
    Ref<UIPageControl> pageControl_;
    Ref<UIScrollView> scrollView_;
    std::map<std::string, std::vector<std::string>> emojis_;
    bool emojisLoaded_ = false;
    std::vector<Ref<EKEmojiPageView>> pageViews_;
    std::string category_;
    std::optional<CGSize> laidOutSize_;
    std::string laidOutCategory_;
};

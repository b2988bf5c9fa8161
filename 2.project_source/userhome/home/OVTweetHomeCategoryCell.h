#pragma once
// The counter strip along the bottom of a home page's header: charm,
// follows and fans, each a title with a number, a red dot on the fans item
// for new fans, and thin separators between the items.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "userhome/home/OVTweetHomeCategoryCellDelegate.h"

class UIColor;
class UIGestureRecognizer;
class UILabel;

class OVTweetHomeCategoryCell : public OVView {
public:
    // Item tags, in display order.
    static constexpr std::int64_t kCharmItemTag = 123;
    static constexpr std::int64_t kFollowItemTag = 124;
    static constexpr std::int64_t kFansItemTag = 125;
    // Subviews of every item, and the first separator's tag.
    static constexpr std::int64_t kItemContentTag = 101;
    static constexpr std::int64_t kItemTitleTag = 102;
    static constexpr std::int64_t kItemNumberTag = 103;
    static constexpr std::int64_t kItemDotTag = 104;
    static constexpr std::int64_t kSeparatorTag = 200;

    explicit OVTweetHomeCategoryCell(const CGRect& frame = CGRect()) : OVView(frame) {}

    void setCharm(std::int64_t charm);
    void setStar(std::int64_t star);
    void setFans(std::int64_t fans);
    void setHasNewFans(bool hasNewFans);
    void setDidHasNewFans(bool show);
    void adjustBgColor(const Ref<UIColor>& background, const Ref<UIColor>& line);
    void viewTap(UIGestureRecognizer& tap);

    bool hasNewFans() const { return hasNewFans_; }
    const Weak<OVTweetHomeCategoryCellDelegate>& delegate() const { return delegate_; }
    void setDelegate(const Weak<OVTweetHomeCategoryCellDelegate>& delegate) { delegate_ = delegate; }
    // The three items; built on first access.
    const std::vector<Ref<UIView>>& arrayContentView();
    void setArrayContentView(const std::vector<Ref<UIView>>& items) { arrayContentView_ = items; }

    Ref<UILabel> titleLabelOfItem(std::int64_t itemTag);
    Ref<UILabel> numberLabelOfItem(std::int64_t itemTag);
    Ref<UIView> dotOfItem(std::int64_t itemTag);

    // "%.1f" of n / 10000 with the ten-thousand unit past 10000, and (when
    // `hundredMillions`) of n / 100000000 with that unit past 100000000.
    static std::string formattedCount(std::int64_t n, bool hundredMillions);

protected:
    void didInit() override;

private:
    void setItem(std::int64_t itemTag, const std::string& titleKey, const std::string& number);

    bool hasNewFans_ = false;
    Weak<OVTweetHomeCategoryCellDelegate> delegate_;
    std::vector<Ref<UIView>> arrayContentView_;
};

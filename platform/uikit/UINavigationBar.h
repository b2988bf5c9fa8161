#pragma once
// The bar of a navigation controller: shows the top item's title (or title
// view), its bar button items, and a back button titled after the item below
// (that item's back bar button item's title, else its title, else "Back").
//
// Bars copy UINavigationBar::appearance() when they are made; later changes of
// the appearance reach only bars made afterwards (as the platform's proxy).
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "uikit/NSTextAttributes.h"
#include "uikit/UIView.h"

class UIButton;
class UIColor;
class UIImage;
class UILabel;
class UINavigationItem;
class UIBarButtonItem;

enum class UIBarMetrics { Default = 0, Compact = 1, DefaultPrompt = 101, CompactPrompt = 102 };

class UINavigationBar : public UIView {
public:
    static constexpr CGFloat kHeight = 44;

    struct Appearance {
        Ref<UIColor> barTintColor;
        Ref<UIColor> tintColor;
        NSTextAttributes titleTextAttributes;
        std::optional<bool> translucent;
        Ref<UIImage> backIndicatorImage;
        Ref<UIImage> backIndicatorTransitionMaskImage;
        std::map<UIBarMetrics, Ref<UIImage>> backgroundImages;
        Ref<UIImage> shadowImage;
    };
    static Appearance& appearance();
    static void resetAppearanceForTesting();

    explicit UINavigationBar(const CGRect& frame = CGRect());

    const std::vector<Ref<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<Ref<UINavigationItem>> items, bool animated = false);
    void pushNavigationItem(const Ref<UINavigationItem>& item, bool animated = false);
    Ref<UINavigationItem> popNavigationItemAnimated(bool animated = false);
    Ref<UINavigationItem> topItem() const;
    // The item below the top one.
    Ref<UINavigationItem> backItem() const;

    Ref<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(const Ref<UIColor>& color);
    const NSTextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(const NSTextAttributes& attributes);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    Ref<UIImage> backIndicatorImage() const { return backIndicatorImage_; }
    void setBackIndicatorImage(const Ref<UIImage>& image);
    Ref<UIImage> backIndicatorTransitionMaskImage() const { return backIndicatorMask_; }
    void setBackIndicatorTransitionMaskImage(const Ref<UIImage>& image) { backIndicatorMask_ = image; }
    Ref<UIImage> backgroundImageForBarMetrics(UIBarMetrics metrics) const;
    void setBackgroundImage(const Ref<UIImage>& image, UIBarMetrics metrics);
    Ref<UIImage> shadowImage() const { return shadowImage_; }
    void setShadowImage(const Ref<UIImage>& image) { shadowImage_ = image; }

    // What the back button does (the navigation controller pops).
    void setBackButtonHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }

    // The views on the bar now: the back button (null when none is shown),
    // the title view (a label unless the top item has a title view), the
    // views of the left and right bar button items.
    Ref<UIButton> backButton() const { return backButton_; }
    Ref<UIView> titleView() const { return titleView_; }
    const std::vector<Ref<UIView>>& leftItemViews() const { return leftViews_; }
    const std::vector<Ref<UIView>>& rightItemViews() const { return rightViews_; }
    // The back title the bar shows for the current items.
    std::string backButtonTitle() const;

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void rebuild();
    void observeItems();
    Ref<UIView> viewForItem(const Ref<UIBarButtonItem>& item);
    bool isBarSized(const UIView& view) const;

    std::vector<Ref<UINavigationItem>> items_;
    Ref<UIColor> barTintColor_;
    NSTextAttributes titleTextAttributes_;
    bool translucent_ = true;
    Ref<UIImage> backIndicatorImage_;
    Ref<UIImage> backIndicatorMask_;
    std::map<UIBarMetrics, Ref<UIImage>> backgroundImages_;
    Ref<UIImage> shadowImage_;
    std::function<void()> backHandler_;

    Ref<UIButton> backButton_;
    Ref<UIView> titleView_;
    std::vector<Ref<UIView>> leftViews_;
    std::vector<Ref<UIView>> rightViews_;
    // The item views the bar sizes itself: as wide as they fit, as high as the bar.
    std::vector<const UIView*> barSizedViews_;
};

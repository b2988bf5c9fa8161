#pragma once
// The bar of a tab bar controller: one UITabBarButton per item, side by side,
// the selected one drawn with the tint colour. Bars copy
// UITabBar::appearance() when they are made; the item title attributes of the
// appearance apply to every item that does not set its own for a state.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "uikit/NSTextAttributes.h"
#include "uikit/UIControl.h"
#include "uikit/UIView.h"

class UIColor;
class UIImage;
class UITabBarItem;
class UITabBarButton;

class UITabBar : public UIView {
public:
    static constexpr CGFloat kHeight = 49;

    struct Appearance {
        Ref<UIColor> tintColor;
        Ref<UIColor> barTintColor;
        Ref<UIImage> backgroundImage;
        Ref<UIImage> selectionIndicatorImage;
        Ref<UIImage> shadowImage;
        std::optional<bool> translucent;
        std::map<UIControlState, NSTextAttributes> itemTitleTextAttributes;
    };
    static Appearance& appearance();
    static void resetAppearanceForTesting();

    explicit UITabBar(const CGRect& frame = CGRect());

    const std::vector<Ref<UITabBarItem>>& items() const { return items_; }
    void setItems(std::vector<Ref<UITabBarItem>> items, bool animated = false);
    Ref<UITabBarItem> selectedItem() const { return selected_; }
    void setSelectedItem(const Ref<UITabBarItem>& item);

    Ref<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(const Ref<UIColor>& color);
    Ref<UIImage> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const Ref<UIImage>& image) { backgroundImage_ = image; }
    Ref<UIImage> selectionIndicatorImage() const { return selectionIndicatorImage_; }
    void setSelectionIndicatorImage(const Ref<UIImage>& image) { selectionIndicatorImage_ = image; }
    Ref<UIImage> shadowImage() const { return shadowImage_; }
    void setShadowImage(const Ref<UIImage>& image) { shadowImage_ = image; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    // The colour of unselected titles and images.
    Ref<UIColor> unselectedItemTintColor() const;

    // A tap on an item's button (the tab bar controller decides).
    void setItemTapHandler(std::function<void(std::size_t index)> handler) { tapHandler_ = std::move(handler); }

    const std::vector<Ref<UITabBarButton>>& buttons() const { return buttons_; }
    void layoutSubviews() override;
    void tintColorDidChange() override;

protected:
    void didInit() override;

private:
    void rebuild();
    void refreshButtons();

    std::vector<Ref<UITabBarItem>> items_;
    Ref<UITabBarItem> selected_;
    Ref<UIColor> barTintColor_;
    Ref<UIImage> backgroundImage_;
    Ref<UIImage> selectionIndicatorImage_;
    Ref<UIImage> shadowImage_;
    bool translucent_ = true;
    std::function<void(std::size_t)> tapHandler_;
    std::vector<Ref<UITabBarButton>> buttons_;
};

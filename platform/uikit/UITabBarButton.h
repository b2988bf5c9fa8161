#pragma once
// The control of one tab bar item: image above title, badge at the top right.
#include "uikit/UIControl.h"

class UIImageView;
class UILabel;
class UITabBarItem;
class UIColor;

class UITabBarButton : public UIControl {
public:
    explicit UITabBarButton(const Ref<UITabBarItem>& item);

    Ref<UITabBarItem> item() const { return item_; }
    Ref<UILabel> titleLabel() const { return titleLabel_; }
    Ref<UIImageView> imageView() const { return imageView_; }
    // Hidden while the item has no badge.
    Ref<UILabel> badgeLabel() const { return badgeLabel_; }

    // Shows the item with the colours for its state.
    void update(const Ref<UIColor>& selectedColor, const Ref<UIColor>& normalColor);
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UITabBarItem> item_;
    Ref<UIImageView> imageView_;
    Ref<UILabel> titleLabel_;
    Ref<UILabel> badgeLabel_;
};

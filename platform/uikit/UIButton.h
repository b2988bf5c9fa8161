#pragma once
// A button with per-state title, title colour, image, background image and
// attributed title. A value missing for the current state falls back to the
// normal state's. The title label and image view are subviews placed in the
// content rect (bounds minus contentEdgeInsets) with their edge insets.
#include <map>
#include <string>

#include "uikit/UIControl.h"

class UILabel;
class UIImageView;
class UIImage;
class NSAttributedString;

enum class UIButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd, Close };

class UIButton : public UIControl {
public:
    explicit UIButton(const CGRect& frame = CGRect(), UIButtonType type = UIButtonType::Custom);
    static Ref<UIButton> buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, UIControlState state);
    void setTitleColor(const Ref<UIColor>& color, UIControlState state);
    void setImage(const Ref<UIImage>& image, UIControlState state);
    void setBackgroundImage(const Ref<UIImage>& image, UIControlState state);
    void setAttributedTitle(const Ref<NSAttributedString>& title, UIControlState state);
    // The values set for exactly this state (no fallback).
    std::string titleForState(UIControlState state) const;
    Ref<UIColor> titleColorForState(UIControlState state) const;
    Ref<UIImage> imageForState(UIControlState state) const;
    Ref<UIImage> backgroundImageForState(UIControlState state) const;
    Ref<NSAttributedString> attributedTitleForState(UIControlState state) const;

    // For the current state, with the fallback to normal.
    std::string currentTitle() const;
    Ref<UIColor> currentTitleColor() const;
    Ref<UIImage> currentImage() const;
    Ref<UIImage> currentBackgroundImage() const;
    Ref<NSAttributedString> currentAttributedTitle() const;

    // Created on first use and kept as subviews.
    Ref<UILabel> titleLabel();
    Ref<UIImageView> imageView();

    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(UIEdgeInsets insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool on) { adjustsImageWhenDisabled_ = on; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool on) { showsTouchWhenHighlighted_ = on; }

    // Where the title and image go for the given content rect.
    CGRect contentRectForBounds(const CGRect& bounds) const;
    CGRect titleRectForContentRect(const CGRect& contentRect) const;
    CGRect imageRectForContentRect(const CGRect& contentRect) const;

    // Image and title side by side plus contentEdgeInsets (title and image
    // insets move them without changing the size). Empty custom buttons are
    // 30 × 34 like the platform's.
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void tintColorDidChange() override;

protected:
    void stateDidChange() override;

private:
    template <class V>
    using PerState = std::map<UIControlState, V>;
    template <class V>
    static V lookup(const PerState<V>& map, UIControlState state);
    void updateContent();
    CGSize titleSize() const;
    CGSize imageSize() const;

    UIButtonType type_;
    PerState<std::string> titles_;
    PerState<Ref<UIColor>> titleColors_;
    PerState<Ref<UIImage>> images_;
    PerState<Ref<UIImage>> backgroundImages_;
    PerState<Ref<NSAttributedString>> attributedTitles_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> imageView_;
    UIEdgeInsets contentEdgeInsets_;
    UIEdgeInsets titleEdgeInsets_;
    UIEdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
};

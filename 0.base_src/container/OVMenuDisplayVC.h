#pragma once
// The base of screens that page through their child controllers under a bar
// of titles. Each child carries its own title; the container makes one
// tappable title per child, in the order of childViewControllers(), and
// shows each child's view in a page cell of a horizontally paged collection
// view. Tapping a title or swiping selects a page; the bar follows a swipe
// with the effects the subclass switches on (colour blend or glyph fill,
// title scaling, an underline, a cover behind the selected title).
//
// A subclass adds its children (with titles) in viewDidLoad, sets the
// content frame through setUpContentViewFrame, configures the effects, and
// calls refreshDisplay or leaves the first build to viewWillAppear.
//
// Observers hear "OVDisplayViewClickOrScrollDidFinshNote" (a page was
// selected; object: its child) and "OVDisplayViewRepeatClickTitleNote" (the
// selected title was tapped again). Misuse (no children, a child without a
// title, an index past the titles, effects that exclude each other) is a
// programming error: it is logged and refused, and the screen keeps going.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVMenuLabel;
class UIColor;
class UIFont;
class UIImage;
class UIImageView;
class UIScrollView;
class UITapGestureRecognizer;

class OVMenuDisplayVC : public OVBaseViewController,
                        public UICollectionViewDataSource,
                        public UICollectionViewDelegate {
public:
    static constexpr const char* kClickOrScrollDidFinishNote = "OVDisplayViewClickOrScrollDidFinshNote";
    static constexpr const char* kRepeatClickTitleNote = "OVDisplayViewRepeatClickTitleNote";
    static constexpr const char* kContentCellIdentifier = "CONTENTCELL";
    static constexpr double kPlacementDuration = 0.25;

    OVMenuDisplayVC();

    // ---- configuration ----
    Ref<UIColor> norColor();
    void setNorColor(const Ref<UIColor>& color);
    Ref<UIColor> selColor();
    void setSelColor(const Ref<UIColor>& color);
    Ref<UIFont> titleFont();
    void setTitleFont(const Ref<UIFont>& font) { titleFont_ = font; }
    double titleHeight() const { return titleHeight_; }
    void setTitleHeight(double height) { titleHeight_ = height; }
    double titleWidth() const { return titleWidth_; }
    void setTitleWidth(double width) { titleWidth_ = width; }
    double titleMargin() const { return titleMargin_; }
    const std::vector<double>& titleWidths() const { return titleWidths_; }
    const std::vector<Ref<OVMenuLabel>>& titleLabels() const { return titleLabels_; }
    const Ref<UIColor>& titleScrollViewColor() const { return titleScrollViewColor_; }
    void setTitleScrollViewColor(const Ref<UIColor>& color);

    // Made on first use.
    Ref<UIView> contentView();
    Ref<UIScrollView> titleScrollView();
    Ref<UICollectionView> contentScrollView();

    std::int64_t selectIndex() const { return selectIndex_; }
    // Stores the index and, once the titles exist, runs selectedIndexBlock
    // and selects that title as a tap does. An index past the titles is
    // refused.
    void setSelectIndex(std::int64_t index);
    std::int64_t selIndex() const { return selIndex_; }
    void setSelectedIndexBlock(std::function<void(std::int64_t)> block) { selectedIndexBlock_ = std::move(block); }

    bool isfullScreen() const { return isfullScreen_; }
    void setIsfullScreen(bool on);
    bool isInNewGuessDetail() const { return isInNewGuessDetail_; }
    void setIsInNewGuessDetail(bool on) { isInNewGuessDetail_ = on; }
    bool isHHot() const { return isHHot_; }
    void setIsHHot(bool on) { isHHot_ = on; }
    virtual bool isHot() { return false; }

    void setUpContentViewFrame(const std::function<void(UIView& contentView)>& block);
    void setUpContentAllViewFrame(const std::function<void(UIView& contentView, UICollectionView& pages)>& block);

    // Rebuilds the bar from the current children and selects selectIndex
    // again. Refused without children.
    void refreshDisplay();

    // ---- effects ----
    using TitleEffectBlock = std::function<void(Ref<UIColor>& titleScrollViewColor, Ref<UIColor>& norColor,
                                                Ref<UIColor>& selColor, Ref<UIFont>& titleFont, double& titleHeight,
                                                double& titleWidth)>;
    using TitleGradientBlock =
        std::function<void(std::uint64_t& titleColorGradientStyle, Ref<UIColor>& startColor, Ref<UIColor>& endColor)>;
    using TitleScaleBlock = std::function<void(double& titleScale)>;
    using UnderLineBlock = std::function<void(bool& isDelayScroll, double& underLineH, Ref<UIColor>& underLineColor,
                                              bool& isUnderLineEqualTitleWidth)>;
    using UnderLineImageBlock =
        std::function<void(bool& isDelayScroll, double& underLineH, Ref<UIColor>& underLineColor,
                           bool& isUnderLineEqualTitleWidth, Ref<UIImage>& underLineImg)>;
    using CoverBlock = std::function<void(Ref<UIColor>& coverColor, double& coverCornerRadius)>;

    void setUpTitleEffect(const TitleEffectBlock& block);
    void setUpTitleGradient(const TitleGradientBlock& block);
    void setUpTitleScale(const TitleScaleBlock& block);
    void setUpUnderLineEffect(const UnderLineBlock& block);
    void setUpUnderLineWithUnderLineImageEffect(const UnderLineImageBlock& block);
    void setUpCoverEffect(const CoverBlock& block);

    bool isShowTitleGradient() const { return isShowTitleGradient_; }
    std::uint64_t titleColorGradientStyle() const { return titleColorGradientStyle_; }
    bool isShowTitleScale() const { return isShowTitleScale_; }
    // Refused while the underline is on.
    void setIsShowTitleScale(bool on);
    double titleScale() const { return titleScale_; }
    bool isShowUnderLine() const { return isShowUnderLine_; }
    // Refused while scaling is on.
    void setIsShowUnderLine(bool on);
    bool isShowTitleCover() const { return isShowTitleCover_; }
    double underLineH() const { return underLineH_; }
    bool isUnderLineEqualTitleWidth() const { return isUnderLineEqualTitleWidth_; }
    bool isDelayScroll() const { return isDelayScroll_; }
    const Ref<UIColor>& underLineColor() const { return underLineColor_; }
    const Ref<UIColor>& coverColor() const { return coverColor_; }
    double coverCornerRadius() const { return coverCornerRadius_; }
    // Made on first use, added to the title bar; null while the effect is off.
    Ref<UIImageView> underLine();
    Ref<UIView> coverView();
    // RGB of the normal and selected colours, 0 to 1.
    double startR() const { return start_[0]; }
    double startG() const { return start_[1]; }
    double startB() const { return start_[2]; }
    double endR() const { return end_[0]; }
    double endG() const { return end_[1]; }
    double endB() const { return end_[2]; }
    // The components as a 1 × 1 bitmap stores them (whole bytes / 255).
    static void getRGBComponents(double components[3], const Ref<UIColor>& color);

    // ---- working state ----
    double lastOffsetX() const { return lastOffsetX_; }
    bool isClickTitle() const { return isClickTitle_; }
    bool isAniming() const { return isAniming_; }
    bool isInitial() const { return isInitial_; }

    // ---- steps ----
    void titleClick(const Ref<OVMenuLabel>& label);
    void selectLabel(const Ref<OVMenuLabel>& label);
    // Measures the titles and computes titleMargin; false (logged) when a
    // child has no title.
    bool setUpTitleWidth();
    void setUpAllTitle();
    void setLabelTitleCenter(const Ref<OVMenuLabel>& label);
    void setUpTitleColorGradientWithOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                           const Ref<OVMenuLabel>& leftLabel);
    void setUpTitleScaleWithOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                   const Ref<OVMenuLabel>& leftLabel);
    void setUpUnderLineOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel, const Ref<OVMenuLabel>& leftLabel);
    void setUpCoverOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel, const Ref<OVMenuLabel>& leftLabel);
    double widthDeltaWithRightLabel(const Ref<OVMenuLabel>& rightLabel, const Ref<OVMenuLabel>& leftLabel);
    void followLabels(const Ref<UIView>& marker, double offsetX, const Ref<OVMenuLabel>& rightLabel,
                      const Ref<OVMenuLabel>& leftLabel);
    void setUpUnderLine(const Ref<OVMenuLabel>& label);
    void setUpCoverView(const Ref<OVMenuLabel>& label);

    // ---- UIKit ----
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

private:
    void initial();
    // Logs a refused misuse.
    static void refuse(const std::string& name, const std::string& reason);
    bool fillStyleAllowed() const;
    bool widthsFollowText() const { return titleColorGradientStyle_ == 1 || titleWidth_ == 0; }
    void postSelection(std::int64_t index, bool repeatTap);
    CGSize textSize(const std::string& text);

    Ref<UIColor> norColor_;
    Ref<UIColor> selColor_;
    Ref<UIFont> titleFont_;
    double titleHeight_ = 0;
    double titleWidth_ = 0;
    double titleMargin_ = 0;
    std::vector<double> titleWidths_;
    std::vector<Ref<OVMenuLabel>> titleLabels_;
    Ref<UIColor> titleScrollViewColor_;
    Weak<UIView> contentView_;
    Weak<UIScrollView> titleScrollView_;
    Weak<UICollectionView> contentScrollView_;
    std::int64_t selectIndex_ = 0;
    std::int64_t selIndex_ = 0;
    std::function<void(std::int64_t)> selectedIndexBlock_;
    bool isfullScreen_ = false;
    bool isInNewGuessDetail_ = false;
    bool isHHot_ = false;

    double lastOffsetX_ = 0;
    bool isClickTitle_ = false;
    bool isAniming_ = false;
    bool isInitial_ = false;

    bool isShowTitleGradient_ = false;
    std::uint64_t titleColorGradientStyle_ = 0;
    double start_[3] = {0, 0, 0};
    double end_[3] = {0, 0, 0};
    bool isShowTitleScale_ = false;
    double titleScale_ = 0;
    bool isShowUnderLine_ = false;
    Weak<UIImageView> underLine_;
    Ref<UIColor> underLineColor_;
    Weak<UIImage> underLineImg_;
    double underLineH_ = 0;
    bool isUnderLineEqualTitleWidth_ = false;
    bool isDelayScroll_ = false;
    bool isShowTitleCover_ = false;
    Weak<UIView> coverView_;
    Ref<UIColor> coverColor_;
    double coverCornerRadius_ = 0;
};

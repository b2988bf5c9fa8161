/*
 * Builds a title label per child controller, keeps the title bar and the paged collection view on
 * the same page, and draws the selection effects. A tap goes through titleClick, which moves the
 * pages at once; a swipe goes through scrollViewDidScroll, which blends the effects by offset, and
 * ends in scrollViewDidEndDecelerating, which settles on a page. Both paths meet in selectLabel
 * for the looks and postSelection for the notifications. They share lastOffsetX_, the offset the
 * effects last followed, and selIndex_, the page last selected. Widths must be measured by
 * setUpTitleWidth before setUpAllTitle lays out text-wide titles.
 */
#include "container/OVMenuDisplayVC.h"

#include <algorithm>
#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "container/OVMenuLabel.h"
#include "container/OVMenuLayout.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIColor.h"
#include "uikit/UIDevice.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/TextMetrics.h"

namespace {
CGFloat menuScreenWidth() { return UIScreen::mainScreen()->bounds().width(); }
CGFloat menuScreenHeight() { return UIScreen::mainScreen()->bounds().height(); }
constexpr double kMenuDefaultTitleHeight = 40;
constexpr double kMenuMinimumMargin = 20;
constexpr double kMenuDefaultScale = 1.3;
constexpr double kMenuDefaultUnderLineHeight = 2;
constexpr CGFloat kMenuStatusBarHeight = 20;
constexpr CGFloat kMenuBarsHeight = 64;
}  // namespace

OVMenuDisplayVC::OVMenuDisplayVC() { initial(); }

void OVMenuDisplayVC::initial() {
    titleHeight_ = kMenuDefaultTitleHeight;
    // The page cells set their own table insets; an automatic adjustment by UIKit would come on
    // top of them.
    setAutomaticallyAdjustsScrollViewInsets(false);
}

// Only logs: the caller has to return or restore the old value itself.
void OVMenuDisplayVC::refuse(const std::string& name, const std::string& reason) {
    Log::error("menu-display", name + ": " + reason + " (refused)");
}

// ---- configuration ----

Ref<UIColor> OVMenuDisplayVC::norColor() {
    // Goes through the setter so that start_ is filled along with the default colour; the swipe
    // blend reads start_, not the colour.
    if (!norColor_) setNorColor(UIColor::blackColor());
    return norColor_;
}

void OVMenuDisplayVC::setNorColor(const Ref<UIColor>& color) {
    norColor_ = color;
    getRGBComponents(start_, color);
}

Ref<UIColor> OVMenuDisplayVC::selColor() {
    if (!selColor_) setSelColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
    return selColor_;
}

void OVMenuDisplayVC::setSelColor(const Ref<UIColor>& color) {
    selColor_ = color;
    getRGBComponents(end_, color);
}

Ref<UIFont> OVMenuDisplayVC::titleFont() {
    if (!titleFont_) titleFont_ = UIFont::systemFontOfSize(15);
    return titleFont_;
}

void OVMenuDisplayVC::setTitleScrollViewColor(const Ref<UIColor>& color) {
    titleScrollViewColor_ = color;
    titleScrollView()->setBackgroundColor(color);
}

void OVMenuDisplayVC::getRGBComponents(double components[3], const Ref<UIColor>& color) {
    CGFloat rgba[4] = {0, 0, 0, 0};
    if (color) color->getRed(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    // A 1 × 1 bitmap with premultiplied alpha holds whole bytes.
    for (int i = 0; i < 3; ++i) {
        // Full red at alpha 0.5 gives 0.5 × 255 = 127.5, rounded to 128, so the component is 128 /
        // 255, about 0.502. A null colour gives 0 throughout.
        const double byte = std::round(std::clamp(rgba[i] * rgba[3], 0.0, 1.0) * 255);
        components[i] = static_cast<float>(byte / 255.0f);
    }
}

// Held weakly, as the view tree owns the view; once it has no owner left, the next call makes a
// new one. The other lazily made views work the same way.
Ref<UIView> OVMenuDisplayVC::contentView() {
    if (auto existing = contentView_.lock()) return existing;
    auto root = view();  // loading may make it
    if (auto existing = contentView_.lock()) return existing;
    auto content = New<UIView>();
    root->addSubview(content);
    contentView_ = content;
    return content;
}

Ref<UIScrollView> OVMenuDisplayVC::titleScrollView() {
    if (auto existing = titleScrollView_.lock()) return existing;
    auto bar = New<UIScrollView>();
    bar->setScrollsToTop(false);
    bar->setBackgroundColor(titleScrollViewColor_ ? titleScrollViewColor_ : UIColor::whiteColor());
    // Stored before contentView(), which may load the controller's view: a viewDidLoad that asks
    // for the title bar then gets this one and makes no second.
    titleScrollView_ = bar;
    contentView()->addSubview(bar);
    return bar;
}

Ref<UICollectionView> OVMenuDisplayVC::contentScrollView() {
    if (auto existing = contentScrollView_.lock()) return existing;
    auto pages = New<UICollectionView>(CGRect(), New<OVMenuLayout>());
    pages->setPagingEnabled(true);
    pages->setShowsHorizontalScrollIndicator(false);
    pages->setBounces(false);
    pages->setScrollsToTop(false);
    auto self = selfRef<OVMenuDisplayVC>();
    pages->setDelegate(Weak<UICollectionViewDelegate>(self));
    pages->setDataSource(Weak<UICollectionViewDataSource>(self));
    pages->registerClass<UICollectionViewCell>(kContentCellIdentifier);
    pages->setBackgroundColor(view()->backgroundColor());
    contentScrollView_ = pages;
    contentView()->insertSubviewBelow(pages, titleScrollView());
    return pages;
}

void OVMenuDisplayVC::setIsfullScreen(bool on) {
    isfullScreen_ = on;
    contentView()->setFrame(CGRect{0, 0, menuScreenWidth(), menuScreenHeight()});
}

void OVMenuDisplayVC::setUpContentViewFrame(const std::function<void(UIView&)>& block) {
    if (block) block(*contentView());
}

void OVMenuDisplayVC::setUpContentAllViewFrame(const std::function<void(UIView&, UICollectionView&)>& block) {
    if (block) block(*contentView(), *contentScrollView());
}

// ---- building ----

CGSize OVMenuDisplayVC::textSize(const std::string& text) { return TextMetrics::sizeOfText(text, titleFont()); }

// Measures the children in order, so titleWidths_[i] belongs to child i; a child without a title
// empties the list again, and callers then build no titles.
bool OVMenuDisplayVC::setUpTitleWidth() {
    titleWidths_.clear();
    double total = 0;
    for (const auto& child : childViewControllers()) {
        if (child->title().empty()) {
            refuse("OVMenuDisplayVCException", "没有设置Controller.title属性，应该把子标题保存到对应子控制器中");
            titleWidths_.clear();
            return false;
        }
        const double width = textSize(child->title()).width;
        titleWidths_.push_back(width);
        total += width;
    }
    const double sw = menuScreenWidth();
    if (total > sw) {
        titleMargin_ = kMenuMinimumMargin;
    } else {
        // Spreads the free width over the gaps, one more than there are titles: on a 375 wide
        // screen three titles of 60 leave 195, and 195 / 4 gives 48.75. Three of 120 would get
        // 3.75, so 20 applies.
        titleMargin_ = std::max(kMenuMinimumMargin, (sw - total) / (static_cast<double>(titleWidths_.size()) + 1));
    }
    titleScrollView()->setContentInset(UIEdgeInsets{0, 0, 0, titleMargin_});
    return true;
}

void OVMenuDisplayVC::setUpAllTitle() {
    for (const auto& label : titleLabels_) label->removeFromSuperview();
    titleLabels_.clear();
    const auto& children = childViewControllers();
    // Measured widths count only if they match the children one to one; otherwise each title gets
    // titleWidth_, side by side without margins.
    const bool followText = widthsFollowText() && titleWidths_.size() == children.size();
    auto bar = titleScrollView();
    Weak<OVMenuDisplayVC> weak = weakSelf<OVMenuDisplayVC>();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto label = New<OVMenuLabel>();
        label->setTag(static_cast<std::int64_t>(i));
        label->setTextColor(norColor());
        label->setFont(titleFont());
        label->setText(children[i]->title());
        double x, width;
        if (followText) {
            width = static_cast<float>(titleWidths_[i]);
            // Each title starts one margin after the end of the one before: with a margin of 20
            // and widths 60 and 80 at normal scale, they start at 20 and 100.
            x = (titleLabels_.empty() ? 0 : titleLabels_.back()->frame().maxX()) + titleMargin_;
        } else {
            width = titleWidth_;
            x = static_cast<double>(i) * titleWidth_;
        }
        label->setFrame(CGRect{x, 0, width, titleHeight_});
        Weak<OVMenuLabel> weakLabel = label;
        // The label owns its recognizer and this controller owns the label, so strong references
        // in the block would keep them all alive; a tap that comes after either is gone does
        // nothing.
        label->addGestureRecognizer(New<UITapGestureRecognizer>([weak, weakLabel](UIGestureRecognizer& tap) {
            auto self = weak.lock();
            auto tapped = weakLabel.lock();
            if (self && tapped && tap.state() == UIGestureRecognizerState::Recognized) self->titleClick(tapped);
        }));
        titleLabels_.push_back(label);
        bar->addSubview(label);
        if (static_cast<std::int64_t>(i) == selectIndex_) titleClick(label);
    }
    bar->setContentSize(CGSize{titleLabels_.empty() ? 0 : titleLabels_.back()->frame().maxX(), 0});
    bar->setShowsHorizontalScrollIndicator(false);
    contentScrollView()->setContentSize(
        CGSize{static_cast<double>(children.size()) * menuScreenWidth(), 0});
}

void OVMenuDisplayVC::refreshDisplay() {
    if (childViewControllers().empty()) {
        refuse("ov_ERROR", "请确定添加了所有子控制器");
        return;
    }
    // Fewer pages than before: the last one stays selected rather than none.
    selectIndex_ = std::min(selectIndex_, static_cast<std::int64_t>(childViewControllers().size()) - 1);
    // Cleared before the reload, so an offset change during it finds no titles and
    // scrollViewDidScroll returns at once.
    for (const auto& label : titleLabels_) label->removeFromSuperview();
    titleLabels_.clear();
    contentScrollView()->reloadData();
    if (widthsFollowText() && !setUpTitleWidth()) return;
    setUpAllTitle();
    // The click inside setUpAllTitle came before the bar's new content size was set, so this
    // second selection centres the title within the right limit; it also runs selectedIndexBlock_.
    setSelectIndex(selectIndex_);
}

// ---- selecting ----

void OVMenuDisplayVC::setSelectIndex(std::int64_t index) {
    // Until titles exist, an index of 0 or more is stored unchecked; refreshDisplay later lowers
    // one that is too high, and the first layout refuses it here.
    if (index < 0 || (!titleLabels_.empty() && index >= static_cast<std::int64_t>(titleLabels_.size()))) {
        refuse("_ERROR", "选中控制器的角标越界");
        return;
    }
    selectIndex_ = index;
    if (titleLabels_.empty()) return;
    // The block runs before titleClick, so before the new page is shown and before observers are
    // notified.
    if (selectedIndexBlock_) selectedIndexBlock_(index);
    titleClick(titleLabels_[static_cast<std::size_t>(index)]);
}

void OVMenuDisplayVC::postSelection(std::int64_t index, bool repeatTap) {
    const auto& children = childViewControllers();
    if (index < 0 || index >= static_cast<std::int64_t>(children.size())) return;
    auto child = children[static_cast<std::size_t>(index)];
    child->view();  // the page's view is loaded when it is selected
    auto& center = NSNotificationCenter::defaultCenter();
    center.post(kClickOrScrollDidFinishNote, child);
    if (repeatTap) center.post(kRepeatClickTitleNote, child);
}

void OVMenuDisplayVC::titleClick(const Ref<OVMenuLabel>& label) {
    if (!label) return;
    // While this is set, followLabels leaves the underline and the cover alone; selectLabel places
    // them, and the jump of the offset below must not shift them again.
    isClickTitle_ = true;
    const std::int64_t i = label->tag();
    selectLabel(label);
    const double x = static_cast<double>(i) * menuScreenWidth();
    contentScrollView()->setContentOffset(CGPoint{x, 0});
    lastOffsetX_ = x;
    // selIndex_ must change after this line: the comparison needs the page selected before.
    postSelection(i, i == selIndex_);
    selIndex_ = i;
    isClickTitle_ = false;
}

void OVMenuDisplayVC::selectLabel(const Ref<OVMenuLabel>& label) {
    for (const auto& other : titleLabels_) {
        if (other == label) continue;
        if (isShowTitleGradient_) other->setTransform(CGAffineTransform::identity());
        other->setTextColor(norColor());
        if (isShowTitleGradient_ && titleColorGradientStyle_ == 1) {
            other->setFillColor(norColor());
            other->setProgress(1);
        }
    }
    if (isShowTitleScale_) {
        const double scale = titleScale_ == 0 ? kMenuDefaultScale : titleScale_;
        label->setTransform(CGAffineTransform::makeScale(scale, scale));
    }
    label->setTextColor(selColor());
    setLabelTitleCenter(label);
    if (isShowUnderLine_) setUpUnderLine(label);
    if (isShowTitleCover_) setUpCoverView(label);
}

void OVMenuDisplayVC::setLabelTitleCenter(const Ref<OVMenuLabel>& label) {
    const double sw = menuScreenWidth();
    auto bar = titleScrollView();
    // Puts the title in the middle of the screen as far as the ends allow. On a 375 wide screen a
    // centre at 300 asks for 112.5; with a content width of 420 and a margin of 20 the limit is
    // 420 - 375 + 20 = 65, so the bar stops there.
    const double offset = std::max(0.0, label->center().x - sw * 0.5);
    const double limit = std::max(0.0, bar->contentSize().width - sw + titleMargin_);
    bar->setContentOffset(CGPoint{std::min(offset, limit), 0}, true);
}

// ---- pages ----

NSInteger OVMenuDisplayVC::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(childViewControllers().size());
}

Ref<UICollectionViewCell> OVMenuDisplayVC::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                               const NSIndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kContentCellIdentifier, indexPath);
    auto content = cell->contentView();
    // A reused cell still holds the page it showed last. The loop runs over a copy because
    // removing a view changes the list of subviews.
    for (const auto& sub : std::vector<Ref<UIView>>(content->subviews())) sub->removeFromSuperview();
    const auto& children = childViewControllers();
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (row >= children.size()) return cell;
    auto child = children[row];
    auto page = child->view();
    page->setFrame(CGRect{0, 0, collectionView.bounds().width(), collectionView.bounds().height()});
    // Only in full screen do the pages run behind the title bar, so only there must a table start
    // below it. Pages that are not table views get no inset.
    const double top = isfullScreen_ ? titleScrollView()->frame().maxY() : 0;
    const double bottom = tabBarController() ? 49 : 0;
    if (auto table = std::dynamic_pointer_cast<UITableView>(page)) table->setContentInset(UIEdgeInsets{top, 0, bottom, 0});
    content->addSubview(page);
    return cell;
}

void OVMenuDisplayVC::scrollViewDidScroll(UIScrollView& scrollView) {
    // The settling animation is left out: scrollViewDidEndDecelerating has already put the effects
    // at the target page.
    if (isAniming_ || titleLabels_.empty()) return;
    const double x = scrollView.contentOffset().x;
    const double sw = menuScreenWidth();
    // At offset 562.5 on a 375 wide screen the quotient is 1.5: title 1 is the left one and title
    // 2 the right one. The last page has no right title.
    const auto leftIndex = static_cast<std::int64_t>(x / sw);
    // The quotient is cut towards 0, so a small negative offset would pass as page 0; hence the
    // test of x itself.
    if (x < 0 || leftIndex >= static_cast<std::int64_t>(titleLabels_.size())) return;
    auto left = titleLabels_[static_cast<std::size_t>(leftIndex)];
    auto right = leftIndex + 1 < static_cast<std::int64_t>(titleLabels_.size())
                     ? titleLabels_[static_cast<std::size_t>(leftIndex + 1)]
                     : nullptr;
    setUpTitleScaleWithOffset(x, right, left);
    // With isDelayScroll_ the underline stays put during the swipe and moves when selectLabel runs
    // at the end.
    if (!isDelayScroll_) setUpUnderLineOffset(x, right, left);
    setUpCoverOffset(x, right, left);
    setUpTitleColorGradientWithOffset(x, right, left);
    // Comes last because the markers and the glyph fill need the offset of the previous call.
    lastOffsetX_ = x;
}

void OVMenuDisplayVC::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (titleLabels_.empty()) return;
    const double x = scrollView.contentOffset().x;
    const double sw = menuScreenWidth();
    const auto pageWidth = static_cast<std::int64_t>(sw);
    if (pageWidth <= 0) return;
    const double r = static_cast<double>(static_cast<std::int64_t>(x) % pageWidth);
    double target = x;
    // Half a page or more goes on to the next page; less goes back.
    if (r >= sw * 0.5) {
        // At 570 on a 375 wide screen r is 195, past 187.5, so the target is 570 + 180 = 750, page
        // 2; at 560 r is 185 and the target is 375, page 1.
        target = x + (sw - r);
    } else if (r > 0) {
        target = x - r;
    }
    if (target != x) {
        isAniming_ = true;
        scrollView.setContentOffset(CGPoint{target, scrollView.contentOffset().y}, true);
    }
    const auto last = static_cast<std::int64_t>(titleLabels_.size()) - 1;
    const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(target / sw), 0, last);
    // Calls selectLabel and not titleClick, which would set the offset at once and break off the
    // settling animation.
    selectLabel(titleLabels_[static_cast<std::size_t>(i)]);
    postSelection(i, false);
    // A later tap on this title is then a repeat tap.
    selIndex_ = i;
}

void OVMenuDisplayVC::scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {
    if (&scrollView == contentScrollView_.lock().get()) isAniming_ = false;
}

// ---- life cycle ----

void OVMenuDisplayVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (isInitial_ || childViewControllers().empty()) return;
    if (widthsFollowText() && !setUpTitleWidth()) return;
    setUpAllTitle();
}

void OVMenuDisplayVC::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    if (isInitial_) return;
    // A layout pass before the first appearance builds the titles first.
    if (titleLabels_.empty() && !childViewControllers().empty()) {
        if (!widthsFollowText() || setUpTitleWidth()) setUpAllTitle();
    }
    // Set before the work below, so that a layout pass it sets off returns at the check above; the
    // frames are laid out once.
    isInitial_ = true;
    setSelectIndex(selectIndex_);
    auto nav = navigationController();
    const double top = nav && nav->isNavigationBarHidden() ? kMenuStatusBarHeight : kMenuBarsHeight;
    const double sw = menuScreenWidth(), sh = menuScreenHeight();
    auto content = contentView();
    auto bar = titleScrollView();
    auto pages = contentScrollView();
    if (isfullScreen_) {
        // The pages fill the whole content and the bar lies over them: below a visible navigation
        // bar, at the default height, it spans 64 to 104.
        content->setFrame(CGRect{0, 0, sw, sh});
        bar->setFrame(CGRect{0, top, sw, titleHeight_});
        pages->setFrame(content->bounds());
        return;
    }
    // A frame with a height, such as one given through setUpContentViewFrame, is kept; only a
    // height of 0 gets the default.
    if (content->frame().height() == 0) content->setFrame(CGRect{0, top, sw, sh - top});
    bar->setFrame(CGRect{0, 0, sw, titleHeight_});
    // Compared as numbers, since as text "10" would sort before "8"; std::stod reads "10.3.1" as
    // 10.3.
    if (std::stod(UIDevice::currentDevice()->systemVersion()) >= 8.0) {
        makeConstraints(pages, [&](ConstraintMaker& make) {
            make.left().right().bottom().equalTo(content);
            make.top().equalTo(bar->layoutBottom());
        });
    } else {
        double height = content->frame().height() - bar->frame().maxY();
        if (isInNewGuessDetail_) height = static_cast<float>(sh - (isHHot_ ? 80 : 170) - 40 - 49);
        pages->setFrame(CGRect{0, bar->frame().maxY(), sw, height});
    }
}

// ---- effects: configuration ----

bool OVMenuDisplayVC::fillStyleAllowed() const { return !(titleColorGradientStyle_ == 1 && titleWidth_ > 0); }

void OVMenuDisplayVC::setUpTitleEffect(const TitleEffectBlock& block) {
    if (!block) return;
    Ref<UIColor> barColor, normal, selected;
    Ref<UIFont> font;
    const double oldWidth = titleWidth_;
    // Height and width come in with their present values, so a block that leaves them alone keeps
    // them; the colours and the font come in null.
    block(barColor, normal, selected, font, titleHeight_, titleWidth_);
    if (normal) setNorColor(normal);
    if (selected) setSelColor(selected);
    if (barColor) titleScrollViewColor_ = barColor;
    titleFont_ = font;
    if (!fillStyleAllowed()) {
        refuse("_ERROR", "标题颜色填充不需要设置标题宽度");
        titleWidth_ = oldWidth;
    }
}

void OVMenuDisplayVC::setUpTitleGradient(const TitleGradientBlock& block) {
    isShowTitleGradient_ = true;
    if (!block) return;
    Ref<UIColor> start, end;
    const auto oldStyle = titleColorGradientStyle_;
    block(titleColorGradientStyle_, start, end);
    if (start) setNorColor(start);
    if (end) setSelColor(end);
    if (!fillStyleAllowed()) {
        refuse("_ERROR", "标题颜色填充不需要设置标题宽度");
        titleColorGradientStyle_ = oldStyle;
    }
}

void OVMenuDisplayVC::setUpTitleScale(const TitleScaleBlock& block) {
    // Scaling and the underline exclude each other: the one switched on first stays, and the other
    // is refused without running its block.
    if (isShowUnderLine_) {
        refuse("_Error", "当前框架下标和字体缩放不能一起用");
        return;
    }
    isShowTitleScale_ = true;
    if (block) block(titleScale_);
}

void OVMenuDisplayVC::setUpUnderLineEffect(const UnderLineBlock& block) {
    if (isShowTitleScale_) {
        refuse("_Error", "当前框架下标和字体缩放不能一起用");
        return;
    }
    isShowUnderLine_ = true;
    if (!block) return;
    Ref<UIColor> color;
    block(isDelayScroll_, underLineH_, color, isUnderLineEqualTitleWidth_);
    underLineColor_ = color;
}

void OVMenuDisplayVC::setUpUnderLineWithUnderLineImageEffect(const UnderLineImageBlock& block) {
    if (isShowTitleScale_) {
        refuse("_Error", "当前框架下标和字体缩放不能一起用");
        return;
    }
    isShowUnderLine_ = true;
    if (!block) return;
    Ref<UIColor> color;
    Ref<UIImage> image;
    block(isDelayScroll_, underLineH_, color, isUnderLineEqualTitleWidth_, image);
    underLineColor_ = color;
    // Held weakly, so another owner must keep the image until underLine() hands it to the image
    // view.
    underLineImg_ = image;
}

void OVMenuDisplayVC::setUpCoverEffect(const CoverBlock& block) {
    isShowTitleCover_ = true;
    if (!block) return;
    Ref<UIColor> color;
    block(color, coverCornerRadius_);
    if (color) coverColor_ = color;
}

void OVMenuDisplayVC::setIsShowTitleScale(bool on) {
    if (isShowUnderLine_ && on) {
        refuse("OVMenuDisplayVCException", "字体放大效果和角标不能同时使用。");
        return;
    }
    isShowTitleScale_ = on;
}

void OVMenuDisplayVC::setIsShowUnderLine(bool on) {
    if (isShowTitleScale_ && on) {
        refuse("OVMenuDisplayVCException", "字体放大效果和角标不能同时使用。");
        return;
    }
    isShowUnderLine_ = on;
}

Ref<UIImageView> OVMenuDisplayVC::underLine() {
    if (!isShowUnderLine_) return nullptr;
    if (auto existing = underLine_.lock()) return existing;
    auto line = New<UIImageView>();
    // Colour and image are read only when the line is made; later settings do not reach an
    // existing one.
    line->setBackgroundColor(underLineColor_ ? underLineColor_ : UIColor::redColor());
    line->setImage(underLineImg_.lock());
    titleScrollView()->addSubview(line);
    underLine_ = line;
    return line;
}

Ref<UIView> OVMenuDisplayVC::coverView() {
    if (!isShowTitleCover_) return nullptr;
    if (auto existing = coverView_.lock()) return existing;
    auto cover = New<UIView>();
    cover->setBackgroundColor(coverColor_ ? coverColor_ : UIColor::lightGrayColor());
    cover->layer()->setCornerRadius(coverCornerRadius_);
    // At index 0 the cover lies behind the titles. It stays in the bar when refreshDisplay
    // replaces the labels, as the underline does.
    titleScrollView()->insertSubview(cover, 0);
    coverView_ = cover;
    return cover;
}

// ---- effects: following the offset ----

namespace {
// How far the swipe has gone from the left label's page towards the right one.
double menuSwipeFraction(double offsetX, const Ref<OVMenuLabel>& left) {
    // The label's tag is its page: offset 562.5 on a 375 wide screen with left title 1 gives 1.5 -
    // 1 = 0.5.
    return offsetX / menuScreenWidth() - static_cast<double>(left->tag());
}
}  // namespace

void OVMenuDisplayVC::setUpTitleColorGradientWithOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                                        const Ref<OVMenuLabel>& leftLabel) {
    if (!isShowTitleGradient_ || !leftLabel) return;
    const double f = menuSwipeFraction(offsetX, leftLabel);
    if (titleColorGradientStyle_ == 0) {
        // Runs from normal at 0 to selected at 1. At a quarter of the swipe the right title is 25%
        // and the left one 75% of the way to selected.
        auto blend = [&](double t) {
            return UIColor::colorWithRed(start_[0] + t * (end_[0] - start_[0]), start_[1] + t * (end_[1] - start_[1]),
                                         start_[2] + t * (end_[2] - start_[2]), 1);
        };
        if (rightLabel) rightLabel->setTextColor(blend(f));
        leftLabel->setTextColor(blend(1 - f));
    } else if (titleColorGradientStyle_ == 1 && offsetX != lastOffsetX_) {
        if (rightLabel) {
            rightLabel->setTextColor(norColor());
            rightLabel->setFillColor(selColor());
            rightLabel->setProgress(f);
        }
        leftLabel->setTextColor(selColor());
        leftLabel->setFillColor(norColor());
        leftLabel->setProgress(f);
    }
}

void OVMenuDisplayVC::setUpTitleScaleWithOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                                const Ref<OVMenuLabel>& leftLabel) {
    if (!isShowTitleScale_ || !leftLabel) return;
    const double f = menuSwipeFraction(offsetX, leftLabel);
    // The part above normal size: 0.3 by default, so a quarter of the way the left title is at 1 +
    // 0.75 × 0.3 = 1.225 and the right one at 1.075.
    const double d = titleScale_ == 0 ? kMenuDefaultScale - 1 : titleScale_ - 1;
    const double leftScale = 1 + (1 - f) * d, rightScale = 1 + f * d;
    leftLabel->setTransform(CGAffineTransform::makeScale(leftScale, leftScale));
    if (rightLabel) rightLabel->setTransform(CGAffineTransform::makeScale(rightScale, rightScale));
}

double OVMenuDisplayVC::widthDeltaWithRightLabel(const Ref<OVMenuLabel>& rightLabel,
                                                 const Ref<OVMenuLabel>& leftLabel) {
    const double right = rightLabel ? textSize(rightLabel->text()).width : 0;
    const double left = leftLabel ? textSize(leftLabel->text()).width : 0;
    return right - left;
}

void OVMenuDisplayVC::setUpUnderLineOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                           const Ref<OVMenuLabel>& leftLabel) {
    followLabels(underLine(), offsetX, rightLabel, leftLabel);
}

void OVMenuDisplayVC::setUpCoverOffset(double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                       const Ref<OVMenuLabel>& leftLabel) {
    followLabels(coverView(), offsetX, rightLabel, leftLabel);
}

// Moves and stretches a marker (underline or cover) between two titles in
// step with the page offset, unless a title tap moves it.
void OVMenuDisplayVC::followLabels(const Ref<UIView>& marker, double offsetX, const Ref<OVMenuLabel>& rightLabel,
                                   const Ref<OVMenuLabel>& leftLabel) {
    if (isClickTitle_ || !leftLabel || !marker) return;
    const double sw = menuScreenWidth();
    const double dx = offsetX - lastOffsetX_;
    CGRect f = marker->frame();
    // Adds one step to the marker's present frame. With titles at 20 and 100, 60 and 80 wide, a
    // step of 75 on a 375 wide screen is a fifth: the width grows by 4 and the origin moves by 16.
    // Swiping back makes dx negative.
    f.size.width += widthDeltaWithRightLabel(rightLabel, leftLabel) * dx / sw;
    const double rightX = rightLabel ? rightLabel->frame().origin.x : 0;
    f.origin.x += (rightX - leftLabel->frame().origin.x) * dx / sw;
    marker->setFrame(f);
}

void OVMenuDisplayVC::setUpUnderLine(const Ref<OVMenuLabel>& label) {
    auto line = underLine();
    if (!line || !label) return;
    const double w = textSize(label->text()).width;
    const double h = underLineH_ == 0 ? kMenuDefaultUnderLineHeight : underLineH_;
    CGRect f = line->frame();
    f.origin.y = label->frame().height() - h;
    f.size.height = h;
    line->setFrame(f);
    const double width = isUnderLineEqualTitleWidth_ ? w : label->frame().width();
    const double centerX = label->center().x;
    auto place = [line, width, centerX] {
        CGRect g = line->frame();
        g.size.width = width;
        g.origin.x = centerX - width * 0.5;
        line->setFrame(g);
    };
    // A new line has its origin at 0 and is placed at once, so it does not slide in from the left
    // edge.
    if (line->frame().origin.x != 0) {
        UIView::animateWithDuration(kPlacementDuration, place);
    } else {
        place();
    }
}

void OVMenuDisplayVC::setUpCoverView(const Ref<OVMenuLabel>& label) {
    auto cover = coverView();
    if (!cover || !label) return;
    const CGSize text = textSize(label->text());
    CGRect f = cover->frame();
    // Text 18 high gives a cover 28 high, which in a 40 high label starts at 6.
    f.origin.y = (label->frame().height() - (text.height + 10)) * 0.5;
    f.size.height = text.height + 10;
    cover->setFrame(f);
    const double width = text.width + 10;
    // Text width plus 10, started 5 before the label, leaves 5 on each side when the label is as
    // wide as its text.
    const double x = label->frame().origin.x - 5;
    auto place = [cover, width, x] {
        CGRect g = cover->frame();
        g.size.width = width;
        g.origin.x = x;
        cover->setFrame(g);
    };
    if (cover->frame().origin.x != 0) {
        UIView::animateWithDuration(kPlacementDuration, place);
    } else {
        place();
    }
}

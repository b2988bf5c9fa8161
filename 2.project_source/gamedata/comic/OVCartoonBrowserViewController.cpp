/*
 * Adds chapter buttons and a page slider to the photo browser's toolbar. The controls are created
 * on first use and put into the bar during layout. Button taps are passed to the owner's blocks,
 * while slider moves are turned into a page index here. In the other direction the owner calls
 * showSliderAtPage to keep the slider in step with the page on show.
 */
#include "gamedata/comic/OVCartoonBrowserViewController.h"

#include <cmath>

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISlider.h"
#include "uikit/UIToolbar.h"

const Ref<UIBarButtonItem>& OVCartoonBrowserViewController::preChapter() {
    if (!preChapter_) {
        // The browser owns the button, so the handler holds the browser weakly; a strong capture
        // would make a cycle and keep both alive.
        Weak<OVCartoonBrowserViewController> weak = weakSelf<OVCartoonBrowserViewController>();
        preChapter_ = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("cartoon_pre_chapter.png"),
                                           UIBarButtonItemStyle::Plain, Weak<NSObject>(weak), [weak](UIBarButtonItem&) {
                                               if (auto browser = weak.lock()) browser->preChapterClick();
                                           });
        preChapter_->setAccessibilityLabel("上一章");
    }
    return preChapter_;
}

const Ref<UIBarButtonItem>& OVCartoonBrowserViewController::nextChapter() {
    if (!nextChapter_) {
        Weak<OVCartoonBrowserViewController> weak = weakSelf<OVCartoonBrowserViewController>();
        nextChapter_ = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("cartoon_next_chapter.png"),
                                            UIBarButtonItemStyle::Plain, Weak<NSObject>(weak), [weak](UIBarButtonItem&) {
                                                if (auto browser = weak.lock()) browser->nextChapterClick();
                                            });
        nextChapter_->setAccessibilityLabel("下一章");
    }
    return nextChapter_;
}

const Ref<UISlider>& OVCartoonBrowserViewController::slider() {
    if (!slider_) {
        // The slider takes the screen width less 120 points, which leaves room for the two buttons
        // beside it.
        slider_ = New<UISlider>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width() - 120, 44});
        slider_->setAccessibilityLabel("翻页");
        Weak<OVCartoonBrowserViewController> weak = weakSelf<OVCartoonBrowserViewController>();
        slider_->addTarget(Weak<NSObject>(weak), [weak](UIControl&, UIEvent*) {
            if (auto browser = weak.lock()) browser->sliderValueChanged();
        }, UIControlEventValueChanged);
    }
    return slider_;
}

const Ref<UIBarButtonItem>& OVCartoonBrowserViewController::sliderItem() {
    if (!sliderItem_) {
        sliderItem_ = New<UIBarButtonItem>();
        // A bar holds items and not plain views, so the slider travels inside one as its custom
        // view.
        sliderItem_->setCustomView(slider());
    }
    return sliderItem_;
}

void OVCartoonBrowserViewController::performLayout() {
    PhotoBrowserPage::performLayout();
    auto bar = toolbar();
    view()->addSubview(bar);
    auto space = [] { return New<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace, Weak<NSObject>(), nullptr); };
    bar->setItems({preChapter(), space(), sliderItem(), space(), nextChapter()});
    // The base layout runs a second time because the bar has been added and filled since the first
    // pass.
    PhotoBrowserPage::performLayout();
}

void OVCartoonBrowserViewController::preChapterClick() {
    // An unset block makes the tap do nothing.
    if (preChapterBlock) preChapterBlock(*this);
}

void OVCartoonBrowserViewController::nextChapterClick() {
    if (nextChapterBlock) nextChapterBlock(*this);
}

void OVCartoonBrowserViewController::sliderValueChanged() {
    const std::size_t count = photoCount();
    if (count < 2) return;
    // Rounds down: with 11 pages a value of 0.55 gives 5.5 and so page 5, and the last page needs
    // the full value of 1.
    const auto page = static_cast<std::size_t>(std::floor(static_cast<double>(count - 1) * slider()->value()));
    setCurrentPhotoIndex(page);
}

void OVCartoonBrowserViewController::showSliderAtPage(std::size_t page) {
    const std::size_t count = photoCount();
    // One page has nowhere to slide to.
    slider()->setEnabled(count > 1);
    // The inverse of the slider's jump: page 5 of 11 gives 5 / 10 = 0.5. Dividing by count - 1
    // puts the last page at exactly 1, and the check avoids a division by zero for a single page.
    slider()->setValue(count > 1 ? static_cast<float>(page) / static_cast<float>(count - 1) : 0.0f);
}

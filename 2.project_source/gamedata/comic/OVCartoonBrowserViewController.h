#pragma once
// The chapter browser of the comic: the photo browser page with a toolbar of
// previous chapter, a page slider and next chapter. The owner decides what
// the chapter buttons do; the slider jumps to the page at its share of the
// chapter. A chapter of one page leaves the slider still.
#include <functional>

#include "device/photobrowser/PhotoBrowserPage.h"

class UIBarButtonItem;
class UISlider;

class OVCartoonBrowserViewController : public PhotoBrowserPage {
public:
    using ChapterBlock = std::function<void(OVCartoonBrowserViewController& browser)>;

    using PhotoBrowserPage::PhotoBrowserPage;

    ChapterBlock preChapterBlock;
    ChapterBlock nextChapterBlock;

    const Ref<UIBarButtonItem>& preChapter();
    const Ref<UIBarButtonItem>& nextChapter();
    const Ref<UIBarButtonItem>& sliderItem();
    const Ref<UISlider>& slider();

    void preChapterClick();
    void nextChapterClick();
    void sliderValueChanged();
    // Puts the slider at page i of the chapter shown (still for one page).
    void showSliderAtPage(std::size_t page);

protected:
    void performLayout() override;

private:
    Ref<UIBarButtonItem> preChapter_;
    Ref<UIBarButtonItem> nextChapter_;
    Ref<UIBarButtonItem> sliderItem_;
    Ref<UISlider> slider_;
};

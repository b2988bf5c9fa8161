/*
 * Declares the controller together with the state that its menus, loading and grid callbacks
 * share. An owner sets the menu flag, and for a page without menus the information code, before
 * the view loads, because viewDidLoad decides from them which bars and carousel to build. With
 * menus on, the pill selected at load replaces a code set earlier if its title is found in the
 * menu data. After that the code steers each request, while the pager and the inherited dataArray
 * hold the loaded rows.
 */
#pragma once
// The video channel: a two-column grid of video items under two menu bars
// (a category row and a row of pills for its sub-categories), with the
// cached first page, pull-to-refresh and load-more. Other areas reuse it
// without menus for a video code of their own; with the recommend code it
// shows the advertising carousel above the grid. Paging never loses or
// doubles items (OVInfoFeedPager).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "list/OVBaseCollectionMoreViewController.h"
#include "news/OVInfoChannelPage.h"
#include "news/OVInfoFeedPager.h"
#include "uikit/CarouselViewDelegate.h"
#include "widgets/OVScrollMenuViewDelegate.h"

class CarouselView;
class OVInformationModel;
class OVInformationRsp;
class OVScrollMenuView;

// Acts as weakly held delegate of its own menu bars and carousel, so these views do not keep it
// alive.
class OVInfoVideoViewController : public OVBaseCollectionMoreViewController,
                                  public CarouselViewDelegate,
                                  public OVScrollMenuViewDelegate,
                                  public OVInfoChannelPage {
public:
    // Serves as both class name and reuse identifier, so it has to stay equal to the name of the
    // cell class.
    static constexpr const char* kCellClassName = "OVInfoVideoCell";
    static constexpr const char* kNoMoreText = "已经没有更多得东西可以看啦";
    static constexpr double kFirstBarHeight = 40;
    // The pill row is created 50 points high and gets this height at the first layout pass that
    // shows it.
    static constexpr double kSecondBarHeight = 44;

    const std::string& informationCode() const { return informationCode_; }
    // Only stores the code. It starts no request, and a feed reply still under way for the old
    // code will be dropped.
    void setInformationCode(const std::string& code) override { informationCode_ = code; }
    bool showMenuView() const { return showMenuView_; }
    // The menus are built in viewDidLoad, so turning this on later does not add them.
    void setShowMenuView(bool on) { showMenuView_ = on; }
    bool notShowMoreHud() const { return notShowMoreHud_; }
    // Silences only the hint shown when a refresh returns no items; the offline message still
    // appears.
    void setNotShowMoreHud(bool on) { notShowMoreHud_ = on; }
    const Ref<OVInformationRsp>& infomationRsp() const { return infomationRsp_; }
    const std::vector<Ref<OVInformationModel>>& adsArray() const { return adsArray_; }
    const Ref<CarouselView>& topAdsScrollView() const { return topAdsScrollView_; }
    std::vector<Ref<OVInformationModel>> items();

    // Each getter builds its bar on first use from the menu data held at that moment.
    Ref<OVScrollMenuView> firstMenuView();
    Ref<OVScrollMenuView> secondMenuView();
    std::int64_t firstCurrentIndex() const { return firstCurrentIndex_; }
    std::int64_t secondCurrentIndex() const { return secondCurrentIndex_; }

    void controllerViewScrollToShow() override;
    void controllerViewForceUpdate() override;
    // True asks the pager for the refresh page number, false for the one that continues the list.
    // An empty information code sends no request.
    void loadInfomation(bool refresh);
    void firstScrollMenuViewSelectedIndex(std::int64_t index);
    void secondScrollMenuViewSelectedIndex(std::int64_t index);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                     UICollectionViewLayout& layout,
                                                                     const NSIndexPath& indexPath) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                           UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& collectionView,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) override;
    void scrollMenuView(OVScrollMenuView& menuView, std::int64_t selectedIndex) override;
    void cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, NSInteger index) override;

private:
    bool isRecommend() const;
    bool secondBarShown() const;
    void initTopicScrollView();
    void loadAds();
    void loadCacheInfo();
    void updateFooter(bool more);
    void scrollMenu(OVScrollMenuView& menu, std::int64_t index);
    void openItem(const Ref<OVInformationModel>& item);

    // Doubles as the cache key and as the mark by which late replies are recognised.
    std::string informationCode_;
    bool showMenuView_ = true;
    bool notShowMoreHud_ = false;
    Ref<OVInformationRsp> infomationRsp_;
    // Filled together with arraylinks_: the links give the carousel its pictures, and these items
    // answer its taps.
    std::vector<Ref<OVInformationModel>> adsArray_;
    std::vector<std::string> arraylinks_;
    // Holds the carousel and moves between cells; null unless the recommend code was set when the
    // view loaded.
    Ref<UIView> scrollBackView_;
    Ref<CarouselView> topAdsScrollView_;
    std::vector<std::string> firstMenuData_;
    // One map per category, from information code to pill name. The same category index in
    // secondMenuValues_ gives the names in the order shown.
    std::vector<std::map<std::string, std::string>> secondMenuData_;
    std::vector<std::vector<std::string>> secondMenuValues_;
    std::vector<std::vector<std::string>> secondMenuKeys_;
    Ref<OVScrollMenuView> firstMenuView_;
    Ref<OVScrollMenuView> secondMenuView_;
    // Also selects the group in secondMenuData_, so it must be updated before a pill is looked up.
    std::int64_t firstCurrentIndex_ = 0;
    std::int64_t secondCurrentIndex_ = 0;
    OVInfoFeedPager pager_;
};

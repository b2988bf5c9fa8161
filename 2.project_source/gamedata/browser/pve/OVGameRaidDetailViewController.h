/*
 * Declares a page that serves its four collection views itself, as data source and flow-layout
 * delegate, and also receives the segment control's index changes. Its data sits at two levels:
 * map models with their pass rewards and bosses, and below them the drops, heroes and skill labels
 * that go with one boss. One set of callbacks covers the four collection views, so the
 * UICollectionView argument is what tells them apart. Models and views are held through Ref, while
 * callers get read-only access to the model lists and to the two derived map models.
 */
#pragma once
// One PVE map of the game database: picture, name and introduction, the
// normal/hero switch, pass rewards, entry conditions, bosses, and for the
// boss shown its drops, recommended heroes and skills. The hero version is
// the map row named like the normal one followed by "(英雄)".
#include <cstdint>
#include <vector>

#include "base/OVBaseViewController.h"
#include "gamedata/browser/pve/OVGameRaidSegmentDelegate.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

// Forward declarations are enough because the header handles these types through Ref or reference;
// code that dereferences one needs its full header.
class OVGameRaidSegment;
class OVHeroModel;
class OVPveBossModel;
class OVPveDropItemModel;
class OVPveMapModel;
class UICollectionView;
class UIImageView;
class UILabel;
class UIScrollView;

class OVGameRaidDetailViewController : public OVBaseViewController,
                                       public OVGameRaidSegmentDelegate,
                                       public UICollectionViewDataSource,
                                       public UICollectionViewDelegateFlowLayout {
public:
    static constexpr std::size_t kSkillRows = 8;
    static constexpr std::int64_t kDailyMapCode = 305;

    const Ref<OVPveMapModel>& mapModel() const { return mapModel_; }
    // Stores the map and nothing else: no list is rebuilt and no view reloaded by the call itself.
    void setMapModel(const Ref<OVPveMapModel>& map) { mapModel_ = map; }
    const Ref<OVPveMapModel>& pveMapModel() const { return pveMapModel_; }
    const Ref<OVPveMapModel>& heroPveMapModel() const { return heroPveMapModel_; }

    // These getters return references to the page's own vectors, not copies, so an iterator or
    // element reference taken from one must not be kept across a change of that list.
    const std::vector<Ref<OVPveDropItemModel>>& passArrayData() const { return passArrayData_; }
    const std::vector<Ref<OVPveBossModel>>& bossArrayData() const { return bossArrayData_; }
    const std::vector<Ref<OVPveDropItemModel>>& dropArrayData() const { return dropArrayData_; }
    const std::vector<Ref<OVHeroModel>>& suggestArrayData() const { return suggestArrayData_; }
    const std::vector<Ref<UILabel>>& leftSkillLabels() const { return leftSkillLabels_; }
    const std::vector<Ref<UILabel>>& rightSkillLabels() const { return rightSkillLabels_; }

    // Unlike the getters above, the view accessors are not const, so they can't be called through
    // a const page.
    const Ref<OVGameRaidSegment>& segmentControl();
    const Ref<UILabel>& ranidLabel();
    const Ref<UILabel>& raidConditionView();
    const Ref<UICollectionView>& passCollectView();
    const Ref<UICollectionView>& bossCollectView();
    const Ref<UICollectionView>& dropCollectView();
    const Ref<UICollectionView>& suggestCollectView();

    // UIKit calls viewDidLoad once the view is loaded, but viewWillAppear before each appearance
    // and viewDidLayoutSubviews after each layout pass, so work placed in those two must bear
    // repeating.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillAppearOnce(bool animated) override;
    void viewDidLayoutSubviews() override;

    void setupData();
    // The argument is a reference to a Ref. If a caller passes one of the page's own members or
    // list elements, reassigning that member during the call changes the argument too.
    void reBuildMapData(const Ref<OVPveMapModel>& map);
    void reBuildBossData(const Ref<OVPveBossModel>& boss);
    void setSkillText(const Ref<OVPveBossModel>& boss);

    // OVGameRaidSegmentDelegate
    void segmentDidSelectIndex(OVGameRaidSegment& segment, std::int64_t index) override;
    // Strips
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                      UICollectionViewLayout& layout,
                                                                      const NSIndexPath& indexPath) override;

private:
    void setupLayout();
    void showConditions(const Ref<OVPveMapModel>& map);
    void showFirstBossOf(const Ref<OVPveMapModel>& map);
    Ref<UICollectionView> makeStrip(const char* reuseIdentifier, bool overlay);
    Ref<UIView> makeBar(const Ref<UILabel>& title);

    Ref<OVPveMapModel> mapModel_;
    Ref<OVPveMapModel> pveMapModel_;
    Ref<OVPveMapModel> heroPveMapModel_;
    // Pass rewards and boss drops share one element type, so the compiler won't notice if the two
    // lists are swapped.
    std::vector<Ref<OVPveDropItemModel>> passArrayData_;
    std::vector<Ref<OVPveBossModel>> bossArrayData_;
    std::vector<Ref<OVPveDropItemModel>> dropArrayData_;
    std::vector<Ref<OVHeroModel>> suggestArrayData_;
    std::vector<Ref<UILabel>> leftSkillLabels_;
    std::vector<Ref<UILabel>> rightSkillLabels_;

    Ref<OVGameRaidSegment> segmentControl_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<UIImageView> raidImgView_;
    Ref<UILabel> raindTitleLabel_;
    Ref<UILabel> ranidLabel_;
    Ref<UILabel> passLabel_;
    Ref<UILabel> conditionLabel_;
    Ref<UILabel> bossLabel_;
    Ref<UILabel> dropLabel_;
    Ref<UILabel> suggestLabel_;
    Ref<UILabel> skillLabel_;
    Ref<UILabel> raidConditionView_;
    Ref<UICollectionView> passCollectView_;
    Ref<UICollectionView> bossCollectView_;
    Ref<UICollectionView> dropCollectView_;
    Ref<UICollectionView> suggestCollectView_;
};

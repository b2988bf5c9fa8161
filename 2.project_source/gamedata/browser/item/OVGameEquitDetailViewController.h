/*
 * Holds the state of one item page and answers for both its similar items strip and its formula
 * row. The input is set before the view loads, the looked-up record and the views are filled in by
 * viewDidLoad, and the getters for them return null until then.
 */
#pragma once
// One item: its header (icon, name, price, attributes, introduction), its
// extra skill, its synthesis formula and a strip of similar items. Empty
// blocks are hidden. Parts and similar items open their own detail pages.
#include <optional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "gamedata/browser/item/OVGameEquitComposeViewDelegate.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

// Forward declarations are enough, as these types appear here only as references or inside Ref.
class OVGameEquitComposeView;
class OVItemModel;
class UICollectionView;
class UIImageView;
class UILabel;
class UIScrollView;

// The page is its own data source and delegate for the strip and the delegate of the formula row.
// It hands itself out to them as weak references, so they do not keep it alive.
class OVGameEquitDetailViewController : public OVBaseViewController,
                                        public UICollectionViewDataSource,
                                        public UICollectionViewDelegate,
                                        public OVGameEquitComposeViewDelegate {
public:
    // Used both to register the cell class and to dequeue cells, so the two must share this one
    // constant.
    static constexpr const char* kSimilarCellIdentifier = "cellindetifier_similar";

    // Call before the view loads. A later call does not refresh the page, since the item is read
    // while loading.
    void setItemModel(const Ref<OVItemModel>& item) { itemModel_ = item; }
    const Ref<OVItemModel>& itemModel() const { return itemModel_; }
    // A fallback, used only if the looked-up record has no related items. It is read once, in
    // viewDidLoad.
    void setSimilarItems(std::optional<std::vector<Ref<OVItemModel>>> items) { similarItems_ = std::move(items); }
    // Null before the view loads and also when the lookup finds no record.
    const Ref<OVItemModel>& detailItemModel() const { return detailItemModel_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppearOnce(bool animated) override;

    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const Ref<UILabel>& equitNameLabel() const { return equitNameLabel_; }
    const Ref<UILabel>& equitDescLabel() const { return equitDescLabel_; }
    const Ref<UILabel>& equitIntroLabel() const { return equitIntroLabel_; }
    const Ref<UILabel>& equitPriceLabel() const { return equitPriceLabel_; }
    const Ref<UILabel>& withSkillLabel1() const { return withSkillLabel1_; }
    const Ref<UIView>& skillView() const { return skillView_; }
    const Ref<UIView>& composeView() const { return composeView_; }
    const Ref<OVGameEquitComposeView>& composeImgView() const { return composeImgView_; }
    const Ref<UIView>& similarView() const { return similarView_; }
    const Ref<UICollectionView>& similarCollectView() const { return similarCollectView_; }

    // "<br>" and then "<br />" become line breaks; nothing else changes.
    static std::string skillTextWithLineBreaks(const std::string& text);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    // Reports from the formula row arrive here and take the same route as a tap on a similar item.
    void equitComposeViewDidTapEquipItem(OVGameEquitComposeView& view, const Ref<OVItemModel>& part) override;

private:
    void setupLayout();
    void setupEquitLayout();
    void setupSkillLayout();
    void setupData();
    void setAttr();
    Ref<UIView> buildSectionViewWithText(const std::string& text);
    void openItem(const Ref<OVItemModel>& item);
    // The result refers into detailItemModel_, so do not keep it beyond a change of that record.
    const std::vector<Ref<OVItemModel>>& similarRows() const;

    // The item as handed in. Never null once viewDidLoad has passed its first steps, unless the
    // setter is called again with null.
    Ref<OVItemModel> itemModel_;
    std::optional<std::vector<Ref<OVItemModel>>> similarItems_;
    // Looked up by the code of itemModel_; its list of related items may have been filled from
    // similarItems_.
    Ref<OVItemModel> detailItemModel_;
    Ref<UIScrollView> scrollView_;
    // Sized by frame in viewDidLayoutSubviews, from the height its blocks add up to.
    Ref<UIView> contentView_;
    Ref<UIView> equitView_;
    Ref<UIImageView> equitImgView_;
    Ref<UILabel> equitNameLabel_;
    Ref<UILabel> equitPriceLabel_;
    Ref<UILabel> equitDescLabel_;
    Ref<UILabel> equitIntroLabel_;
    Ref<UIView> skillView_;
    Ref<UIView> withSkillLabel_;
    Ref<UILabel> withSkillLabel1_;
    Ref<UIView> composeView_;
    Ref<OVGameEquitComposeView> composeImgView_;
    Ref<UIView> similarView_;
    Ref<UICollectionView> similarCollectView_;
    // Title bar labels in order of creation, collected so that setAttr can style them in one loop.
    std::vector<Ref<UILabel>> sectionLabels_;
};

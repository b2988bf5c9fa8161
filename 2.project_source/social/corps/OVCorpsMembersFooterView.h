#pragma once
// A footer bar with the chosen members in a horizontal strip and the
// confirm button "完成(n)", n the number chosen. The owner fills it.
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class UIButton;
class UICollectionView;

class OVCorpsMembersFooterView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    explicit OVCorpsMembersFooterView(const CGRect& frame = CGRect());

    const std::vector<Ref<NSObject>>& members() const { return members_; }
    // Shows the new count on the button and in the strip.
    void setMembers(std::vector<Ref<NSObject>> members);

    const Ref<UIButton>& saveBtn();
    const Ref<UICollectionView>& membersView();
    void saveClick() {}

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::vector<Ref<NSObject>> members_;
    Ref<UIButton> saveBtn_;
    Ref<UICollectionView> membersView_;
};

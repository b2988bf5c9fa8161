/*
 * Declares a view that is itself a collection view data source and delegate, so items and taps
 * come back to the object that holds the poll. A post enters through `displayContentWithModel` and
 * is kept in `model_`, while the ids of ticked options are kept in `optionsSet_`. Height and item
 * size are static functions of count, width and presentation, so an owner can size a row before a
 * block exists. `OVPostDetailPollCell` sets the width and detail flag once, then shows a post on
 * each bind.
 */
#pragma once
// The image-poll block of a thread cell: one row of at most three pictures
// in lists (by votes), every option two to a row in the thread detail,
// where open polls take ticks and the vote button hands the ticked ids to
// `tapForVote`. The block sends nothing itself.
#include <functional>

#include "base/OVView.h"
#include "forum/vote/OVPostVoteBlockSupport.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVPostListPostModel;
class OVPostVoteOptionModel;
class UIButton;
class UICollectionView;
class UICollectionViewFlowLayout;
class UILabel;

class OVPostCellVoteImagesSubView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    OVPostCellVoteImagesSubView();

    // `OVPostDetailPollCell` calls this with the size of `pollOption` and the same width it later
    // gives the frame. Both must use one width, or the reserved row height and the drawn block
    // would disagree.
    static double heightWithCount(std::size_t count, double width, bool isDetail);
    // Item size at block width `width`.
    static CGSize itemSizeWithWidth(double width, bool isDetail);

    // `post` may be null: the detail cell passes null when there is no poll with options to show.
    void displayContentWithModel(const Ref<OVPostListPostModel>& post, bool isDetail);
    void tapForVoteAction();

    bool isDetail() const { return isDetail_; }
    void setIsDetail(bool isDetail) { isDetail_ = isDetail; }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    // Empty until an owner assigns it. The detail cell stores a lambda that holds the cell weakly,
    // because the cell owns this block.
    std::function<void(const OVPostVoteChosenIds& optionIds)> tapForVote;

    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& stateLabel() const { return stateLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UIButton>& voteBtn() const { return voteBtn_; }
    const Ref<OVPostListPostModel>& model() const { return model_; }
    const OVPostVoteChosenIds& optionsSet() const { return optionsSet_; }
    CGFloat gridHeight() const { return gridHeight_; }

    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView& collectionView,
                                                  const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::vector<Ref<OVPostVoteOptionModel>> shownOptions() const;
    void itemTapped(std::size_t item);

    bool isDetail_ = false;
    double width_ = 0;
    Ref<UICollectionViewFlowLayout> layout_;
    Ref<UICollectionView> collectionView_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> stateLabel_;
    Ref<UILabel> countLabel_;
    Ref<UIButton> voteBtn_;
    Ref<OVPostListPostModel> model_;
    // A `std::set`, so an id occurs once and iteration runs in ascending id order, not in the
    // order of ticking.
    OVPostVoteChosenIds optionsSet_;
    CGFloat gridHeight_ = 136;
};

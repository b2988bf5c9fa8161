/*
 * Shows a poll whose options are pictures, either as a preview with at most three ranked options
 * or in full, with a two-column grid and a vote button. displayContentWithModel stores the post,
 * picks the form, sets the grid height, lays out and reloads; the collection view then asks back
 * through shownOptions. Taps on options run through itemTapped into optionsSet_, which the vote
 * button hands to the tapForVote callback. heightWithCount and itemSizeWithWidth repeat the
 * measures of the layout and must change together with it.
 */
#include "forum/vote/OVPostCellVoteImagesSubView.h"

#include <algorithm>
#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/model/OVPostListPostModel.h"
#include "forum/vote/OVPostVoteImageCell.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSIndexPath.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr const char* kVoteImageCellId = "OVPostVoteImageCell";
constexpr std::size_t kVoteImageListItems = 3;
constexpr const char* kVoteImageRanks[kVoteImageListItems] = {"vote_image_option_one", "vote_image_option_two",
                                                              "vote_image_option_three"};

Ref<UILabel> makeVoteImagesLabel(const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

// Rounds up so that a fraction of a point does not cut the text. Without text it gives width 0 but
// height 15, which keeps the views below in place.
CGSize voteImagesTextSize(const Ref<UILabel>& label) {
    auto text = label->attributedText();
    if (!text) return CGSize{0, 15};
    const CGSize size = TextMetrics::sizeOfText(*text);
    return CGSize{std::ceil(size.width), std::ceil(size.height)};
}

std::size_t voteImageRows(std::size_t count) { return (count + 1) / 2; }
}  // namespace

OVPostCellVoteImagesSubView::OVPostCellVoteImagesSubView() : OVView(CGRect()) {}

// The preview is one row whatever the count: at width 320 it is 100 + 60 = 160. In detail, 3
// options at width 310 make 2 rows of 180, one gap of 10 and 150 for the rest, 520 in all. With
// lines of text 15 high, layoutSubviews uses 134 of that 150, so much taller parts there need a
// larger number here.
double OVPostCellVoteImagesSubView::heightWithCount(std::size_t count, double width, bool isDetail) {
    if (!isDetail) return (width - 20) / 3 + 30 + 30;
    const auto rows = static_cast<double>(voteImageRows(count));
    return rows * ((width - 10) * 0.5 + 30) + (rows * 10 - 10) + 150;
}

// Rounded down so that a row does not outgrow the width and wrap: at 375 a detail item is 182 wide
// and 2 × 182 + 10 = 374; a preview item is 118 and 3 × 118 + 20 = 374.
CGSize OVPostCellVoteImagesSubView::itemSizeWithWidth(double width, bool isDetail) {
    if (isDetail) {
        return CGSize{static_cast<CGFloat>(std::floor((width - 10) / 2)),
                      static_cast<CGFloat>(std::floor((width - 10) / 2 + 30))};
    }
    return CGSize{static_cast<CGFloat>(std::floor((width - 20) / 3)),
                  static_cast<CGFloat>(std::floor((width - 20) / 3 + 30))};
}

// Wired here and not in the constructor, since the data source, delegate and button need a shared
// reference to the view itself, which cannot be had during construction.
void OVPostCellVoteImagesSubView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVPostCellVoteImagesSubView>();
    layout_ = New<UICollectionViewFlowLayout>();
    layout_->setScrollDirection(UICollectionViewScrollDirection::Vertical);
    layout_->setMinimumLineSpacing(10);
    layout_->setMinimumInteritemSpacing(10);
    collectionView_ = New<UICollectionView>(CGRect{}, layout_);
    collectionView_->setScrollEnabled(false);
    collectionView_->setAllowsMultipleSelection(true);
    collectionView_->setBackgroundColor(UIColor::whiteColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->registerClass<OVPostVoteImageCell>(kVoteImageCellId);
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    tipLabel_ = makeVoteImagesLabel("0x666666");
    stateLabel_ = makeVoteImagesLabel("0x999999");
    countLabel_ = makeVoteImagesLabel("0x999999");
    voteBtn_ = OVPostVoteBlockSupport::makeVoteButton();
    Weak<OVPostCellVoteImagesSubView> weak = self;
    voteBtn_->addTarget(self, [weak](UIControl&, UIEvent*) {
        if (auto block = weak.lock()) block->tapForVoteAction();
    }, UIControlEventTouchUpInside);
    for (const auto& view : {Ref<UIView>(collectionView_), Ref<UIView>(tipLabel_), Ref<UIView>(stateLabel_),
                             Ref<UIView>(voteBtn_), Ref<UIView>(countLabel_)}) {
        addSubview(view);
    }
}

void OVPostCellVoteImagesSubView::tapForVoteAction() {
    if (tapForVote) tapForVote(optionsSet_);
}

Ref<UIView> OVPostCellVoteImagesSubView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = OVView::hitTest(point, event);
    // Gaps of the grid belong to the thread cell underneath.
    if (hit == collectionView_) return nullptr;
    return hit;
}

// Each frame hangs on the one above, starting from gridHeight_, so displayContentWithModel must
// set that first. The tip is centred in detail; in the preview it starts at the left edge with the
// state text directly after it.
void OVPostCellVoteImagesSubView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat w = bounds().width();
    collectionView_->setFrame(CGRect{0, 5, w, gridHeight_});
    const CGFloat tipTop = collectionView_->frame().maxY() + 10;
    const CGSize tip = voteImagesTextSize(tipLabel_);
    const CGSize state = voteImagesTextSize(stateLabel_);
    const CGFloat tipX = isDetail_ ? (w - tip.width) / 2 : 0;
    tipLabel_->setFrame(CGRect{tipX, tipTop, tip.width, tip.height});
    stateLabel_->setFrame(CGRect{tipLabel_->frame().maxX(), tipTop, state.width, state.height});
    voteBtn_->setFrame(CGRect{(w - 183) / 2, tipTop + std::max<CGFloat>(tip.height, 15) + 25, 183, 44});
    const CGSize count = voteImagesTextSize(countLabel_);
    countLabel_->setFrame(CGRect{(w - count.width) / 2, voteBtn_->frame().maxY() + 5, count.width, count.height});
}

// Detail keeps the order of pollOption, and itemTapped passes the item number on to toggleOption
// unchanged. The preview takes the first three of sortOption, or fewer: 2 options give 2 items.
std::vector<Ref<OVPostVoteOptionModel>> OVPostCellVoteImagesSubView::shownOptions() const {
    if (!model_ || !model_->pollInfo) return {};
    if (isDetail_) return model_->pollInfo->pollOption;
    const auto& sorted = model_->pollInfo->sortOption();
    return {sorted.begin(), sorted.begin() + static_cast<long>(std::min(sorted.size(), kVoteImageListItems))};
}

void OVPostCellVoteImagesSubView::displayContentWithModel(const Ref<OVPostListPostModel>& post, bool isDetail) {
    // Takes the post shown until now as well as the new one, so it must run before model_ is
    // replaced.
    OVPostVoteBlockSupport::followShownPoll(model_, post, optionsSet_);
    model_ = post;
    isDetail_ = isDetail;
    if (!post || !post->pollInfo) {
        collectionView_->reloadData();
        return;
    }
    const auto& poll = *post->pollInfo;
    const double w = width_ > 0 ? width_ : bounds().width();
    layout_->setItemSize(itemSizeWithWidth(w, isDetail));
    if (isDetail) {
        setUserInteractionEnabled(true);
        voteBtn_->setHidden(false);
        countLabel_->setHidden(false);
        stateLabel_->setHidden(true);
        const auto rows = static_cast<CGFloat>(voteImageRows(poll.pollOption.size()));
        // Gaps, rows and 15 spare: 4 options at width 375 give 10 + 2 × 212.5 + 15 = 450.
        gridHeight_ = rows * 10 - 10 + rows * static_cast<CGFloat>((w - 10) * 0.5 + 30) + 15;
        tipLabel_->setHidden(poll.isExpired());
        tipLabel_->setAttributedText(poll.isExpired() ? nullptr : OVPostVoteBlockSupport::remainingTimeText(poll));
        OVPostVoteBlockSupport::styleVoteButton(*voteBtn_, poll);
    } else {
        // Turned off so that a tap on the preview reaches the view beneath; it also keeps item
        // numbers of the sorted order from reaching itemTapped by touch.
        setUserInteractionEnabled(false);
        voteBtn_->setHidden(true);
        countLabel_->setHidden(true);
        stateLabel_->setHidden(false);
        tipLabel_->setHidden(false);
        gridHeight_ = static_cast<CGFloat>((w - 20) / 3 + 30);
        tipLabel_->setAttributedText(nullptr);
        tipLabel_->setText("共" + std::to_string(poll.pollOption.size()) + "个投票选项");
        stateLabel_->setText(std::string(" (") + (poll.isExpired() ? "投票已结束" : "投票进行中") + ")");
    }
    countLabel_->setText(std::to_string(poll.voters) + "人参与投票");
    collectionView_->setAllowsMultipleSelection(poll.multiple != 0);
    // Laid out at once, because gridHeight_ and the texts have just changed and the frames derive
    // from them.
    layoutSubviews();
    collectionView_->reloadData();
}

NSInteger OVPostCellVoteImagesSubView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(shownOptions().size());
}

Ref<UICollectionViewCell> OVPostCellVoteImagesSubView::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVPostVoteImageCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kVoteImageCellId, indexPath));
    const auto options = shownOptions();
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item < options.size()) cell->setInfoWithModel(options[item], model_->pollInfo, isDetail_);
    const bool ranked = !isDetail_ && item < kVoteImageListItems;
    // Set on each pass, null included, so a reused cell does not keep an old rank badge.
    cell->rankView()->setImage(ranked ? UIImage_Orvyn::ovImageNamed(kVoteImageRanks[item]) : nullptr);
    return cell;
}

void OVPostCellVoteImagesSubView::collectionViewDidSelectItemAtIndexPath(UICollectionView&,
                                                                         const NSIndexPath& indexPath) {
    itemTapped(static_cast<std::size_t>(indexPath.item()));
}

// With multiple selection a tap on a selected option arrives as a deselection, so both callbacks
// lead to the same toggle.
void OVPostCellVoteImagesSubView::collectionViewDidDeselectItemAtIndexPath(UICollectionView&,
                                                                           const NSIndexPath& indexPath) {
    itemTapped(static_cast<std::size_t>(indexPath.item()));
}

// Taps on a poll that is not open are ignored and leave optionsSet_ as it is.
void OVPostCellVoteImagesSubView::itemTapped(std::size_t item) {
    if (!model_ || !model_->pollInfo || !OVPostVoteBlockSupport::isOpen(*model_->pollInfo)) return;
    auto& poll = *model_->pollInfo;
    OVPostVoteBlockSupport::toggleOption(poll, item, optionsSet_);
    // With several choices allowed only the tapped option is redrawn; with a single choice the one
    // picked before may change as well, so the whole grid is.
    if (poll.multiple != 0) {
        collectionView_->reloadItemsAtIndexPaths({NSIndexPath::indexPathForItem(static_cast<NSInteger>(item), 0)});
    } else {
        collectionView_->reloadData();
    }
}

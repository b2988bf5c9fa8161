/*
 * Shows a poll as table rows, with a footer holding the tip, state, count and vote button.
 * `displayContentWithModel` stores the post, updates the chosen ids and reloads; the table then
 * asks for rows, which come from `shownOptions` and are built as choice or result rows by
 * `showsChoiceRows`. A tap goes through `rowTapped` to `toggleOption`, which changes the option in
 * the model as well as `optionsSet_`. The footer's button finally passes `optionsSet_` to
 * `tapForVote`.
 */
#include "forum/vote/OVPostCellVoteTextSubView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/model/OVPostListPostModel.h"
#include "forum/vote/OVPostVoteChooseCell.h"
#include "forum/vote/OVPostVoteFooterView.h"
#include "forum/vote/OVPostVoteRateCell.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

namespace {
constexpr const char* kVoteChooseCellId = "OVPostVoteChooseCell";
constexpr const char* kVoteRateCellId = "OVPostVoteRateCell";
// Bounds the list height, the options returned and the rank image array together. Raising it needs
// further image names, since array entries without an initialiser would be null pointers.
constexpr std::size_t kVoteListRows = 3;
constexpr const char* kVoteRankImages[kVoteListRows] = {"vote_image_option_one", "vote_image_option_two",
                                                        "vote_image_option_three"};
}  // namespace

OVPostCellVoteTextSubView::OVPostCellVoteTextSubView(const CGRect& frame) : OVView(frame) {}

// `hasChoiced` must match `showsChoiceRows`, which picks the real row height. The constants 150
// and 31 equal the footer heights set in `displayContentWithModel`. An open poll with 5 options
// gives 5 * 41 + 150 = 355 in detail and 3 * 41 + 31 = 154 in a list.
double OVPostCellVoteTextSubView::heightWithCount(std::size_t count, double, bool isDetail, bool hasChoiced) {
    const double row = hasChoiced ? OVPostVoteChooseCell::cellHeight() : OVPostVoteRateCell::cellHeight();
    if (isDetail) return static_cast<double>(count) * row + 150;
    return static_cast<double>(std::min(count, kVoteListRows)) * row + 31;
}

void OVPostCellVoteTextSubView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVPostCellVoteTextSubView>();
    tableView_ = New<UITableView>(bounds(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::whiteColor());
    tableView_->setScrollEnabled(false);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setAllowsMultipleSelection(true);
    tableView_->registerClass<OVPostVoteChooseCell>(kVoteChooseCellId);
    tableView_->registerClass<OVPostVoteRateCell>(kVoteRateCellId);
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    addSubview(tableView_);
    lineOne_ = New<UIView>();
    lineOne_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe0e0e0"));
    addSubview(lineOne_);
    footerView_ = New<OVPostVoteFooterView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 150});
    // The block owns the footer and the footer owns this closure, so a strong capture would form a
    // cycle and neither would be freed.
    Weak<OVPostCellVoteTextSubView> weak = self;
    footerView_->tapForVote = [weak] {
        auto block = weak.lock();
        if (block && block->tapForVote) block->tapForVote(block->optionsSet_);
    };
}

void OVPostCellVoteTextSubView::layoutSubviews() {
    OVView::layoutSubviews();
    tableView_->setFrame(bounds());
    lineOne_->setFrame(CGRect{0, 0, bounds().width(), 1});
}

// Also guards against a missing post or poll, so callers may ask before anything has been
// displayed.
bool OVPostCellVoteTextSubView::showsChoiceRows() const {
    return model_ && model_->pollInfo && OVPostVoteBlockSupport::isOpen(*model_->pollInfo);
}

// In detail the result must keep the order of `pollOption`, because `rowTapped` passes the row
// number to `toggleOption` as an index into that vector. The sorted order is used only for lists,
// where `rowTapped` returns early. With 2 options the `min` keeps the end iterator at 2 rather
// than running past the vector.
std::vector<Ref<OVPostVoteOptionModel>> OVPostCellVoteTextSubView::shownOptions() const {
    if (!model_ || !model_->pollInfo) return {};
    if (isDetail_) return model_->pollInfo->pollOption;
    const auto& sorted = model_->pollInfo->sortOption();
    return {sorted.begin(), sorted.begin() + static_cast<long>(std::min(sorted.size(), kVoteListRows))};
}

void OVPostCellVoteTextSubView::displayContentWithModel(const Ref<OVPostListPostModel>& post, bool isDetail) {
    // Must run before `model_` is overwritten, as it compares the old post's poll with the new one
    // to decide whether the ticks carry over.
    OVPostVoteBlockSupport::followShownPoll(model_, post, optionsSet_);
    model_ = post;
    isDetail_ = isDetail;
    // With no poll `shownOptions` is empty, so the reload leaves the table without rows.
    if (!post || !post->pollInfo) {
        tableView_->reloadData();
        return;
    }
    setUserInteractionEnabled(isDetail);
    footerView_->showPoll(*post, isDetail);
    const CGFloat footerHeight = isDetail ? 150 : 31;
    footerView_->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), footerHeight});
    // `showPoll` has already laid the footer out, but with its earlier frame. Laying out again
    // here centres the content in the new width before the table receives the footer.
    footerView_->layoutSubviews();
    tableView_->setAllowsMultipleSelection(post->pollInfo->multiple != 0);
    tableView_->setTableFooterView(footerView_);
    tableView_->reloadData();
}

NSInteger OVPostCellVoteTextSubView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(shownOptions().size());
}

// Rows exist only while `model_` and its poll are set, which is why `pollInfo` can be used below
// without another check. A row beyond the current options yields a null option instead of an
// out-of-range read.
Ref<UITableViewCell> OVPostCellVoteTextSubView::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
    const auto options = shownOptions();
    const auto row = static_cast<std::size_t>(indexPath.row());
    const auto option = row < options.size() ? options[row] : nullptr;
    if (showsChoiceRows()) {
        auto cell = std::static_pointer_cast<OVPostVoteChooseCell>(
            tableView.dequeueReusableCellWithIdentifier(kVoteChooseCellId, indexPath));
        cell->setInfoWithModel(option, isDetail_);
        return cell;
    }
    auto cell = std::static_pointer_cast<OVPostVoteRateCell>(
        tableView.dequeueReusableCellWithIdentifier(kVoteRateCellId, indexPath));
    cell->setInfoWithModel(option, model_->pollInfo, isDetail_);
    // The row test also keeps the index inside `kVoteRankImages`. Cells are reused, so image and
    // hidden flag are set for unranked rows too; otherwise a rank picture could linger from an
    // earlier use.
    const bool ranked = !isDetail_ && row < kVoteListRows;
    cell->rankView()->setImage(ranked ? UIImage_Orvyn::ovImageNamed(kVoteRankImages[row]) : nullptr);
    cell->rankView()->setHidden(!ranked);
    return cell;
}

std::optional<CGFloat> OVPostCellVoteTextSubView::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return showsChoiceRows() ? OVPostVoteChooseCell::cellHeight() : OVPostVoteRateCell::cellHeight();
}

void OVPostCellVoteTextSubView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    rowTapped(static_cast<std::size_t>(indexPath.row()));
}

// Selecting and deselecting do the same thing, because the tick lives in the option's
// `isSelected`, not in the table's own selection, and `toggleOption` flips whatever is there.
void OVPostCellVoteTextSubView::tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    rowTapped(static_cast<std::size_t>(indexPath.row()));
}

void OVPostCellVoteTextSubView::rowTapped(std::size_t row) {
    if (!isDetail_ || !showsChoiceRows()) return;
    auto& poll = *model_->pollInfo;
    const bool all = OVPostVoteBlockSupport::toggleOption(poll, row, optionsSet_);
    // `toggleOption` returns false when a tick is removed, even in a single-choice poll, so
    // `multiple` is tested as well. Single choice therefore reloads the whole table, and multiple
    // choice redraws just the tapped row.
    if (all || poll.multiple == 0) {
        tableView_->reloadData();
    } else {
        tableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<NSInteger>(row), 0)},
                                           UITableViewRowAnimation::None);
    }
}

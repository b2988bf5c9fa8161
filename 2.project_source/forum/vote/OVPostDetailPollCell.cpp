/*
 * Hosts one image block and one text block in a table cell and shows at most one of them, chosen
 * by the poll's `isImage`. The static height function and `layoutSubviews` share the same width
 * and the same 10-point gap, so the reserved row and the block's frame agree. Votes from either
 * block go through one shared closure to `clickForVote`.
 */
#include "forum/vote/OVPostDetailPollCell.h"

#include "community/editor/OVPostVoteModel.h"
#include "community/model/OVPostListPostModel.h"
#include "forum/vote/OVPostCellVoteImagesSubView.h"
#include "forum/vote/OVPostCellVoteTextSubView.h"
#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"

namespace {
// Leaves 10 points on either side, matching the x of 10 in `layoutSubviews`: a 375-point screen
// gives 355.
CGFloat detailPollWidth() { return UIScreen::mainScreen()->bounds().width() - 20; }

// A poll without options counts as no poll, which gives the row height 0 and hides both blocks.
bool detailPollShown(const OVPostListPostModel& post) {
    return post.pollInfo && !post.pollInfo->pollOption.empty();
}
}  // namespace

// An open text poll with 3 options gives 3 * 41 + 150 = 273 for the block and 283 for the row.
double OVPostDetailPollCell::cellHeightWithPostModel(const OVPostListPostModel& post) {
    if (!detailPollShown(post)) return 0;
    const auto& poll = *post.pollInfo;
    const double block = poll.isImage != 0
                             ? OVPostCellVoteImagesSubView::heightWithCount(poll.pollOption.size(), detailPollWidth(), true)
                             : OVPostCellVoteTextSubView::heightWithCount(poll.pollOption.size(), detailPollWidth(), true,
                                                                          OVPostVoteBlockSupport::isOpen(poll));
    return block + 10;
}

void OVPostDetailPollCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    voteImageSubView_ = New<OVPostCellVoteImagesSubView>();
    voteImageSubView_->setWidth(detailPollWidth());
    voteImageSubView_->setIsDetail(true);
    voteTextSubView_ = New<OVPostCellVoteTextSubView>();
    voteTextSubView_->setWidth(detailPollWidth());
    Weak<OVPostDetailPollCell> weak = std::static_pointer_cast<OVPostDetailPollCell>(selfRef());
    // The cell owns the blocks that hold this closure, so it is captured weakly. `clickForVote` is
    // read at tap time and may be assigned after setup.
    auto forward = [weak](const OVPostVoteChosenIds& ids) {
        auto cell = weak.lock();
        if (cell && cell->clickForVote) cell->clickForVote(ids);
    };
    voteImageSubView_->tapForVote = forward;
    voteTextSubView_->tapForVote = forward;
    contentView()->addSubview(voteImageSubView_);
    contentView()->addSubview(voteTextSubView_);
}

void OVPostDetailPollCell::displayPollWithPostModel(const Ref<OVPostListPostModel>& post) {
    post_ = post;
    const bool shown = post && detailPollShown(*post);
    const bool image = shown && post->pollInfo->isImage != 0;
    voteImageSubView_->setHidden(!image);
    voteTextSubView_->setHidden(!shown || image);
    // Both blocks are updated on each bind, the hidden one too, so neither keeps a post from an
    // earlier use of the cell. Null makes the text block drop its rows and chosen ids.
    voteImageSubView_->displayContentWithModel(shown ? post : nullptr, true);
    voteTextSubView_->displayContentWithModel(shown ? post : nullptr, true);
    setNeedsLayout();
}

void OVPostDetailPollCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    // Takes off the gap that `cellHeightWithPostModel` added. A post without a shown poll gives 0
    // - 10, which the `max` below raises to 0.
    const CGFloat height = post_ ? static_cast<CGFloat>(cellHeightWithPostModel(*post_)) - 10 : 0;
    for (const Ref<UIView>& block : {Ref<UIView>(voteImageSubView_), Ref<UIView>(voteTextSubView_)}) {
        block->setFrame(CGRect{10, 0, detailPollWidth(), std::max<CGFloat>(0, height)});
    }
}

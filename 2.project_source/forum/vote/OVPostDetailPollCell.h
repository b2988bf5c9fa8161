#pragma once
// The thread detail's poll row: the thread's poll block in detail
// presentation (image or text, by the poll), whose vote button hands the
// ticked ids to `clickForVote`. Stands below the thread row until the
// detail's own first-floor cell holds the block.
#include <functional>

#include "base/OVBaseCell.h"
#include "forum/vote/OVPostVoteBlockSupport.h"

class OVPostCellVoteImagesSubView;
class OVPostCellVoteTextSubView;
class OVPostListPostModel;

class OVPostDetailPollCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // The block's detail height and 10 below it; 0 without a poll with options.
    static double cellHeightWithPostModel(const OVPostListPostModel& post);
    void displayPollWithPostModel(const Ref<OVPostListPostModel>& post);

    std::function<void(const OVPostVoteChosenIds& optionIds)> clickForVote;
    const Ref<OVPostCellVoteImagesSubView>& voteImageSubView() const { return voteImageSubView_; }
    const Ref<OVPostCellVoteTextSubView>& voteTextSubView() const { return voteTextSubView_; }

    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<OVPostCellVoteImagesSubView> voteImageSubView_;
    Ref<OVPostCellVoteTextSubView> voteTextSubView_;
    Ref<OVPostListPostModel> post_;
};

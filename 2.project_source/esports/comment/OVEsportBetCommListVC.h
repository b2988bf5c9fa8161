#pragma once
// The comment page of one topic: a bet (topicType 0), a league (1) or an
// amateur match (2). It loads the comments, shows them with the commenters'
// medals, and lets the user like, reply to, copy, report and delete (own)
// comments, with its own input for new comments and replies.
//
// Two uses. Kept and pushed by an owner (the league page, a match detail, the
// first bet detail): one list sorted by heat or time (sortBtn), a bar under
// it that invites a comment. Embedded as the discussion tab of the bet
// detail (isInNewBetDetail, set with isNeedInset before guessId): the five
// hottest and the latest comments in two sections, written by the owner's
// own input. Owners set topicType, isNeedInset and isInNewBetDetail before
// guessId and betName: the first of those setters loads the view.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportGuessCommentModel;
class OVEsportGuessCommentView;
class OVPersonalNoneReplyView;
class OVTweetSendView;
class PopoverView;
class UIButton;
class UISegmentedControl;
class NSNotification;

class OVEsportBetCommListVC : public OVBaseMoreViewController {
public:
    using CommentList = std::vector<Ref<OVEsportGuessCommentModel>>;
    using MedalDic = std::map<std::string, std::vector<std::int64_t>>;
    static constexpr std::int64_t kPageSize = 20;
    static constexpr std::int64_t kHotPageSize = 5;
    static constexpr const char* kCellIdentifier = "OVEsportGuessCommCell";

    OVEsportBetCommListVC();
    ~OVEsportBetCommListVC() override;

    const std::string& guessId() const { return guessId_; }
    void setGuessId(const std::string& guessId);
    int topicType() const { return topicType_; }
    void setTopicType(int topicType);
    const std::string& betName() const { return betName_; }
    void setBetName(const std::string& betName);

    bool isNeedInset = false;
    bool isInNewBetDetail = false;
    bool isForComment = false;
    // 1 by heat ("热度排序"), 0 by time ("时间排序").
    std::int64_t sortType = 1;
    std::int64_t totalComment = 0;

    std::function<void()> didLoadCommentBlock;
    std::function<void()> didSendCommentBlock;
    std::function<void()> didDeleteCommentBlock;
    std::function<void(const MedalDic&)> didLoadCommentMedalBlock;

    // The loaded comments (the latest ones in the discussion tab), in the server's order.
    CommentList comments() const;
    const CommentList& hotArrays() const { return hotArrays_; }
    const MedalDic& metaDic() const { return metaDic_; }
    const std::set<std::string>& favoringArrays() const { return favoringArrays_; }
    bool isWaitingForLists() const { return waitingLoads_ > 0; }

    void refreshData();
    void loadMoreData();
    void loadComment(bool isRefresh, std::int64_t sortType, bool isForHot, std::function<void()> complete);
    void loadMeta();
    void jumpToAddComment();
    void jumpToUserHomePage(std::uint64_t uid);
    void chooseSortTypeAction();
    void chooseSortTypeEvent(UISegmentedControl& control);
    void keyboardWillChangeFrame(const NSNotification& notification);

    // Liking, the row actions and deletion, as the rows' blocks and the
    // action sheet call them.
    void favorComment(const Ref<OVEsportGuessCommentModel>& comment, bool isHot);
    void showActionsForComment(const Ref<OVEsportGuessCommentModel>& comment);
    void replyToComment(const Ref<OVEsportGuessCommentModel>& comment);
    void confirmDeleteComment(const Ref<OVEsportGuessCommentModel>& comment);
    void deleteComment(const Ref<OVEsportGuessCommentModel>& comment);

    const Ref<OVEsportGuessCommentView>& commentView();
    const Ref<UIButton>& sortBtn() const { return sortBtn_; }
    const Ref<OVTweetSendView>& sendView() const { return sendView_; }
    const Ref<OVPersonalNoneReplyView>& noneDataView() const { return noneDataView_; }
    const Ref<PopoverView>& popover() const { return popover_; }
    // The comment a row shows; null outside the lists.
    Ref<OVEsportGuessCommentModel> commentAt(const NSIndexPath& indexPath) const;
    bool isHotRow(const NSIndexPath& indexPath) const;

    void viewDidLoad() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::string guessId_;
    int topicType_ = 0;
    std::string betName_;
    CommentList hotArrays_;
    MedalDic metaDic_;
    std::set<std::string> favoringArrays_;
    int waitingLoads_ = 0;
    Ref<OVEsportGuessCommentView> commentView_;
    Ref<UIButton> sortBtn_;
    Ref<OVTweetSendView> sendView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    Ref<PopoverView> popover_;
};

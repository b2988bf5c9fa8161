#pragma once
// One micro-blog entry in full ("0-14"), with a switchable list of its
// comments ("2-3") or of the users who praised it ("0-13"), ten a page. The
// signed-in user comments, replies to comments, praises the entry or a
// comment, collects the entry and reports it or a comment; the entry's author
// also sticks or deletes the entry and deletes any comment on it. After every
// change of the entry's praise or comment count the list pages are told
// ("TweetPraeseOrCommentNumChange"). Counters never go below zero.
//
// Openers set `tweetModel` before the view loads: a whole timeline entry, or
// one that carries only its `id`.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class NSNotification;
class OVInputBar;
class OVPersonalNoneTweetView;
class OVPostOperationSelectView;
class OVTweetCommentModel;
class OVTweetDetailModel;
class OVTweetDetailTool;
class OVTweetPraiseModel;
class OVTweetPriseCommentView;
class OVTweetUserDynamicModel;
class MPMoviePlayerViewController;
class UIActionSheet;

class OVTweetBaseDetailVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kTweetDetailPageLimit = 10;
    static constexpr CGFloat kTweetDetailToolHeight = 50;
    static constexpr CGFloat kTweetDetailSpaceHeight = 8;
    static constexpr CGFloat kTweetDetailSectionHeight = 40;
    static constexpr CGFloat kTweetDetailPraiserRowHeight = 55;
    static constexpr CGFloat kTweetDetailEmptyRowHeight = 200;
    // A detail reply with this code: the entry is gone.
    static constexpr std::int64_t kTweetDetailGoneCode = 1;
    static constexpr double kTweetDetailGonePopDelay = 1.0;

    ~OVTweetBaseDetailVC() override;

    const Ref<OVTweetUserDynamicModel>& tweetModel() const { return tweetModel_; }
    // A null entry counts as an entry without id.
    void setTweetModel(Ref<OVTweetUserDynamicModel> tweet);
    const Ref<OVTweetDetailModel>& detailModel() const { return detailModel_; }
    bool isPrise() const { return isPrise_; }
    bool commentHasMore() const { return commentHasMore_; }
    bool priseHasMore() const { return priseHasMore_; }
    std::vector<Ref<OVTweetCommentModel>>& commentArray() { return commentArray_; }
    std::vector<Ref<OVTweetPraiseModel>>& priseArray() { return priseArray_; }
    const Ref<OVTweetCommentModel>& replyCommentModel() const { return replyCommentModel_; }
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }

    const Ref<OVTweetPriseCommentView>& sectionView();
    const Ref<OVTweetDetailTool>& detailTool();
    const Ref<OVInputBar>& inputBar();
    const Ref<OVPostOperationSelectView>& opetationSelectView();
    const Ref<OVPersonalNoneTweetView>& noneDataView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadDetail();
    void loadComment(bool firstPage);
    void loadPrise(bool firstPage);
    // The list switch: praisers (YES) or comments.
    void showPrise(bool prise);

    // The right bar button: rebuilds and toggles the operation sheet.
    void opetationSelect();
    void topTweet();
    void deleteTweet();
    // The entry when `comment` is null.
    void reportWithCommentModel(const Ref<OVTweetCommentModel>& comment);

    void comment();
    void replyComment(const Ref<OVTweetCommentModel>& comment);
    void hideKeyBoard();
    // `content` is the typed text, already trimmed.
    void sendCommentWithContent(const std::string& content);
    void deleteComment(const Ref<OVTweetCommentModel>& comment);

    void addPriseTweet();
    void cancelPriseTweet();
    void addStore();
    void cancelStore(std::int64_t iden);
    void addPriseCommentWithCommentModel(const Ref<OVTweetCommentModel>& comment);
    void cancelPriseCommentWithCommentModel(const Ref<OVTweetCommentModel>& comment);
    void commentPraiseClick(const Ref<OVTweetCommentModel>& comment);
    void commentOrPraiseNumberChange();

    void jumpToUserHomePage(std::int64_t uid);
    void pushToWebControllerWithURL(const std::string& url);
    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    void playVideoWithURL(const std::string& url);
    void videoFinished(const NSNotification& notification);

    // The comment row's sheet: reply, report and, for the comment's or the
    // entry's author, delete.
    Ref<UIActionSheet> commentOperation(const Ref<OVTweetCommentModel>& comment);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

protected:
    void didInit() override;

private:
    // The table, once the view has loaded.
    void reloadTable();
    // The four toggles of the entry share sender and bookkeeping.
    void baseRequstWithParams(const Value& params, const std::string& method);
    void dealReqSuccessForMethod(const std::string& method);
    void sendCommentPraise(const Ref<OVTweetCommentModel>& comment, bool praise);
    void applyCommentPage(const Ref<NSObject>& reply, bool firstPage);
    void applyPrisePage(const Ref<NSObject>& reply, bool firstPage);
    // The footer follows the list now shown.
    void followShownListWithFooter();
    void refreshCountsAndTool();
    void commentFailedWithText(const std::string& text, const std::string& msg);
    void popSelf();
    Ref<UITableViewCell> listCell(UITableView& table, std::size_t row);

    Ref<OVTweetUserDynamicModel> tweetModel_;
    Ref<OVTweetDetailModel> detailModel_;
    bool isPrise_ = false;
    bool commentHasMore_ = true;
    bool priseHasMore_ = true;
    std::vector<Ref<OVTweetCommentModel>> commentArray_;
    std::vector<Ref<OVTweetPraiseModel>> priseArray_;
    Ref<OVTweetCommentModel> replyCommentModel_;
    std::vector<std::string> arraysBrowser_;
    Ref<OVTweetPriseCommentView> sectionView_;
    Ref<OVTweetDetailTool> detailTool_;
    Ref<OVInputBar> inputBar_;
    Ref<OVPostOperationSelectView> opetationSelectView_;
    Ref<OVPersonalNoneTweetView> noneDataView_;
    Ref<MPMoviePlayerViewController> moviePlayer_;
    bool hasAppeared_ = false;
};

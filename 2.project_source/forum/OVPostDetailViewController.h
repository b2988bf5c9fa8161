#pragma once
// The page of one thread: the thread as the first row, its floors below in
// pages of 20 ("4-4" for the thread, "5-1" for the floors), with host-only and
// reverse-order filters. Floors that another screen deletes or changes are
// kept in step through the floor notifications. The bar at the bottom shows
// praises and replies; replies (text and up to nine pictures) are written in
// the input bar, which waits below the view until it is asked for.
#include <cstdint>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forum/OVForumScreenHud.h"
#include "list/OVBaseMoreViewController.h"

class OVFollowListFollowModel;
class OVFollowReplyModel;
class OVInputBar;
class OVOperationModel;
class OVPostDeleteReasonView;
class OVPostDetailPraiseCommentBottom;
class OVPostListPostModel;
class OVPostOperationSelectView;
class OVPostSendRetDataModel;
class UIButton;
class UILabel;

class OVPostDetailViewController : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kPostDetailPageLimit = 20;

    explicit OVPostDetailViewController(std::int64_t tid = 0);
    ~OVPostDetailViewController() override;

    std::int64_t tid() const { return tid_; }
    void setTid(std::int64_t tid) { tid_ = tid; }
    const Ref<OVPostListPostModel>& detailPost() const { return detailPost_; }
    // Keeps a copy: the screen changes its thread freely.
    void setDetailPost(const Ref<OVPostListPostModel>& post);

    const Ref<OVFollowListFollowModel>& postFollowModel() const { return postFollowModel_; }
    const std::vector<Ref<OVFollowListFollowModel>>& replyArray() const { return replyArray_; }
    bool onlyHost() const { return onlyHost_; }
    bool inverted() const { return inverted_; }
    Ref<UIButton> hostButton() const { return hostButton_; }
    Ref<UILabel> sectionLabel() const { return sectionLabel_; }

    void getPostDetail();
    void getContentWithNum(std::int64_t start);
    void onlyHostClick();
    void invertedClick();
    void followDeleteNotify(const Ref<OVFollowListFollowModel>& floor);
    void followChangedNotify(const Ref<OVFollowListFollowModel>& floor);
    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    void pushToWebControllerWithURL(const std::string& url);
    void jumpToUserHomePage(std::int64_t uid);
    void showAutoHideTip(const std::string& text);
    // Sends the ticked options of the thread's poll ("26-1") and, when the
    // server counts them, updates the poll in place and tells the lists.
    void pollAnswersWithOptions(const std::set<std::int64_t>& optionIds);
    OVForumScreenHud& hud() { return hud_; }
    void followDetailWithFollowModel(const Ref<OVFollowListFollowModel>& floor, const Ref<OVFollowReplyModel>& reply,
                                     bool showReplyFirst);
    // The floor's sheet: report it.
    void followOperation(const Ref<OVFollowListFollowModel>& floor);

    // The bar under the thread and the reply box.
    Ref<OVPostDetailPraiseCommentBottom> bottomView() const { return bottomView_; }
    Ref<OVInputBar> inputBar();
    void comment();
    void hideKeyBoard();
    void refreshBottomView();

    // Replying: chosen pictures (PhotoAsset or UIImage), then checks,
    // an upload key ("10-2"), parallel uploads and the reply ("3-1").
    static constexpr std::size_t kReplyMaxImages = 9;
    const std::vector<Ref<NSObject>>& assets() const { return assets_; }
    void setAssets(std::vector<Ref<NSObject>> assets);
    const std::vector<std::string>& uploadedImageKeys() const { return *uploadedImageKeys_; }
    void addImage();
    void sendReplyWithText(const std::string& text);
    void uploadImageWithText(const std::string& text);
    void uploadAlassetWithToken(const std::string& token, const std::string& prefix, const std::string& text);
    void sendReplyPostWithText(const std::string& text);
    void replySucceedWithModel(const Ref<OVPostSendRetDataModel>& data);
    void replyFailedWithText(const std::string& text, const std::string& msg);

    // ---- the thread's operations (OVPostDetailViewController+Actions.cpp) ----
    // The more item: a fresh list of the operations the user may run, or the
    // sheet closed when it is open.
    void opetationSelect();
    std::vector<Ref<OVOperationModel>> operationModels();
    void collect();
    void topPost();
    void bestPost();
    void upPost();
    void downPost();
    void upOrDownPostWithType(std::int64_t type);
    void closePost();
    void deletePostClick();
    void deletePostWithReason(const std::string& reason);
    void share();
    void report();
    void praise();
    static std::string shareLinkForTid(std::int64_t tid);
    Ref<OVPostOperationSelectView> opetationSelectView();
    Ref<OVPostDeleteReasonView> deleteReasonView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void reloadTableViewWithData(std::vector<Ref<OVFollowListFollowModel>> floors, bool isRefresh);
    void applyFloors(std::vector<Ref<OVFollowListFollowModel>> floors, bool isRefresh);
    void floorPageFailed(const std::string& msg);
    void addTableViewFooter();
    void restartFloors();
    Ref<UITableViewCell> firstFloorCell(UITableView& table,
                                        const std::function<void(const std::vector<std::string>&, std::size_t)>& showPictures,
                                        const std::function<void(std::int64_t)>& openUser);

    std::int64_t tid_ = 0;
    Ref<OVPostListPostModel> detailPost_;
    Ref<OVFollowListFollowModel> postFollowModel_;
    std::vector<Ref<OVFollowListFollowModel>> replyArray_;
    std::vector<std::string> arraysBrowser_;
    bool onlyHost_ = false;
    bool inverted_ = false;
    Ref<UIButton> hostButton_;
    Ref<UILabel> sectionLabel_;
    double firstFloorContentHeight_ = 0;
    Ref<OVPostOperationSelectView> opetationSelectView_;
    Ref<OVPostDeleteReasonView> deleteReasonView_;
    Ref<OVPostDetailPraiseCommentBottom> bottomView_;
    Ref<OVInputBar> inputBar_;
    bool inputBarPlaced_ = false;
    OVForumScreenHud hud_{Weak<UIViewController>()};
    std::vector<Ref<NSObject>> assets_;
    // Shared with the uploads of one attempt; a new attempt starts a new list.
    std::shared_ptr<std::vector<std::string>> uploadedImageKeys_ = std::make_shared<std::vector<std::string>>();
};

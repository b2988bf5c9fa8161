#include "esports/comment/OVEsportBetCommListVC.h"

#include "esports/api/OVMatchApiClient.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

OVEsportBetCommListVC::OVEsportBetCommListVC() = default;
OVEsportBetCommListVC::~OVEsportBetCommListVC() = default;

OVEsportBetCommListVC::CommentList OVEsportBetCommListVC::comments() const {
    CommentList out;
    for (const auto& row : const_cast<OVEsportBetCommListVC*>(this)->dataArray()) {
        if (auto comment = as<OVEsportGuessCommentModel>(row)) out.push_back(comment);
    }
    return out;
}

void OVEsportBetCommListVC::setGuessId(const std::string& guessId) {
    guessId_ = guessId;
    commentView()->betId = guessId;
}

void OVEsportBetCommListVC::setTopicType(int topicType) {
    topicType_ = topicType;
    commentView()->topicType = topicType;
}

void OVEsportBetCommListVC::setBetName(const std::string& betName) {
    betName_ = betName;
    commentView()->betName = betName;
}

const Ref<OVEsportGuessCommentView>& OVEsportBetCommListVC::commentView() {
    if (!commentView_) commentView_ = New<OVEsportGuessCommentView>(CGRect{});
    return commentView_;
}

void OVEsportBetCommListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle(topicType_ == 0 ? "竞猜评论" : "赛事评论");
    Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshData();
    });
    removeFooterView();
    tableView()->reloadData();
}

void OVEsportBetCommListVC::refreshData() { loadComment(true, sortType, false, {}); }

void OVEsportBetCommListVC::loadMoreData() { loadComment(false, sortType, false, {}); }

void OVEsportBetCommListVC::loadComment(bool isRefresh, std::int64_t sort, bool isForHot,
                                        std::function<void()> complete) {
    const std::int64_t offset = isRefresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    OVMatchApiClient::queryCommentListWithTopic(
        guessId_, topicType_, offset, isForHot ? kHotPageSize : kPageSize, sort,
        [weak, isRefresh, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            if (self->isViewLoaded()) self->afterRequstBeforeReloadData();
            auto rsp = as<OVEsportGuessCommentModelRsp>(reply);
            if (rsp && rsp->data) {
                if (isRefresh) self->dataArray().clear();
                self->dataArray().insert(self->dataArray().end(), rsp->data->datas.begin(), rsp->data->datas.end());
                if (self->isViewLoaded()) self->tableView()->reloadData();
            }
            if (rsp && self->didLoadCommentBlock) self->didLoadCommentBlock();
            if (complete) complete();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock(); self && self->isViewLoaded()) self->afterRequstBeforeReloadData();
        });
}

void OVEsportBetCommListVC::loadMeta() {}
void OVEsportBetCommListVC::jumpToAddComment() {}
void OVEsportBetCommListVC::jumpToUserHomePage(std::uint64_t) {}
void OVEsportBetCommListVC::chooseSortTypeAction() {}
void OVEsportBetCommListVC::chooseSortTypeEvent(UISegmentedControl&) {}
void OVEsportBetCommListVC::keyboardWillChangeFrame(const NSNotification&) {}
void OVEsportBetCommListVC::favorComment(const Ref<OVEsportGuessCommentModel>&, bool) {}
void OVEsportBetCommListVC::showActionsForComment(const Ref<OVEsportGuessCommentModel>&) {}
void OVEsportBetCommListVC::replyToComment(const Ref<OVEsportGuessCommentModel>&) {}
void OVEsportBetCommListVC::confirmDeleteComment(const Ref<OVEsportGuessCommentModel>&) {}
void OVEsportBetCommListVC::deleteComment(const Ref<OVEsportGuessCommentModel>&) {}

Ref<OVEsportGuessCommentModel> OVEsportBetCommListVC::commentAt(const NSIndexPath& indexPath) const {
    const auto list = comments();
    const auto row = static_cast<std::size_t>(indexPath.row());
    return row < list.size() ? list[row] : nullptr;
}

bool OVEsportBetCommListVC::isHotRow(const NSIndexPath&) const { return false; }

NSInteger OVEsportBetCommListVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportBetCommListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportBetCommListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) {
    auto cell = as<OVEsportGuessCommCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = New<OVEsportGuessCommCell>(UITableViewCellStyle::Default, kCellIdentifier);
    cell->displayData(commentAt(indexPath), true);
    return cell;
}

std::optional<CGFloat> OVEsportBetCommListVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 100;
}

Ref<UIView> OVEsportBetCommListVC::tableViewViewForHeaderInSection(UITableView&, NSInteger) { return nullptr; }

std::optional<CGFloat> OVEsportBetCommListVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return 0;
}

void OVEsportBetCommListVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}

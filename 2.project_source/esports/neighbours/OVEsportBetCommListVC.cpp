/*
 * Loads the first page of a topic's comments and lists their text. The owner sets the topic fields
 * first, and may call refreshData() before the view exists: the rows are kept in the inherited
 * array and comments() hands them out. Once the view is loaded, the pull-down header uses the same
 * load path.
 */
#include "esports/neighbours/OVEsportBetCommListVC.h"

#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace {
constexpr const char* kBetCommentCellId = "OVEsportBetCommentCell";
}  // namespace

std::vector<Ref<OVEsportGuessCommentModel>> OVEsportBetCommListVC::comments() const {
    std::vector<Ref<OVEsportGuessCommentModel>> out;
    // The const_cast is there because dataArray() is called on a non-const object; the loop only
    // reads. Rows of another type are skipped.
    for (const auto& row : const_cast<OVEsportBetCommListVC*>(this)->dataArray()) {
        if (auto comment = as<OVEsportGuessCommentModel>(row)) out.push_back(comment);
    }
    return out;
}

void OVEsportBetCommListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    // The total is read just once, so it must be set before the view loads. A total of 12 gives
    // "评论(12)"; zero or less leaves out the number.
    setTitle(totalComment > 0 ? "评论(" + std::to_string(totalComment) + ")" : std::string("评论"));
    Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshData();
    });
    removeFooterView();
    // No request is started here; this shows rows that an earlier refreshData() may already have
    // brought.
    tableView()->reloadData();
}

void OVEsportBetCommListVC::refreshData() {
    Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    OVMatchApiClient::queryCommentListWithTopic(
        guessId, topicType, 0, kPageSize, 0,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The table is touched only once the view is loaded, since a reply can arrive for a
            // controller that has not been shown.
            if (self->isViewLoaded()) self->afterRequstBeforeReloadData();
            auto rsp = as<OVEsportGuessCommentModelRsp>(reply);
            // A reply without data keeps the old rows and does not run the load block. An empty
            // list does count as a result: it clears the rows and the block runs.
            if (!rsp || !rsp->data) return;
            self->dataArray().assign(rsp->data->datas.begin(), rsp->data->datas.end());
            if (self->isViewLoaded()) self->tableView()->reloadData();
            if (self->didLoadCommentBlock) self->didLoadCommentBlock();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock(); self && self->isViewLoaded()) self->afterRequstBeforeReloadData();
        });
}

Ref<UITableViewCell> OVEsportBetCommListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kBetCommentCellId);
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, kBetCommentCellId);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto comment = row < dataArray().size() ? as<OVEsportGuessCommentModel>(dataArray()[row]) : nullptr;
    // Set for every row, with an empty string when no comment fits, so a reused cell shows no
    // stale text.
    cell->textLabel()->setText(comment ? comment->content : std::string());
    return cell;
}
